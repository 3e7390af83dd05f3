#pragma once
// One HTTP GET, made by Web::Get. Its answer arrives in Web::Poll, on the main thread; before that
// IsDone() is false. Main thread only.
//
// A done request is exactly one of: Succeeded() (status 200-299), IsHttpError() (any other status;
// Error() is the status line, e.g. "HTTP/1.1 404 Not Found") or IsNetworkError() (no answer: Status() 0,
// Error() e.g. "Request timeout", "Cannot connect to destination host", "Request aborted").

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class WebRequest {
public:
    // timeoutSeconds <= 0 means the transport's default; so does maxBodyBytes 0.
    WebRequest(std::string url, double timeoutSeconds, size_t maxBodyBytes = 0);

    const std::string& Url() const { return url_; }
    double TimeoutSeconds() const { return timeoutSeconds_; }
    // A longer answer ends as the network error "Response too large".
    size_t MaxBodyBytes() const { return maxBodyBytes_; }

    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && !networkError_ && status_ >= 200 && status_ <= 299; }
    bool IsNetworkError() const { return done_ && networkError_; }
    bool IsHttpError() const { return done_ && !networkError_ && !Succeeded(); }
    // Valid once done.
    int Status() const { return status_; }
    const std::string& Error() const { return error_; }
    const std::string& Body() const { return body_; }  // also the body of an HTTP error answer

    // Ends the request at once as a network error "Request aborted"; a later answer is dropped.
    void Abort();

private:
    friend class WebTransport;
    void Finish(int status, std::string body, std::string statusLine);
    void FailNetwork(std::string error);

    std::string url_;
    double timeoutSeconds_ = 0;
    size_t maxBodyBytes_ = 0;
    bool done_ = false;
    bool networkError_ = false;
    int status_ = 0;
    std::string error_;
    std::string body_;
};

// "HTTP/1.1 404 Not Found"; the reason is looked up for common codes when not given.
std::string HttpStatusLine(int status, std::string_view reason = {}, std::string_view version = "HTTP/1.1");

}  // namespace engine
