// landmarks-server under abuse: a huge upload is refused without being held, slow clients do not keep a
// normal one waiting, and what a client puts in its path cannot write control characters into the log.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/server_process.h"
#include "tests/server/temp_table.h"

namespace {

using Clock = std::chrono::steady_clock;
using tests::ServerProcess;

std::string ServerBinary() { return ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR); }

int Connect(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The largest resident size the process has had, in KB.
long PeakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Sends a request with a body of `bodyBytes` (streamed, never held) and reads the answer's status line;
// stops when the answer came or the server closed the connection. The body bytes sent go to `sent`.
std::string Upload(int port, const std::string& headers, size_t bodyBytes, size_t& sent) {
    int fd = Connect(port);
    if (fd < 0) return "no connection";
    sent = 0;
    std::string answer;
    const std::string block(64 << 10, 'u');
    auto giveUp = Clock::now() + std::chrono::seconds(20);
    bool headersSent = ::send(fd, headers.data(), headers.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(headers.size());
    while (headersSent && answer.find("\r\n") == std::string::npos && Clock::now() < giveUp) {
        pollfd p{fd, static_cast<short>(POLLIN | (sent < bodyBytes ? POLLOUT : 0)), 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        if (p.revents & POLLIN) {
            char buffer[4096];
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            answer.append(buffer, static_cast<size_t>(n));
        } else if (p.revents & POLLOUT) {
            ssize_t n = ::send(fd, block.data(), std::min(block.size(), bodyBytes - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN) break;
            if (n > 0) sent += static_cast<size_t>(n);
        } else {
            break;
        }
    }
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

class ServerAbuseTest : public ::testing::Test {
protected:
    TempTable table_{"notes\nnotes\nmoneySoftInitial\t1000\n"};
    ServerProcess server_{ServerBinary(), {"--table", table_.Path()}};
};

TEST_F(ServerAbuseTest, LargeUploadsAreRefusedWith413AndNeverHeld) {
    const size_t gib = size_t{1} << 30;
    const long before = PeakMemoryKb(server_.Pid());
    ASSERT_GT(before, 0);
    struct Case {
        const char* what;
        std::string headers;
    };
    const Case cases[] = {
        {"a stated GiB", "POST /timestamp.php HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(gib) + "\r\n\r\n"},
        {"a chunked body", "POST /balance.tsv HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n"},
        {"a GET with a body", "GET /timestamp.php HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(gib) + "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t sent = 0;
        EXPECT_EQ(Upload(server_.Port(), c.headers, gib, sent), "HTTP/1.1 413 Payload Too Large");
        EXPECT_LT(sent, size_t{64} << 20) << "the server answered before taking the body";
    }
    const long after = PeakMemoryKb(server_.Pid());
    EXPECT_LT(after - before, 32 * 1024) << "memory flat: " << before << " KB before, " << after << " KB after";

    // A small body is still read and ignored, and the server goes on answering.
    httplib::Client client(server_.BaseUrl());
    auto small = client.Post("/timestamp.php", "x", "text/plain");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 404);
    EXPECT_TRUE(client.Get("/timestamp.php"));
}

TEST_F(ServerAbuseTest, SlowClientsDoNotKeepANormalOneWaitingAndAreCutOff) {
    constexpr int slowCount = 50;
    std::vector<int> slow;
    for (int i = 0; i < slowCount; ++i) {
        int fd = Connect(server_.Port());
        ASSERT_GE(fd, 0);
        slow.push_back(fd);
    }
    // Each sends its request a byte every 200 ms: never a time-out between bytes, never a whole request.
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        const std::string request = "GET /timestamp.php HTTP/1.1\r\nHost: t\r\nX-Slow: " + std::string(200, 's');
        auto giveUp = Clock::now() + std::chrono::seconds(15);
        for (size_t i = 0; i < request.size() && !stop && Clock::now() < giveUp; ++i) {
            for (int fd : slow) ::send(fd, &request[i], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // every slow one holds a worker by now

    httplib::Client client(server_.BaseUrl());
    client.set_connection_timeout(std::chrono::seconds(1));
    client.set_read_timeout(std::chrono::seconds(1));
    auto start = Clock::now();
    auto answer = client.Get("/timestamp.php");
    auto took = Clock::now() - start;
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(took, std::chrono::seconds(1));

    // Past the connection deadline the server has hung up on every slow one.
    auto giveUp = Clock::now() + std::chrono::seconds(12);
    int closed = 0;
    for (int fd : slow) {
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) == 1) {
                char buffer[256];
                if (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) <= 0) {
                    ++closed;
                    break;
                }
            }
            if (Clock::now() > giveUp) break;
        }
    }
    stop = true;
    trickle.join();
    for (int fd : slow) ::close(fd);
    EXPECT_EQ(closed, slowCount);
}

TEST_F(ServerAbuseTest, ControlCharactersOfPathsAreEscapedInTheLog) {
    httplib::Client client(server_.BaseUrl());
    ASSERT_TRUE(client.Get("/x%1b%5b2J%0d%0aforged%20line"));
    ASSERT_TRUE(server_.WaitForOutput("forged line")) << server_.Output();
    std::string output = server_.Output();
    EXPECT_NE(output.find("GET /x\\x1b[2J\\x0d\\x0aforged line 404"), std::string::npos) << output;
    EXPECT_EQ(output.find('\x1b'), std::string::npos);
    EXPECT_EQ(output.find("\nforged"), std::string::npos);
}

}  // namespace
