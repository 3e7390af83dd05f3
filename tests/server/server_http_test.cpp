// The server's answers over real HTTP on loopback.

#include "tests/common/server_process.h"
#include "tests/server/temp_table.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>
#include <string>
#include <thread>

namespace {

using tests::ServerProcess;

// The server's limits, as its header states them (the server is a program of its own, not a library).
namespace server_limits {
// 1048576 bytes. This is a copy, so it has to change together with the server's own limit:
// UnusableTableIsRefusedAtStart writes a file one byte larger and expects it to be refused for its
// size.
constexpr size_t maxTableBytes = size_t{1} << 20;
}

using namespace std::string_literals;
// Two note rows, tabs, CR LF, an empty row, UTF-8 and no final line feed: served byte for byte.
const std::string kTable = "version\t3\r\nnotes\r\nmoneySoftInitial\t1000\t\t\n\nbuilding\tTour \xC3\xA9\t";

std::string ServerBinary() { return ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR); }

// The order of the members matters. The table has to be on disk before the server starts with its
// path, and the server has to be running before the client can ask for its address. They are
// destroyed in reverse, so the server is gone before its folder is removed.
class ServerHttpTest : public ::testing::Test {
protected:
    TempTable table_{kTable};
    ServerProcess server_{ServerBinary(), {"--table", table_.Path()}};
    httplib::Client client_{server_.BaseUrl()};
};

// Rounds down to whole seconds, the unit in which the server answers.
long long NowSeconds() {
    auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return now.time_since_epoch().count();
}

TEST_F(ServerHttpTest, TimestampIsTheCurrentUtcTimeInSeconds) {
    // The clock is read on both sides of the request, so a slow request widens the accepted range
    // instead of failing the test. Two more seconds are allowed at each end.
    long long before = NowSeconds();
    auto response = client_.Get("/timestamp.php");
    long long after = NowSeconds();
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Type"), "text/plain");
    ASSERT_FALSE(response->body.empty());
    // Digits and nothing else: a sign, a fraction or a final line feed would fail here, before
    // stoll could quietly skip or ignore it.
    ASSERT_EQ(response->body.find_first_not_of("0123456789"), std::string::npos) << response->body;
    long long served = std::stoll(response->body);
    EXPECT_GE(served, before - 2);
    EXPECT_LE(served, after + 2);
}

// The table is read at start and on SIGHUP, and served from memory in between. (An empty file is not a
// table: see AReloadThatDoesNotReadAsATableKeepsTheOldOne.)
TEST_F(ServerHttpTest, BalanceIsTheTableFileByteForByteAndFollowsEditsOnSighup) {
    // The first pass checks the table the server started with; the second replaces the file and
    // asks for a reload.
    for (std::string contents : {kTable, std::string("edited\nnotes\nbankRate\t\t\t\t0.75\n")}) {
        SCOPED_TRACE("table of " + std::to_string(contents.size()) + " bytes");
        if (contents != kTable) {
            // The file has to be complete before the signal is sent, because the signal is what
            // makes the server read it.
            table_.Write(contents);
            ::kill(server_.Pid(), SIGHUP);
            ASSERT_TRUE(server_.WaitForOutput("read balance table " + table_.Path() + " again"));
        }
        // The reload may land just after the log line is seen: ask until the new table comes.
        httplib::Result response = client_.Get("/balance.tsv");
        // Up to 100 more requests, 10 ms apart, so about a second of waiting in all. The loop also
        // ends when a request fails, and the assertion after it then reports the error. If the new
        // table never comes, the last body is compared below and fails there.
        for (int tries = 0; tries < 100 && response && response->body != contents; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            response = client_.Get("/balance.tsv");
        }
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, 200);
        EXPECT_EQ(response->get_header_value("Content-Type"), "text/tab-separated-values; charset=utf-8");
        EXPECT_EQ(response->body, contents);
    }
}

