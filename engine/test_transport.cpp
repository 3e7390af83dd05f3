/*
 * Settles requests from a table of canned replies under a supplied clock. Start counts the
 * request, copies its reply and fixes a due time and a deadline; Poll later finishes or fails
 * whatever has come due, so nothing completes without it.
 */
#include "engine/test_transport.h"

#include <algorithm>

namespace engine {

TestTransport::TestTransport(std::function<double()> now) : now_(std::move(now)) {}

void TestTransport::Answer(std::string url, int status, std::string body, double delaySeconds) {
    replies_[std::move(url)] = Reply{false, status, std::move(body), {}, delaySeconds};
}

void TestTransport::Fail(std::string url, std::string error, double delaySeconds) {
    replies_[std::move(url)] = Reply{true, 0, {}, std::move(error), delaySeconds};
}

int TestTransport::RequestCount(std::string_view url) const {
    auto it = counts_.find(url);
    return it == counts_.end() ? 0 : it->second;
}

void TestTransport::Start(std::shared_ptr<WebRequest> request) {
    const std::string& url = request->Url();
    ++counts_[url];
    auto it = replies_.find(url);
    Reply reply = it != replies_.end() ? it->second : Reply{true, 0, {}, "Cannot connect to destination host", 0};
    double start = now_();
    // A negative delay counts as zero.
    double due = start + std::max(reply.delay, 0.0);
    pending_.push_back({request, std::move(reply), due, start + TimeoutOf(*request)});
}

void TestTransport::Poll() {
    double now = now_();
    std::erase_if(pending_, [&](Pending& pending) {
        // Only a weak reference is held, so a request its owner dropped, or one already done,
        // leaves the list without an answer.
        auto request = pending.request.lock();
        if (!request || request->IsDone()) return true;
        // The outcome depends on due against deadline, not on when Poll runs: with delay 2 and
        // time-out 5, a first Poll at 9 still delivers the answer.
        if (pending.due <= pending.deadline && now >= pending.due) {
            Reply& reply = pending.reply;
            if (reply.failed) FailNetwork(*request, std::move(reply.error));
            else Finish(*request, reply.status, std::move(reply.body));
            return true;
        }
        if (pending.due > pending.deadline && now >= pending.deadline) {
            FailNetwork(*request, "Request timeout");
            return true;
        }
        return false;
    });
}

}  // namespace engine
