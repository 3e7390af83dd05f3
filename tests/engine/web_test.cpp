// Web requests through the table transport: answers, errors, time-outs and polling, on simulated time.

#include "engine/web.h"

#include <gtest/gtest.h>

#include "engine/test_transport.h"

namespace {

using engine::TestTransport;
using engine::Web;
using engine::WebRequest;

// The clock is a plain number that the transport reads through a callback, so a test moves time by
// assigning to it. Web owns the transport; the fixture keeps a bare pointer, valid only until the
// transport is reset or replaced.
class WebTest : public ::testing::Test {
protected:
    double now = 100;
    TestTransport* transport = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<TestTransport>([this] { return now; });
        // The pointer has to be taken before the move, which leaves the owning pointer empty.
        transport = owned.get();
        Web::SetTransport(std::move(owned));
    }
    // Web keeps its transport outside the fixture, so it is reset here, before the clock that the
    // transport's callback reads is destroyed.
    void TearDown() override { Web::ResetTransport(); }
};

// Exactly one of the three outcomes holds once a request is done.
int Outcomes(const WebRequest& r) { return r.Succeeded() + r.IsHttpError() + r.IsNetworkError(); }

TEST_F(WebTest, AnswersArriveOnlyInPoll) {
    transport->Answer("http://game/table", 200, "a\tb\n");
    auto request = Web::Get("http://game/table", 5);
    EXPECT_EQ(request->Url(), "http://game/table");
    // The answer has no delay and is ready, yet the request stays open, with none of the three
    // outcomes true, until Poll runs. Callers can therefore count on a request not changing
    // between polls unless they abort it.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    Web::Poll();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded());
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Body(), "a\tb\n");
    EXPECT_EQ(request->Error(), "");
    // A finished request no longer counts as pending.
    EXPECT_EQ(transport->PendingCount(), 0u);
}

TEST_F(WebTest, OutcomesOfAnswersAndFailures) {
    struct Case {
        std::string url;
        bool succeeded, httpError, networkError;
        int status;
        const char* error;
        const char* body;
    };
    transport->Answer("http://game/ok", 204, "");
    transport->Answer("http://game/edge", 299, "edge");
    transport->Answer("http://game/moved", 301, "");
    transport->Answer("http://game/missing", 404, "no such page");
    transport->Answer("http://game/odd", 599, "");
    transport->Answer("http://game/broken", 500, "oops");
    transport->Fail("http://game/dns", "Cannot resolve destination host");
    // Statuses from 200 to 299 succeed. Other answers are HTTP errors with the status line as
    // error text, and they keep their body. A status without a known phrase, such as 599, ends
    // after the number. A failure without an answer has status 0, and an address missing from the
    // table counts as one that cannot be reached.
    const Case cases[] = {
        {"http://game/ok", true, false, false, 204, "", ""},
        {"http://game/edge", true, false, false, 299, "", "edge"},
        {"http://game/moved", false, true, false, 301, "HTTP/1.1 301 Moved Permanently", ""},
        {"http://game/missing", false, true, false, 404, "HTTP/1.1 404 Not Found", "no such page"},
        {"http://game/odd", false, true, false, 599, "HTTP/1.1 599", ""},
        {"http://game/broken", false, true, false, 500, "HTTP/1.1 500 Internal Server Error", "oops"},
        {"http://game/dns", false, false, true, 0, "Cannot resolve destination host", ""},
        {"http://unknown/", false, false, true, 0, "Cannot connect to destination host", ""},
    };
    // The pointers are kept until after the poll because a request nobody holds is dropped instead
    // of answered.
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const Case& c : cases) requests.push_back(Web::Get(c.url));
    Web::Poll();
    for (size_t i = 0; i < requests.size(); ++i) {
        const Case& c = cases[i];
        const WebRequest& r = *requests[i];
        SCOPED_TRACE(c.url);
        ASSERT_TRUE(r.IsDone());
        // The three flags are added as numbers, so a sum of 1 rules out both overlapping outcomes
        // and none at all.
        EXPECT_EQ(Outcomes(r), 1);
        EXPECT_EQ(r.Succeeded(), c.succeeded);
        EXPECT_EQ(r.IsHttpError(), c.httpError);
        EXPECT_EQ(r.IsNetworkError(), c.networkError);
        EXPECT_EQ(r.Status(), c.status);
        EXPECT_EQ(r.Error(), c.error);
        EXPECT_EQ(r.Body(), c.body);
    }
}

