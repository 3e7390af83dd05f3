#pragma once
// Web requests: HTTP GET with a time-out, carried off the main thread by the transport and handed back
// on the main thread. The frame loop calls Web::Poll() once per frame; only there do requests finish.
//
//     auto request = Web::Get(url, 5);
//     ... each frame: if (request->IsDone()) { if (request->Succeeded()) Use(request->Body()); }
//
// Main thread only.

#include <memory>
#include <string>

#include "engine/web_request.h"
#include "engine/web_transport.h"

namespace engine {

class Web {
public:
    // Starts a GET. timeoutSeconds 0 (or less) means the transport's default of 30 s; maxBodyBytes 0 the
    // transport's limit on the answer's length.
    static std::shared_ptr<WebRequest> Get(std::string url, double timeoutSeconds = 0, size_t maxBodyBytes = 0);
    static void Poll();
    // Requests started on the current transport whose answer has not arrived yet.
    static size_t PendingCount();

    // Replaces the transport (the platform's until then: HttpTransport, or FetchTransport in a page).
    // Requests still running on the old one end as aborted, so nothing waits forever for an answer that
    // can no longer come.
    static void SetTransport(std::unique_ptr<WebTransport> transport);
    // Back to a fresh transport of the platform.
    static void ResetTransport();
    static WebTransport& Transport();
};

}  // namespace engine
