// Downloads from a server that misbehaves on purpose: whatever it sends, a request holds bounded memory,
// ends by its deadline, and its worker lets go of the connection.

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "engine/http_transport.h"
#include "engine/web.h"
#include "tests/common/misbehaving_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Web;
using engine::WebRequest;

// Resets the shared transport before and after each test, so no worker or setting carries over
// from one test to another. The server belongs to the fixture and still exists while TearDown
// runs.
class DownloadAbuseTest : public ::testing::Test {
protected:
    void SetUp() override { Web::ResetTransport(); }
    void TearDown() override { Web::ResetTransport(); }

    // Polls like the frame loop, until the request is done and every stopped worker has ended.
    void PollUntilSettled(const WebRequest& request) {
        // Giving up after 20 s only ends the loop and fails nothing, so callers must check the
        // outcome themselves.
        auto giveUp = Clock::now() + std::chrono::seconds(20);
        // An unchecked cast: it holds only while the current transport is an HttpTransport, which
        // is needed for StoppingCount.
        auto& transport = static_cast<engine::HttpTransport&>(Web::Transport());
        while ((!request.IsDone() || transport.StoppingCount() > 0) && Clock::now() < giveUp) {
            Web::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    hardening::MisbehavingServer server;
};

TEST_F(DownloadAbuseTest, EveryAnswerIsCutOffWithinItsLimits) {
    constexpr size_t limit = size_t{1} << 20;
    constexpr double timeout = 1.5;
    struct Case {
        const char* path;
        std::set<std::string> errors;
    };
    // The first three paths run into the 1 MiB limit before the 1.5 s timeout; the last never gets
    // that far and must run out of time.
    const Case cases[] = {
        {"/chunked", {"Response too large"}},
        {"/nolength", {"Response too large"}},
        {"/big", {"Response too large"}},
        {"/slowheaders", {"Request timeout"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The server's counter keeps running across the cases, so each one measures the difference
        // from here.
        size_t sentBefore = server.BytesSent();
        auto start = Clock::now();
        auto request = Web::Get(server.Url(c.path), timeout, limit);
        PollUntilSettled(*request);
        auto took = Clock::now() - start;
        ASSERT_TRUE(request->IsDone());
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_EQ(c.errors.count(request->Error()), 1u) << request->Error();
        // The part received before the cut is not handed out as if it were an answer.
        EXPECT_TRUE(request->Body().empty());
        // One second of slack on top of the timeout: 1.5 + 1.0 = 2.5 s.
        EXPECT_LT(took, std::chrono::duration<double>(timeout + 1.0)) << "ended by its deadline at the latest";
        // The worker closed the connection: the server stops sending soon after.
        EXPECT_TRUE(server.WaitUntilIdle(std::chrono::seconds(3))) << "the connection is still open";
        // What the server could push before the cut: the limit plus what the sockets buffer.
        EXPECT_LT(server.BytesSent() - sentBefore, limit + (size_t{16} << 20));
    }
}

TEST_F(DownloadAbuseTest, AnAbortedOrDroppedRequestReallyStops) {
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "dropped" : "aborted");
        // A 30 s timeout and a 1 GiB limit lie far beyond the waits below, so the abort or the
        // drop has to be what stops the transfer.
        auto request = Web::Get(server.Url("/chunked"), 30, size_t{1} << 30);
        auto giveUp = Clock::now() + std::chrono::seconds(5);
        // Waits for the first bytes, so that a running download is stopped and not one still
        // waiting to start.
        while (server.BytesSent() == 0 && Clock::now() < giveUp) {
            Web::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GT(server.BytesSent(), 0u) << "the download never started";
        if (drop) {
            request.reset();
        } else {
            request->Abort();
        }
        // PollUntilSettled cannot be used here: after a drop there is no request left to ask, so
        // the count of stopping workers is watched instead.
        auto& transport = static_cast<engine::HttpTransport&>(Web::Transport());
        auto settle = Clock::now() + std::chrono::seconds(5);
        // Polls at least once before the count is looked at.
        do {
            Web::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (transport.StoppingCount() > 0 && Clock::now() < settle);
        EXPECT_EQ(transport.StoppingCount(), 0u) << "the worker did not end";
        EXPECT_TRUE(server.WaitUntilIdle(std::chrono::seconds(3))) << "the download went on in the background";
        size_t after = server.BytesSent();
        // A quiet connection could still be between two sends; the byte count has to stand still
        // for 200 ms as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(server.BytesSent(), after);
    }
}

TEST_F(DownloadAbuseTest, ManySlowServersLeaveNoWorkerBehind) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 20; ++i) requests.push_back(Web::Get(server.Url("/slowheaders"), 0.5));
    auto giveUp = Clock::now() + std::chrono::seconds(10);
    auto& transport = static_cast<engine::HttpTransport&>(Web::Transport());
    // A finished request is not enough, since its worker may still be winding down; both must be
    // over.
    auto allDone = [&] {
        for (auto& r : requests)
            if (!r->IsDone()) return false;
        return transport.StoppingCount() == 0;
    };
    while (!allDone() && Clock::now() < giveUp) {
        Web::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // If the loop gave up early, an unfinished request would show here by lacking this error.
    for (auto& r : requests) EXPECT_EQ(r->Error(), "Request timeout");
    EXPECT_EQ(transport.StoppingCount(), 0u);
    EXPECT_TRUE(server.WaitUntilIdle(std::chrono::seconds(3)));
}

}  // namespace