TEST_F(WebTest, DelaysAndTimeOutsFollowTheClock) {
    struct Case {
        double delay, timeout;
        double doneAt;  // seconds after the start
        bool timedOut;
    };
    const Case cases[] = {
        {2, 5, 2, false},
        {5, 5, 5, false},   // an answer exactly at the time-out still counts
        {10, 5, 5, true},
        {29, 0, 29, false}, // 0: the default of 30 s
        {31, 0, 30, true},
        {31, -1, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " timeout " << c.timeout);
        // The clock runs on from case to case, so each measures from its own start. It moves by
        // whole seconds in the end, which keeps the tie between delay and time-out exact.
        double start = now;
        // Setting an answer again for the same address replaces the earlier one, delay included.
        transport->Answer("http://game/slow", 200, "late", c.delay);
        auto request = Web::Get("http://game/slow", c.timeout);
        // A poll 0.01 s early must find the request open, and one at the exact moment must finish
        // it. For a delay of 10 and a time-out of 5 these are 4.99 s and 5 s.
        now = start + c.doneAt - 0.01;
        Web::Poll();
        EXPECT_FALSE(request->IsDone());
        now = start + c.doneAt;
        Web::Poll();
        ASSERT_TRUE(request->IsDone());
        // A time-out is reported as a network error, and its late body is not delivered.
        EXPECT_EQ(request->IsNetworkError(), c.timedOut);
        EXPECT_EQ(request->Error(), c.timedOut ? "Request timeout" : "");
        EXPECT_EQ(request->Body(), c.timedOut ? "" : "late");
    }
}

TEST_F(WebTest, AbortEndsAtOnceAndDropsTheAnswer) {
    transport->Answer("http://game/a", 200, "body", 1);
    auto request = Web::Get("http://game/a");
    request->Abort();
    // Abort takes effect at once, without waiting for a poll.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Request aborted");
    // The clock moves past the answer's delay of 1 s, so the poll would deliver it if the aborted
    // request were still waiting.
    now += 2;
    Web::Poll();
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->Body(), "");
    EXPECT_EQ(transport->PendingCount(), 0u);

    // A request its owner let go of is forgotten too.
    Web::Get("http://game/a");
    // The returned pointer died at the end of its statement, but the transport counts the request
    // until the next poll. The clock stands still here, so it is not the answer that removes it.
    EXPECT_EQ(transport->PendingCount(), 1u);
    Web::Poll();
    EXPECT_EQ(transport->PendingCount(), 0u);
}

TEST_F(WebTest, CountsRequestsPerUrl) {
    transport->Answer("http://game/a", 200, "");
    auto a1 = Web::Get("http://game/a");
    auto a2 = Web::Get("http://game/a");
    auto b = Web::Get("http://game/b");
    // Requests are counted when they are made: nothing has been polled, and one of the addresses
    // has no answer set.
    EXPECT_EQ(transport->RequestCount("http://game/a"), 2);
    EXPECT_EQ(transport->RequestCount("http://game/b"), 1);
    EXPECT_EQ(transport->RequestCount("http://game/c"), 0);
}

TEST_F(WebTest, ReplacingTheTransportAbortsItsRequests) {
    transport->Answer("http://game/a", 200, "", 10);
    auto request = Web::Get("http://game/a");
    // The old transport is destroyed here, and that alone ends its open request without a poll.
    // The fixture's pointer would dangle, hence the null that follows.
    Web::SetTransport(std::make_unique<TestTransport>([this] { return now; }));
    transport = nullptr;
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
}

}  // namespace
