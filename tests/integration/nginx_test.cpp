// The game against nginx with the shipped configuration (packaging/nginx/landmarks.conf), which serves
// both endpoints without any server of ours: nginx runs as the test's user with a prefix of its own, on a
// free loopback port.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "integration_support.h"
#include "tests/common/child_process.h"
#include "tests/server/temp_table.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using tests::ChildProcess;

const std::string nginxBinary = "/usr/sbin/nginx";

using testing_support::ReadFile;

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the configuration has no '" + from + "'");
    return text.replace(at, from.size(), to);
}

// nginx with the shipped site on 127.0.0.1:<port>, serving `table`; the rest of the main configuration
// keeps every file it writes in `prefix`, and logs each request with what it was asked and what it sent.
class Nginx {
public:
    Nginx(const fs::path& prefix, const std::string& table) {
        std::string site = ReadFile(fs::path(LANDMARKS_SOURCE_DIR) / "packaging" / "nginx" / "landmarks.conf");
        site = Replace(site, "alias /usr/share/landmarks/balance.tsv;", "alias " + table + ";");
        site = Replace(site, "    listen [::]:80;\n", "");
        for (int attempt = 0; attempt < 5 && !child_; ++attempt) {
            port_ = tests::ClosedPort();
            std::ofstream(prefix / "landmarks.conf") << Replace(site, "listen 80;", "listen 127.0.0.1:" + std::to_string(port_) + ";");
            const std::string p = prefix.string();
            std::ofstream(prefix / "nginx.conf")
                << "daemon off;\nmaster_process off;\npid " << p << "/nginx.pid;\nerror_log stderr;\n"
                << "events { worker_connections 64; }\nhttp {\n"
                << "  log_format asked '$request $status [$http_accept_encoding] [$sent_http_content_encoding]';\n"
                << "  access_log " << p << "/access.log asked;\n"
                << "  client_body_temp_path " << p << "/body;\n  proxy_temp_path " << p << "/proxy;\n"
                << "  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p << "/uwsgi;\n"
                << "  scgi_temp_path " << p << "/scgi;\n"
                << "  include " << p << "/landmarks.conf;\n}\n";
            child_ = std::make_unique<ChildProcess>(nginxBinary, std::vector<std::string>{"-p", p, "-c", p + "/nginx.conf", "-e", "stderr"});
            if (!WaitUntilServing()) child_.reset();  // the port was taken meanwhile: another one
        }
        if (!child_) throw std::runtime_error("nginx did not start");
        accessLog_ = prefix / "access.log";
    }
    ~Nginx() {
        if (child_) {
            child_->Signal(SIGQUIT);  // nginx's graceful stop
            child_->WaitForExit(std::chrono::seconds(10));
        }
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string AccessLog() const { return ReadFile(accessLog_); }
    std::string Errors() const { return child_ ? child_->Stderr() : ""; }

private:
    bool WaitUntilServing() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (child_->WaitForExit(std::chrono::milliseconds(50))) return false;
            if (httplib::Client(BaseUrl()).Get("/timestamp.php")) return true;
        }
        return false;
    }

    std::unique_ptr<ChildProcess> child_;
    int port_ = 0;
    fs::path accessLog_;
};

class NginxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(nginxBinary)) GTEST_FAIL() << nginxBinary << " is missing: scripts/deps.sh tests installs nginx";
        nginx_ = std::make_unique<Nginx>(fs::path(folder_.Dir()), table_.Path());
    }
    long long NowSeconds() const {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count();
    }

    // The shipped table with a starting amount of money no shipped table has: only a download from nginx
    // can have put it into the game.
    TempTable table_{IntegrationTest::WithValue(IntegrationTest::ShippedTable(), "moneySoftInitial", "4242")};
    TempTable folder_;
    std::unique_ptr<Nginx> nginx_;
};

TEST_F(NginxTest, AnswersTheTimeFromItsClockAndTheTableAsACachedCompressedFile) {
    httplib::Client client(nginx_->BaseUrl());
    const long long before = NowSeconds();
    auto time = client.Get("/timestamp.php");
    const long long after = NowSeconds();
    ASSERT_TRUE(time) << httplib::to_string(time.error()) << nginx_->Errors();
    EXPECT_EQ(time->status, 200);
    ASSERT_TRUE(std::regex_match(time->body, std::regex("[0-9]+"))) << time->body;
    EXPECT_GE(std::stoll(time->body), before - 1);
    EXPECT_LE(std::stoll(time->body), after + 1);
    EXPECT_EQ(time->get_header_value("Cache-Control"), "no-store");

    auto table = client.Get("/balance.tsv", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(table) << httplib::to_string(table.error());
    EXPECT_EQ(table->status, 200);
    EXPECT_EQ(table->body, ReadFile(table_.Path())) << "decompressed by the client";
    EXPECT_EQ(table->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(table->get_header_value("Content-Type"), "text/tab-separated-values; charset=utf-8");
    EXPECT_EQ(table->get_header_value("Cache-Control"), "public, max-age=300");
    const std::string etag = table->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    // A cache that asks again with the ETag gets "not modified", without the table.
    auto again = client.Get("/balance.tsv", {{"If-None-Match", etag}, {"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    for (const char* path : {"/", "/balance.tsv.bak", "/timestamp.php/x", "/nginx.conf"}) {
        auto other = client.Get(path);
        ASSERT_TRUE(other) << path;
        EXPECT_EQ(other->status, 404) << path;
    }
}

TEST_F(NginxTest, TheGameSyncsItsTimeAndDownloadsItsTableFromIt) {
    TempTable dataDir;
    auto run = ChildProcess::Run(IntegrationTest::GameBinary(),
                                 {"--headless", "--log-level", "info", "--run-seconds", "3", "--data-dir", dataDir.Dir(), "--balance-url",
                                  nginx_->BaseUrl() + "/balance.tsv", "--time-host", nginx_->BaseUrl()},
                                 std::chrono::seconds(60));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Balance: Response accepted"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Balance fetched: True"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Request data error"), std::string::npos) << run.err;
    EXPECT_TRUE(std::regex_search(run.err, std::regex(R"(\[info\] Time \d+ at sync\n)"))) << run.err;
    // The new game started with the downloaded table's money.
    const std::string saved = ReadFile(fs::path(dataDir.Dir()) / "global.slot");
    EXPECT_TRUE(std::regex_search(saved, std::regex(R"("money":\s*\[\s*4242)"))) << saved;
    const std::string asked = nginx_->AccessLog();
    EXPECT_NE(asked.find("GET /balance.tsv HTTP/1.1 200"), std::string::npos) << asked;
    EXPECT_NE(asked.find("GET /timestamp.php HTTP/1.1 200"), std::string::npos) << asked;
}

}  // namespace