TEST_F(ServerHttpTest, TableGoneAfterStartIsStillServedAndAFailedReloadKeepsIt) {
    // Only the file goes; the server keeps running. A server that opened the file for each request
    // would fail the next check.
    table_.Remove();
    auto served = client_.Get("/balance.tsv");
    ASSERT_TRUE(served) << httplib::to_string(served.error());
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, kTable);

    ::kill(server_.Pid(), SIGHUP);
    // The log has to name the file, give the system's reason and say that the old table stays in
    // use.
    EXPECT_TRUE(server_.WaitForOutput("cannot read balance table " + table_.Path() +
                                      ": No such file or directory; serving the one read before"))
        << server_.Output();
    // Asked again after the failed reload, which could have emptied the table in memory even
    // though the request before it went well.
    auto still = client_.Get("/balance.tsv");
    ASSERT_TRUE(still) << httplib::to_string(still.error());
    EXPECT_EQ(still->body, kTable);
}

// What an edit in place leaves for a moment (an empty file), random bytes, text without a single row the
// game reads and a web page are not tables: the reload says why and the table read before is served on.
TEST_F(ServerHttpTest, AReloadThatDoesNotReadAsATableKeepsTheOldOne) {
    std::string random(5000, '\0');
    // The seed is fixed and the standard defines what mt19937 yields, so every run tests the same
    // 5000 bytes and a failure can be repeated.
    std::mt19937 bytes(5);
    for (char& c : random) c = static_cast<char>(bytes());
    // `what` only labels the trace, and `reason` is the start of the explanation expected in the
    // log after the file's path.
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    // The row with the NUL byte needs the s suffix: without it the string would end at the NUL and
    // the byte under test would be lost. The web page has a bankRate line in the third row, where
    // a table's data would begin, so it has to be recognised as a page and not merely as a file
    // without rows.
    const Case cases[] = {
        {"an empty file", "", "not a balance table: the file is empty"},
        {"5 KB of random bytes", random, "not a balance table: the file is not "},  // text, or UTF-8
        {"a line of prose", "Dear player, the table is gone.", "not a balance table: the table has no rows after its two note rows"},
        {"a table of something else", "name\tuid\nroot\t0\nplayer\t1000\n", "not a balance table: the table has no balance rows"},
        {"a NUL byte", "notes\nnotes\nbankRate\t\t\t\t0.5\0\n"s, "not a balance table: the file is not text"},
        {"a web page", "<html>\n<body>\nbankRate\t1\n", "not a balance table: the file is a web page, not a table"},
    };
    // One server goes through all the rows, so every row also shows that the refusals before it
    // left the first table in place.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table_.Write(c.contents);
        ::kill(server_.Pid(), SIGHUP);
        EXPECT_TRUE(server_.WaitForOutput("cannot read balance table " + table_.Path() + ": " + c.reason)) << server_.Output();
        EXPECT_NE(server_.Output().find("; serving the one read before"), std::string::npos);
        auto served = client_.Get("/balance.tsv");
        ASSERT_TRUE(served) << httplib::to_string(served.error());
        EXPECT_EQ(served->body, kTable);
    }
}

// A table that cannot be served is refused at start, with the reason, and without waiting for anything.
TEST(ServerHttp, UnusableTableIsRefusedAtStart) {
    // Made without contents, so the folder exists but holds no balance.tsv. It serves two rows:
    // the folder itself given as the table, and a file that is missing from it.
    TempTable folder;
    // Also made without contents, because mkfifo fails if something already exists at the path.
    TempTable fifo;
    ASSERT_EQ(::mkfifo(fifo.Path().c_str(), 0644), 0);
    // One byte over the limit, so it is the size that has to be refused; a table of exactly the
    // limit is not tried here.
    TempTable large(std::string(server_limits::maxTableBytes + 1, 'x'));
    struct Case {
        std::string table;
        std::string reason;
    };
    const Case cases[] = {
        {folder.Dir(), "not a regular file"},
        {fifo.Path(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder.Dir() + "/missing.tsv", "No such file or directory"},
        {large.Path(), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The time limit is part of the test. Opening a FIFO to read waits for a writer, and
        // /dev/zero never ends, so a server that read before checking the kind of file would hang
        // here instead of exiting.
        auto result = tests::ChildProcess::Run(ServerBinary(), {"--port", "0", "--table", c.table},
                                               std::chrono::seconds(5));
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("cannot read balance table " + c.table + ": " + c.reason), std::string::npos)
            << result.err;
        // The server must not announce an address before it knows that it has a table to serve.
        EXPECT_EQ(result.out.find("listening"), std::string::npos) << result.out;
    }
}

TEST_F(ServerHttpTest, OnlyTheTwoPathsAreServed) {
    struct Case {
        const char* method;
        const char* path;
        int status;
    };
    // Paths match exactly and by case, and a query is not part of the path. A method that is not
    // served gets 404 as an unknown path does, not 405. HEAD is answered wherever GET is.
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
        // Whatever is not named here is sent as DELETE, so a row with a new method needs a branch
        // of its own.
        httplib::Result response = method == "GET"    ? client_.Get(c.path)
                                   : method == "HEAD" ? client_.Head(c.path)
                                   : method == "POST" ? client_.Post(c.path, "x", "text/plain")
                                   : method == "PUT"  ? client_.Put(c.path, "x", "text/plain")
                                                      : client_.Delete(c.path);
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, c.status);
        // HEAD gives the headers of the matching GET without its body, so the length must be that
        // of the whole table although nothing is sent.
        if (method == "HEAD") {
            EXPECT_TRUE(response->body.empty());
            EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(kTable.size()));
        }
    }
}

