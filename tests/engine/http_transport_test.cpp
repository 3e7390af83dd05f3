// The real transport against a small local server.

#include "engine/http_transport.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/common/closed_port.h"

#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/web.h"

namespace {

using engine::Web;
using engine::WebRequest;
using Clock = std::chrono::steady_clock;


// Runs a real HTTP server on its own thread for each test, while the test's thread plays the main
// thread and polls. The mutex, the condition and the flag let TearDown free handlers that are
// still waiting in /slow.
class HttpTransportTest : public ::testing::Test {
protected:
    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;

    void SetUp() override {
        // The transport is shared state behind Web's static functions. It is reset here and again
        // in TearDown, so no request passes from one test to the next.
        Web::ResetTransport();
        // Echoes a parameter, so a test can tell that the query string arrived and which request
        // was answered.
        server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_param_value("who"), "text/plain");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok?who=moved");
        });
        server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte more than the limit, the smallest body that has to be refused.
            res.set_content(std::string(engine::HttpTransport::MaxBodyBytes + 1, 'x'), "text/plain");
        });
        // Answers only when the test lets it (or after 10 s), long after any time-out below.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The wait gives up the lock while it sleeps, so several slow requests can wait
            // together. The condition is tested first, so a release that came earlier is not
            // missed.
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        // The system picks a free port, so parallel runs do not collide. Binding comes before the
        // thread starts, so the port is known when the URLs are built.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() only ends a server that is already running.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        {
            // The flag changes under the lock, so a handler cannot test it, find it false and then
            // fall asleep just after the notice has gone out.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        // Comes after the release: a handler still waiting in /slow could otherwise hold up the
        // join for up to 10 s. The join must be over before the fixture's members go, since the
        // handlers use them.
        server.stop();
        serverThread.join();
        Web::ResetTransport();
    }

    std::string UrlOf(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Polls like the frame loop does, until the request is done (bounded, so a fault cannot hang).
    static void PollUntilDone(const WebRequest& request) {
        auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (!request.IsDone() && Clock::now() < giveUp) {
            Web::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure in a helper only leaves the helper; the calling test goes on with its
        // own checks.
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }
};

TEST_F(HttpTransportTest, GetsAnswersAndHttpErrors) {
    // All three are started before the first poll, so they overlap. A poll made while waiting for
    // one may finish the others too, and then their own wait returns at once.
    auto ok = Web::Get(UrlOf("/ok?who=builder"), 5);
    auto missing = Web::Get(UrlOf("/missing"), 5);
    auto redirected = Web::Get(UrlOf("/redirect"), 5);
    // Holds however fast the server is, since a request is completed in Poll and none has run yet.
    EXPECT_FALSE(ok->IsDone());
    PollUntilDone(*ok);
    PollUntilDone(*missing);
    PollUntilDone(*redirected);
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->Status(), 200);
    EXPECT_EQ(ok->Body(), "hello builder");
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_EQ(missing->Error(), "HTTP/1.1 404 Not Found");
    // The body of an error answer is kept, unlike that of a network error.
    EXPECT_EQ(missing->Body(), "nope");
    EXPECT_TRUE(redirected->Succeeded());
    // The text comes from /ok, which shows that the redirect was followed with its query intact.
    EXPECT_EQ(redirected->Body(), "hello moved");
}

TEST_F(HttpTransportTest, NetworkErrors) {
    int closedPort = tests::ClosedPort();
    // The cases fail at different stages: no connection, an address refused before one is tried,
    // and an answer that grows too large. All must end in the same shape, with only the text
    // differing.
    struct Case {
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", "Cannot connect to destination host"},
        {"not a url", "Malformed URL: white space or control characters in the address"},
        {"ftp://127.0.0.1/", "Malformed URL: only http and https are supported"},
        {UrlOf("/huge"), "Response too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = Web::Get(c.url, 10);
        EXPECT_FALSE(request->IsDone());  // even a refused address is reported in Poll, on the main thread
        PollUntilDone(*request);
        EXPECT_TRUE(request->IsNetworkError());
        // Also true of /huge, where the server did answer: neither its status nor part of its body
        // may show through.
        EXPECT_EQ(request->Status(), 0);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Body(), "");
    }
}

TEST_F(HttpTransportTest, SlowServerTimesOut) {
    // Taken before the request is made, so the measured time cannot come out shorter than the
    // time-out. Only the lower bound is checked, as a busy machine may take longer.
    auto start = Clock::now();
    auto request = Web::Get(UrlOf("/slow"), 0.5);
    PollUntilDone(*request);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(500));  // not before its time
}

TEST_F(HttpTransportTest, AbortLeavesNothingBehind) {
    auto request = Web::Get(UrlOf("/slow"), 5);
    Web::Poll();
    request->Abort();
    // The error is there right after Abort, without a poll in between; the Poll that follows must
    // cope with a request that is already over.
    EXPECT_EQ(request->Error(), "Request aborted");
    Web::Poll();
    // The transport may go while its worker still waits for the server; the worker must not mind.
    auto second = Web::Get(UrlOf("/slow"), 5);
    // Drops the transport with a request under way, which must end as aborted and not stay open
    // for ever.
    Web::ResetTransport();
    EXPECT_EQ(second->Error(), "Request aborted");
    // The handlers are freed only in TearDown, so any late answer comes when the test no longer
    // holds either request.
    request.reset();
    second.reset();
}

}  // namespace
