#pragma once
// Web requests in a page: each GET is the browser's fetch, carried out by the page's script while the
// game runs its frames, and handed to the game in Poll, on the main thread, like every transport.
//
// The same promises as the desktop's HttpTransport: an answer longer than the request's limit ends as
// the network error "Response too large" (refused from its Content-Length before it is read, else once
// it arrived), an answer not complete by the request's time-out as "Request timeout", and a request
// aborted or dropped by its owner is cancelled in the browser too. A failure without an answer (no
// connection, a refused cross-origin answer) is "Cannot connect to destination host". Nothing is cached:
// a balance table or a time read again is asked of the server again.

#include <memory>
#include <vector>

#include "engine/web_transport.h"

namespace engine {

class FetchTransport : public WebTransport {
public:
    // The limit of a request that asks for none, as the desktop's.
    static constexpr size_t MaxBodyBytes = size_t{32} << 20;

    FetchTransport() = default;
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Start(std::shared_ptr<WebRequest> request) override;
    void Poll() override;

private:
    struct Running {
        std::weak_ptr<WebRequest> request;
        int id;  // the page script's number for the fetch
    };
    std::vector<Running> running_;
};

}  // namespace engine
