/*
 * Moves a request from running to done, once. Finish records an HTTP answer and FailNetwork the
 * lack of one; both return early when done_ is set, so the first outcome stands, including an
 * abort.
 */
#include "engine/web_request.h"

namespace engine {
namespace {

std::string_view ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return {};
    }
}

}  // namespace

WebRequest::WebRequest(std::string url, double timeoutSeconds, size_t maxBodyBytes)
    : url_(std::move(url)), timeoutSeconds_(timeoutSeconds), maxBodyBytes_(maxBodyBytes) {}

void WebRequest::Abort() { FailNetwork("Request aborted"); }

void WebRequest::Finish(int status, std::string body, std::string statusLine) {
    if (done_) return;
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    // Succeeded() reads done_ and status_, so both are set above. A 204 leaves error_ empty; a 404
    // without a status line gets "HTTP/1.1 404 Not Found" and keeps its body.
    if (!Succeeded()) error_ = statusLine.empty() ? HttpStatusLine(status) : std::move(statusLine);
}

void WebRequest::FailNetwork(std::string error) {
    if (done_) return;
    done_ = true;
    networkError_ = true;
    status_ = 0;
    body_.clear();
    error_ = std::move(error);
}

std::string HttpStatusLine(int status, std::string_view reason, std::string_view version) {
    // A reason passed in wins over the table. A code the table lacks, such as 418, yields just
    // "HTTP/1.1 418", with no trailing space.
    if (reason.empty()) reason = ReasonOf(status);
    std::string line = std::string(version) + " " + std::to_string(status);
    if (!reason.empty()) line += " " + std::string(reason);
    return line;
}

}  // namespace engine