TEST_F(ServerHttpTest, EachRequestIsLoggedWithMethodPathStatusAndDuration) {
    // Only the arrival of an answer matters here, not its status: the 404 is checked in the log
    // line below.
    ASSERT_TRUE(client_.Get("/nope"));
    ASSERT_TRUE(client_.Get("/timestamp.php"));
    // Waits for the text instead of reading the output once, so the test does not depend on the
    // line being logged before the client has its answer.
    EXPECT_TRUE(server_.WaitForOutput("GET /nope 404 ")) << server_.Output();
    EXPECT_TRUE(server_.WaitForOutput(" ms\n")) << server_.Output();
    EXPECT_TRUE(server_.WaitForOutput("GET /timestamp.php 200 ")) << server_.Output();
}

}  // namespace

// --page: the folder's files beside the two endpoints, with the types a browser needs to run a page
// (a program compiled while it downloads must come as application/wasm), and nothing outside it.
TEST(ServerHttp, APageFolderIsServedBesideTheEndpointsAndNothingOutsideIt) {
    TempTable table{kTable};
    // The page folder lies inside the table's folder, so balance.tsv sits directly above it. The
    // rows with ".." therefore point at a file that does exist, and a 404 for them means the way
    // out is closed, not that nothing was there.
    const std::filesystem::path page = std::filesystem::path(table.Dir()) / "page";
    std::filesystem::create_directories(page);
    // The first byte is NUL, so the s suffix is needed to keep all eight bytes; without it the
    // string would be empty.
    const std::string program("\0asm\1\0\0\0"s);
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"index.html", "<!doctype html>"},
                                      {"landmarks.js", "var Module;"},
                                      {"landmarks.wasm", program},
                                      {"landmarks.data", "packed"}}) {
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the server starts.
        std::ofstream(page / name, std::ios::binary) << bytes;
    }
    ServerProcess server{ServerBinary(), {"--table", table.Path(), "--page", page.string()}};
    httplib::Client client{server.BaseUrl()};
    struct Case {
        const char* path;
        int status;
        const char* type;
        std::string body;
    };
    // "/" has to give index.html. The ".." row is repeated with its dots percent-encoded, which a
    // check made before decoding would miss. "/balance.tsv" is not in the page folder, so its 200
    // comes from the endpoint. Rows with 404 leave type and body empty because these are not
    // compared.
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8", "<!doctype html>"},
        {"/landmarks.js", 200, "text/javascript", "var Module;"},
        {"/landmarks.wasm", 200, "application/wasm", program},
        {"/landmarks.data", 200, "application/octet-stream", "packed"},
        {"/balance.tsv", 200, "text/tab-separated-values; charset=utf-8", kTable},
        {"/../balance.tsv", 404, "", ""},
        {"/%2e%2e/balance.tsv", 404, "", ""},
        {"/missing.js", 404, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto response = client.Get(c.path);
        ASSERT_TRUE(response) << httplib::to_string(response.error());
        EXPECT_EQ(response->status, c.status);
        if (c.status != 200) continue;
        EXPECT_EQ(response->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(response->body, c.body);
    }
    // Asked outside the table of cases because its body changes with the time and cannot be listed
    // there.
    auto time = client.Get("/timestamp.php");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
}
