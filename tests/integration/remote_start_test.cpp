// The game started headless against a real landmarks-server: the balance download and the first time
// synchronisation over HTTP, and a start-up that goes on when the download fails.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/integration/integration_support.h"
#include "tests/common/child_process.h"
#include "tests/server/temp_table.h"

namespace {

using IntegrationTest::GameBinary;
using tests::ChildProcess;
using tests::ServerProcess;

// Every test gets its own fixture object, so the table, data folder and server are new for each
// TEST_F, but runs within one test share them.
class GameAgainstServer : public ::testing::Test {
protected:
    // Starts the game and returns its exit status and output once it has ended. The game is told
    // to stop after 3 seconds, well inside the 60 allowed to the process. The balance address is a
    // full URL, while the time host is only a base, to which the game adds /timestamp.php itself.
    ChildProcess::Result RunGame(const std::string& balanceUrl, const std::string& timeHost) {
        return ChildProcess::Run(GameBinary(),
                                 {"--headless", "--log-level", "info", "--run-seconds", "3", "--data-dir", dataDir.Dir(), "--balance-url",
                                  balanceUrl, "--time-host", timeHost},
                                 std::chrono::seconds(60));
    }
    // The game logs to standard error; the texts must come in this order.
    static ::testing::AssertionResult InOrder(const std::string& log, std::initializer_list<std::string_view> texts) {
        size_t at = 0;
        for (std::string_view text : texts) {
            size_t found = log.find(text, at);
            if (found == std::string::npos)
                return ::testing::AssertionFailure() << "missing or out of order: \"" << text << "\" in\n" << log;
            // The search resumes behind the match, so one stretch of log cannot serve two texts:
            // "ab" then "b" fails on the log "ab", since the second search starts at 2.
            at = found + text.size();
        }
        return ::testing::AssertionSuccess();
    }

    // Members are built in this order and destroyed in reverse: the server is given the table's
    // path, so the table must be there before it starts and outlive it.
    TempTable table{IntegrationTest::ShippedTable()};
    TempTable dataDir;
    ServerProcess server{IntegrationTest::ServerBinary(), {"--table", table.Path()}};
};

TEST_F(GameAgainstServer, DownloadsTheBalanceAndSynchronisesTime) {
    auto run = RunGame(server.BaseUrl() + "/balance.tsv", server.BaseUrl());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(InOrder(run.err, {"Balance: Auto-fetching", "Balance: Requesting data...", "Balance: Response accepted",
                                  "Balance: Data is ready", "Balance fetched: True", "Initializing Progress",
                                  "before sync"}));
    // "before sync" is logged even when no time server answers, so only this line, with its
    // number, shows that a time arrived.
    EXPECT_TRUE(std::regex_search(run.err, std::regex(R"(\[info\] Time \d+ at sync\n)"))) << run.err;
    EXPECT_EQ(run.err.find("Request data error"), std::string::npos) << run.err;
    // The server's own output confirms that the requests reached it; the space after 200 closes
    // the status field.
    EXPECT_TRUE(server.WaitForOutput("GET /balance.tsv 200 ")) << server.Output();
    EXPECT_TRUE(server.WaitForOutput("GET /timestamp.php 200 ")) << server.Output();
}

TEST_F(GameAgainstServer, AFailedDownloadFallsBackAndTheStartUpGoesOn) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(IntegrationTest::ClosedPort());
    struct Case {
        const char* name;
        std::string balanceUrl;
        const char* error;
    };
    // The first case gets an HTTP answer with an error status, the second gets no answer at all;
    // both must end in the same fallback.
    const std::vector<Case> cases = {
        {"missing page", server.BaseUrl() + "/no-such-table.tsv", "Request data error: HTTP/1.1 404 Not Found"},
        {"closed port", closed + "/balance.tsv", "Request data error: Cannot connect to destination host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the balance address varies; the time host stays reachable. The second run starts on
        // the data folder left by the first.
        auto run = RunGame(c.balanceUrl, server.BaseUrl());
        ASSERT_EQ(run.status, 0) << run.err;
        // The joined string is a temporary that lives until the whole expression ends, so the view
        // of it stays valid throughout the call.
        EXPECT_TRUE(InOrder(run.err, {"Balance: Requesting data...", std::string("[warning] Balance: ") + c.error,
                                      "Balance fetched: False", "Initializing Progress", "Initializing SyncTime",
                                      "Gameplay is initialized"}));
        EXPECT_EQ(run.err.find("Response accepted"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(server.WaitForOutput("GET /no-such-table.tsv 404 ")) << server.Output();
}

TEST_F(GameAgainstServer, WithoutATimeEndpointTheGameStillStarts) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(IntegrationTest::ClosedPort());
    auto run = RunGame(server.BaseUrl() + "/balance.tsv", closed);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(InOrder(run.err, {"Balance fetched: True", "before sync", "Gameplay is initialized"}));
    // The game tried to synchronise, as "before sync" shows, yet must not report a time it never
    // received.
    EXPECT_EQ(run.err.find("at sync"), std::string::npos) << run.err;
}

}  // namespace
