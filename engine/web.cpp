/*
 * Keeps one process-wide transport, created on first use, and a list of the requests handed to it.
 * Get lists a request and then starts it; Poll lets the transport finish requests and afterwards
 * unlists those that are done or dropped. Swapping the transport first aborts what the list still
 * holds.
 */
#include "engine/web.h"

#include <cmath>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "engine/fetch_transport.h"
#else
#include "engine/http_transport.h"
#endif

namespace engine {
namespace {

// The platform's own transport: the engine's HTTP client, or the browser's fetch in a page.
#ifdef __EMSCRIPTEN__
using PlatformTransport = FetchTransport;
#else
using PlatformTransport = HttpTransport;
#endif

struct WebState {
    std::unique_ptr<WebTransport> transport;
    // Weak, so that this list alone never keeps a request alive.
    std::vector<std::weak_ptr<WebRequest>> running;  // started on the current transport
};

WebState& State() {
    static WebState state;
    return state;
}

void PruneFinished(std::vector<std::weak_ptr<WebRequest>>& running) {
    std::erase_if(running, [](const std::weak_ptr<WebRequest>& weak) {
        auto request = weak.lock();
        return !request || request->IsDone();
    });
}

}  // namespace

double WebTransport::TimeoutOf(const WebRequest& request) {
    double timeout = request.TimeoutSeconds();
    // NaN fails the first test and infinity the second, so both get the default, just as 0 and -1
    // do.
    return timeout > 0 && std::isfinite(timeout) ? timeout : DefaultTimeoutSeconds;
}

std::shared_ptr<WebRequest> Web::Get(std::string url, double timeoutSeconds, size_t maxBodyBytes) {
    auto request = std::make_shared<WebRequest>(std::move(url), timeoutSeconds, maxBodyBytes);
    WebTransport& transport = Transport();
    PruneFinished(State().running);
    State().running.push_back(request);
    transport.Start(request);
    return request;
}

void Web::Poll() {
    Transport().Poll();
    PruneFinished(State().running);
}

size_t Web::PendingCount() {
    // Pruned before counting, so a request aborted or dropped since the last Poll is not counted.
    PruneFinished(State().running);
    return State().running.size();
}

void Web::SetTransport(std::unique_ptr<WebTransport> transport) {
    WebState& state = State();
    for (auto& weak : state.running) {
        if (auto request = weak.lock()) request->Abort();
    }
    state.running.clear();
    state.transport = std::move(transport);
}

void Web::ResetTransport() { SetTransport(std::make_unique<PlatformTransport>()); }

WebTransport& Web::Transport() {
    WebState& state = State();
    if (!state.transport) state.transport = std::make_unique<PlatformTransport>();
    return *state.transport;
}

}  // namespace engine
