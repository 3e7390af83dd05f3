#pragma once
// A web transport that answers from a table instead of the network, for tests and offline runs.
// Its clock is given at construction (seconds, any origin), so answers and time-outs follow simulated
// time exactly. An answer is chosen when the request starts; it arrives at the first Poll at or after
// start + delay. A request whose answer would come after its time-out ends at the first Poll at or after
// start + time-out as "Request timeout". A URL missing from the table fails with
// "Cannot connect to destination host".

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web_transport.h"

namespace engine {

class TestTransport : public WebTransport {
public:
    explicit TestTransport(std::function<double()> now);

    // Later calls for the same URL replace the entry; requests already started keep theirs.
    void Answer(std::string url, int status, std::string body, double delaySeconds = 0);
    void Fail(std::string url, std::string error, double delaySeconds = 0);

    // How many requests were started for url (exact match).
    int RequestCount(std::string_view url) const;
    // Requests started and not yet finished, aborted or dropped.
    size_t PendingCount() const { return pending_.size(); }

    void Start(std::shared_ptr<WebRequest> request) override;
    void Poll() override;

private:
    struct Reply {
        bool failed = false;
        int status = 0;
        std::string body;
        std::string error;
        double delay = 0;
    };
    struct Pending {
        std::weak_ptr<WebRequest> request;
        Reply reply;
        double due = 0;
        double deadline = 0;
    };

    std::function<double()> now_;
    std::map<std::string, Reply, std::less<>> replies_;
    std::map<std::string, int, std::less<>> counts_;
    std::vector<Pending> pending_;
};

}  // namespace engine
