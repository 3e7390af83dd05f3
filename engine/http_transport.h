#pragma once
// Web requests over the network: one worker thread per request, detached. The worker and the transport
// share only a small job record through shared_ptr, so a worker that outlives its request, or the
// transport, or the program's main loop, never touches freed memory. The main thread never waits for
// a worker: a time-out is a wall-clock deadline checked in Poll, and an abandoned worker stops at its
// next chunk of data or at its own socket time-outs.

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/web_transport.h"

namespace engine {

class HttpTransport : public WebTransport {
public:
    // A larger answer ends as the network error "Response too large" rather than filling memory.
    static constexpr size_t MaxBodyBytes = size_t{32} << 20;

    HttpTransport() = default;
    ~HttpTransport() override;

    void Start(std::shared_ptr<WebRequest> request) override;
    void Poll() override;

    struct Job;  // shared with the worker thread (http_transport.cpp)

private:
    struct Running {
        std::weak_ptr<WebRequest> request;
        std::shared_ptr<Job> job;
        std::chrono::steady_clock::time_point deadline;
    };
    std::vector<Running> running_;
};

}  // namespace engine
