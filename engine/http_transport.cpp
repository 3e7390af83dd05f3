#include "engine/http_transport.h"

#include <httplib.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/url.h"

namespace engine {

struct HttpTransport::Job {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    // Written by the worker, under the mutex, before finished is set.
    bool finished = false;
    bool networkError = false;
    int status = 0;
    std::string statusLine;
    std::string body;
    std::string error;

    void FinishWithError(std::string text) {
        std::lock_guard lock(mutex);
        networkError = true;
        error = std::move(text);
        finished = true;
    }
};

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrorText(httplib::Error error, bool tooLarge) {
    switch (error) {
        case httplib::Error::Connection:
        case httplib::Error::BindIPAddress: return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout: return "Request timeout";
        case httplib::Error::Read: return "Failed to receive data";
        case httplib::Error::Write: return "Failed to send data";
        case httplib::Error::Canceled: return tooLarge ? "Response too large" : "Request aborted";
        case httplib::Error::ExceedRedirectCount: return "Redirect limit exceeded";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification: return "Unable to complete SSL connection";
        default: return "Network error (" + httplib::to_string(error) + ")";
    }
}

std::unique_ptr<httplib::ClientImpl> MakeClient(const Url& url, double timeout) {
    std::unique_ptr<httplib::ClientImpl> client;
    if (url.scheme == "https") client = std::make_unique<httplib::SSLClient>(url.host, url.port);
    else client = std::make_unique<httplib::ClientImpl>(url.host, url.port);
    // A little past the deadline: Poll ends the request on time; these only end the worker.
    auto limit = std::chrono::duration<double>(std::min(timeout, 1e6) + 1.0);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit);
    client->set_connection_timeout(micros);
    client->set_read_timeout(micros);
    client->set_write_timeout(micros);
    client->set_follow_location(true);
    return client;
}

void RunRequest(const std::shared_ptr<HttpTransport::Job>& job, const Url& url, double timeout) {
    auto client = MakeClient(url, timeout);
    bool tooLarge = false;
    auto progress = [&](uint64_t current, uint64_t) {
        if (current > HttpTransport::MaxBodyBytes) tooLarge = true;
        return !tooLarge && !job->cancelled.load();
    };
    httplib::Result result = client->Get(url.target, httplib::Headers{}, progress);
    if (!result) {
        job->FinishWithError(ErrorText(result.error(), tooLarge));
        return;
    }
    std::lock_guard lock(job->mutex);
    job->status = result->status;
    std::string_view version = result->version;
    if (version.empty()) version = "HTTP/1.1";
    job->statusLine = HttpStatusLine(result->status, result->reason, version);
    job->body = std::move(result->body);
    job->finished = true;
}

void RunJob(std::shared_ptr<HttpTransport::Job> job, Url url, double timeout) {
    // An exception must not leave a worker thread: it would end the program.
    try {
        RunRequest(job, url, timeout);
    } catch (const std::exception& e) {
        job->FinishWithError(std::string("Network error (") + e.what() + ")");
    } catch (...) {
        job->FinishWithError("Network error");
    }
}

}  // namespace

HttpTransport::~HttpTransport() {
    for (auto& running : running_) running.job->cancelled = true;
}

void HttpTransport::Start(std::shared_ptr<WebRequest> request) {
    double timeout = TimeoutOf(*request);
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::min(timeout, 1e6)));
    auto job = std::make_shared<Job>();
    running_.push_back({request, job, deadline});
    Url url;
    std::string error;
    if (!Url::Parse(request->Url(), url, &error)) {
        job->FinishWithError("Malformed URL: " + error);  // reported at the next Poll, like any answer
        return;
    }
    try {
        std::thread(RunJob, job, std::move(url), timeout).detach();
    } catch (const std::system_error& e) {
        job->FinishWithError(std::string("Cannot start the request: ") + e.what());
    }
}

void HttpTransport::Poll() {
    auto now = Clock::now();
    std::erase_if(running_, [&](Running& running) {
        Job& job = *running.job;
        auto request = running.request.lock();
        if (!request || request->IsDone()) {
            job.cancelled = true;  // aborted or dropped by its owner
            return true;
        }
        std::lock_guard lock(job.mutex);
        if (!job.finished) {
            if (now < running.deadline) return false;
            job.cancelled = true;  // the worker stops at its next chunk or socket time-out
            FailNetwork(*request, "Request timeout");
        } else if (job.networkError) {
            FailNetwork(*request, std::move(job.error));
        } else {
            Finish(*request, job.status, std::move(job.body), std::move(job.statusLine));
        }
        return true;
    });
}

}  // namespace engine
