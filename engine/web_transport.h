#pragma once
// How web requests travel. The engine holds one transport (Web::SetTransport); HttpTransport is the real
// one, TestTransport answers from a table. Both are driven from the main thread only.

#include <memory>
#include <string>

#include "engine/web_request.h"

namespace engine {

class WebTransport {
public:
    static constexpr double DefaultTimeoutSeconds = 30;

    virtual ~WebTransport() = default;
    // Takes a new request. It must not be finished here: answers only arrive in Poll.
    virtual void Start(std::shared_ptr<WebRequest> request) = 0;
    // Called once per frame: finishes the requests whose answer has arrived or whose time is up.
    // A request that was aborted or dropped by its owner is forgotten.
    virtual void Poll() = 0;

    // The request's time-out in seconds, or the default when it asked for none.
    static double TimeoutOf(const WebRequest& request);

protected:
    // statusLine may be empty; the error text is then made from the status.
    static void Finish(WebRequest& request, int status, std::string body, std::string statusLine = {}) {
        request.Finish(status, std::move(body), std::move(statusLine));
    }
    static void FailNetwork(WebRequest& request, std::string error) { request.FailNetwork(std::move(error)); }
};

}  // namespace engine
