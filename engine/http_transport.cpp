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
    std::atomic<bool> ended{false};  // the worker has returned and let go of the client
    std::mutex mutex;
    // Set by the worker before it connects, cleared before it ends; guarded by mutex. Stop shuts its
    // socket down, which is the one thing the library allows from another thread.
    httplib::ClientImpl* client = nullptr;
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
    // Ends the worker at its next read or write, however slowly the server sends.
    void Stop() {
        cancelled = true;
        std::lock_guard lock(mutex);
        if (client) client->stop();
    }
};

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrorText(httplib::Error error, bool tooLarge) {
    if (tooLarge) return "Response too large";
    switch (error) {
        case httplib::Error::Connection:
        case httplib::Error::BindIPAddress: return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout: return "Request timeout";
        case httplib::Error::Read: return "Failed to receive data";
        case httplib::Error::Write: return "Failed to send data";
        case httplib::Error::Canceled: return "Request aborted";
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
    // A little past the deadline: Poll ends the request on time; these end a worker nobody polls for.
    auto limit = std::chrono::duration<double>(std::min(timeout, 1e6) + 1.0);
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit);
    client->set_connection_timeout(micros);
    client->set_read_timeout(micros);
    client->set_write_timeout(micros);
    client->set_follow_location(true);
    return client;
}

struct RequestLimits {
    double timeout = 0;
    size_t maxBodyBytes = 0;
};

void RunRequest(const std::shared_ptr<HttpTransport::Job>& job, const Url& url, RequestLimits limits) {
    auto client = MakeClient(url, limits.timeout);
    {
        std::lock_guard lock(job->mutex);
        if (job->cancelled) return;
        job->client = client.get();
    }
    std::string body;
    bool tooLarge = false;
    auto response = [&](const httplib::Response& answer) {
        // A stated length past the limit is refused before any of the body is read.
        auto length = answer.get_header_value<uint64_t>("Content-Length");
        if (length > limits.maxBodyBytes) tooLarge = true;
        return !tooLarge && !job->cancelled;
    };
    auto receive = [&](const char* data, size_t size) {
        // Counted here, as the bytes arrive: chunked bodies and bodies without length have no stated size.
        if (size > limits.maxBodyBytes - body.size()) {
            tooLarge = true;
            return false;
        }
        body.append(data, size);
        return !job->cancelled.load();
    };
    httplib::Result result = client->Get(url.target, httplib::Headers{}, response, receive);
    {
        std::lock_guard lock(job->mutex);
        job->client = nullptr;
    }
    if (!result || tooLarge) {
        job->FinishWithError(ErrorText(result ? httplib::Error::Canceled : result.error(), tooLarge));
        return;
    }
    std::lock_guard lock(job->mutex);
    job->status = result->status;
    std::string_view version = result->version;
    if (version.empty()) version = "HTTP/1.1";
    job->statusLine = HttpStatusLine(result->status, result->reason, version);
    job->body = std::move(body);
    job->finished = true;
}

void RunJob(std::shared_ptr<HttpTransport::Job> job, Url url, RequestLimits limits) {
    // An exception must not leave a worker thread: it would end the program.
    try {
        RunRequest(job, url, limits);
    } catch (const std::exception& e) {
        job->FinishWithError(std::string("Network error (") + e.what() + ")");
    } catch (...) {
        job->FinishWithError("Network error");
    }
    job->ended = true;
}

}  // namespace

HttpTransport::~HttpTransport() {
    for (auto& running : running_) running.job->Stop();
    for (auto& job : stopping_) job->Stop();
}

void HttpTransport::Start(std::shared_ptr<WebRequest> request) {
    RequestLimits limits{TimeoutOf(*request), request->MaxBodyBytes()};
    if (limits.maxBodyBytes == 0 || limits.maxBodyBytes > MaxBodyBytes) limits.maxBodyBytes = MaxBodyBytes;
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::min(limits.timeout, 1e6)));
    auto job = std::make_shared<Job>();
    running_.push_back({request, job, deadline});
    Url url;
    std::string error;
    if (!Url::Parse(request->Url(), url, &error)) {
        job->FinishWithError("Malformed URL: " + error);  // reported at the next Poll, like any answer
        job->ended = true;
        return;
    }
    try {
        std::thread(RunJob, job, std::move(url), limits).detach();
    } catch (const std::system_error& e) {
        job->FinishWithError(std::string("Cannot start the request: ") + e.what());
        job->ended = true;
    }
}

void HttpTransport::Poll() {
    auto now = Clock::now();
    // A stopped worker may have been between connecting and reading when it was told; tell it again.
    std::erase_if(stopping_, [](const std::shared_ptr<Job>& job) {
        if (job->ended) return true;
        job->Stop();
        return false;
    });
    std::erase_if(running_, [&](Running& running) {
        Job& job = *running.job;
        auto request = running.request.lock();
        auto stop = [&] {
            job.Stop();
            if (!job.ended) stopping_.push_back(running.job);
        };
        if (!request || request->IsDone()) {
            stop();  // aborted or dropped by its owner
            return true;
        }
        std::unique_lock lock(job.mutex);
        if (!job.finished) {
            if (now < running.deadline) return false;
            lock.unlock();
            stop();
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
