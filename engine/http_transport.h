#pragma once
// Web requests over the network: one worker thread per request, detached. The worker and the transport
// share only a small job record through shared_ptr, so a worker that outlives its request, or the
// transport, or the program's main loop, never touches freed memory. The main thread never waits for
// a worker: a time-out is a wall-clock deadline checked in Poll.
//
// Whatever the server does, a request holds bounded memory and ends on time: the body is counted as it
// arrives, whether it comes with a length, chunked or until the connection closes, and cut off past the
// request's limit; at the deadline, or when the request is aborted or dropped, its socket is shut down,
// which ends the worker even while the server sends its headers a byte at a time. Poll keeps shutting
// down the socket of a stopped worker until the worker has really ended.

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/web_transport.h"

namespace engine {

class HttpTransport : public WebTransport {
public:
    // The limit of a request that asks for none. A larger answer ends as the network error
    // "Response too large" rather than filling memory.
    static constexpr size_t MaxBodyBytes = size_t{32} << 20;

    HttpTransport() = default;
    ~HttpTransport() override;

    void Start(std::shared_ptr<WebRequest> request) override;
    void Poll() override;

    // Workers that were told to stop and have not ended yet (for tests).
    size_t StoppingCount() const { return stopping_.size(); }

    struct Job;  // shared with the worker thread (http_transport.cpp)

private:
    struct Running {
        std::weak_ptr<WebRequest> request;
        std::shared_ptr<Job> job;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<Running> running_;
    std::vector<std::shared_ptr<Job>> stopping_;
};

}  // namespace engine
