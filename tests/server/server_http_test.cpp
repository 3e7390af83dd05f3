// The server's answers over real HTTP on loopback.

#include "tests/common/server_process.h"
#include "tests/server/temp_table.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>

namespace {

using tests::ServerProcess;

// Tabs, CR LF, an empty row, UTF-8, a NUL byte and no final line feed: served byte for byte.
using namespace std::string_literals;
const std::string kTable = "version\t3\r\n\r\nmoneySoftInitial\t1000\t\t\nbuilding\tTour \xC3\xA9\0x\t"s;

std::string ServerBinary() { return ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR); }

class ServerHttpTest : public ::testing::Test {
protected:
    TempTable table_{kTable};
    ServerProcess server_{ServerBinary(), {"--table", table_.Path()}};
    httplib::Client client_{server_.BaseUrl()};
};

long long NowSeconds() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return now.time_since_epoch().count();
}

TEST_F(ServerHttpTest, TimestampIsTheCurrentUtcTimeInSeconds) {
    long long before = NowSeconds();
    auto response = client_.Get("/timestamp.php");
    long long after = NowSeconds();
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), "text/plain");
    ASSERT_FALSE(response->body.empty());
    ASSERT_EQ(response->body.find_first_not_of("0123456789"), std::string::npos) << response->body;
    long long served = std::stoll(response->body);
    EXPECT_GE(served, before - 2);
    EXPECT_LE(served, after + 2);
}

TEST_F(ServerHttpTest, BalanceIsTheTableFileByteForByteAndFollowsEdits) {
    for (std::string contents : {kTable, std::string("edited\t1\n"), std::string()}) {
        SCOPED_TRACE("table of " + std::to_string(contents.size()) + " bytes");
        table_.Write(contents);
        auto response = client_.Get("/balance.tsv");
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->get_header_value("Content-Type"), "text/tab-separated-values; charset=utf-8");
        EXPECT_EQ(response->body, contents);
    }
}

TEST_F(ServerHttpTest, MissingTableAnswers503WithTheReasonLoggedAndRecovers) {
    table_.Remove();
    auto missing = client_.Get("/balance.tsv");
    ASSERT_TRUE(missing) << httplib::to_string(missing.error());
    EXPECT_EQ(missing->status, 503);
    EXPECT_TRUE(server_.WaitForOutput("cannot read balance table " + table_.Path() + ": No such file or directory"))
        << server_.Output();

    table_.Write(kTable);
    auto restored = client_.Get("/balance.tsv");
    ASSERT_TRUE(restored) << httplib::to_string(restored.error());
    EXPECT_EQ(restored->status, 200);
    EXPECT_EQ(restored->body, kTable);
}

TEST(ServerHttp, TableThatIsAFolderAnswers503) {
    TempTable table;
    ServerProcess server(ServerBinary(), {"--table", table.Dir()});
    auto response = httplib::Client(server.BaseUrl()).Get("/balance.tsv");
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 503);
    EXPECT_TRUE(server.WaitForOutput("not a regular file")) << server.Output();
}

TEST_F(ServerHttpTest, OnlyTheTwoPathsAreServed) {
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"GET", "/nope", 404},
        {"GET", "/", 404},
        {"GET", "/balance.tsv/extra", 404},
        {"GET", "/timestamp.php.bak", 404},
        {"GET", "/Timestamp.php", 404},
        {"GET", "/timestamp.php?nocache=1", 200},
        {"POST", "/timestamp.php", 404},
        {"PUT", "/balance.tsv", 404},
        {"DELETE", "/balance.tsv", 404},
        {"HEAD", "/balance.tsv", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        std::string method = c.method;
        httplib::Result response = method == "GET"    ? client_.Get(c.path)
                                   : method == "HEAD" ? client_.Head(c.path)
                                   : method == "POST" ? client_.Post(c.path, "x", "text/plain")
                                   : method == "PUT"  ? client_.Put(c.path, "x", "text/plain")
                                                      : client_.Delete(c.path);
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, c.status);
        if (method == "HEAD") {
            EXPECT_TRUE(response->body.empty());
            EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(kTable.size()));
        }
    }
}

TEST_F(ServerHttpTest, EachRequestIsLoggedWithMethodPathStatusAndDuration) {
    ASSERT_TRUE(client_.Get("/nope"));
    ASSERT_TRUE(client_.Get("/timestamp.php"));
    EXPECT_TRUE(server_.WaitForOutput("GET /nope 404 ")) << server_.Output();
    EXPECT_TRUE(server_.WaitForOutput(" ms\n")) << server_.Output();
    EXPECT_TRUE(server_.WaitForOutput("GET /timestamp.php 200 ")) << server_.Output();
}

}  // namespace
