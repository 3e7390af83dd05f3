// landmarks-server under abuse: a huge upload is refused without being held, also when the client goes on
// sending after the refusal; slow clients do not keep a normal one waiting; a burst of clients is queued,
// not turned away; a table edited in place while SIGHUPs rain is never served half written; and what a
// client puts in its path cannot write control characters into the log.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>

#include <atomic>
#include <mutex>
#include <set>
#include <chrono>
#include <fcntl.h>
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

// Sends the headers and then up to bodyBytes of body, never reading what the server says, until the
// server ends the connection: what an attacker does who ignores the refusal. Returns the body bytes sent.
size_t Flood(int port, const std::string& headers, size_t bodyBytes, bool chunked) {
    int fd = Connect(port);
    if (fd < 0) return 0;
    timeval timeout{5, 0};  // a server that neither reads nor closes would block the send
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    std::string block(64 << 10, 'u');
    if (chunked) block = "10000\r\n" + block + "\r\n";
    size_t sent = 0;
    bool ok = ::send(fd, headers.data(), headers.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(headers.size());
    auto giveUp = Clock::now() + std::chrono::seconds(30);
    while (ok && sent < bodyBytes && Clock::now() < giveUp) {
        ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        ok = n > 0;
        if (ok) sent += static_cast<size_t>(n);
    }
    ::close(fd);
    return sent;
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

// The attacker does not stop at the refusal: the connection ends after the answer, so the rest of a
// declared GiB, or of an endless chunked body, is never read, even with eight at once.
TEST_F(ServerAbuseTest, ABodyStillSentAfterTheRefusalIsNeitherReadNorHeld) {
    const size_t gib = size_t{1} << 30;
    const long before = PeakMemoryKb(server_.Pid());
    ASSERT_GT(before, 0);
    const std::string declared = "POST /timestamp.php HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(gib) + "\r\n\r\n";
    const std::string chunked = "POST /balance.tsv HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n";
    EXPECT_LT(Flood(server_.Port(), declared, gib, false), size_t{64} << 20) << "the server hung up";
    EXPECT_LT(Flood(server_.Port(), chunked, gib, true), size_t{64} << 20) << "the server hung up";

    std::vector<std::thread> attackers;
    std::atomic<size_t> most{0};
    for (int i = 0; i < 8; ++i)
        attackers.emplace_back([&, i] {
            const size_t sent = Flood(server_.Port(), i % 2 ? chunked : declared, gib / 2, i % 2 == 1);
            size_t seen = most.load();
            while (sent > seen && !most.compare_exchange_weak(seen, sent)) {
            }
        });
    for (std::thread& t : attackers) t.join();
    EXPECT_LT(most.load(), size_t{64} << 20);

    const long after = PeakMemoryKb(server_.Pid());
    EXPECT_LT(after - before, 32 * 1024) << "memory flat: " << before << " KB before, " << after << " KB after";
    httplib::Client client(server_.BaseUrl());
    auto answer = client.Get("/timestamp.php");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
}

// While the server cannot accept (it is stopped), a burst of clients still connects: they wait in the
// system's accept queue instead of having their attempts dropped and retried seconds later, and all
// are answered once it goes on.
TEST_F(ServerAbuseTest, ABurstOfClientsWaitsInTheAcceptQueue) {
    int somaxconn = 0;
    std::ifstream("/proc/sys/net/core/somaxconn") >> somaxconn;
    ASSERT_GT(somaxconn, 0);
    EXPECT_TRUE(server_.WaitForOutput("up to " + std::to_string(somaxconn) + " connections wait to be accepted"))
        << server_.Output();
    const int clients = std::min(500, somaxconn - 8);
    ASSERT_EQ(::kill(server_.Pid(), SIGSTOP), 0);
    std::vector<pollfd> pending;
    for (int i = 0; i < clients; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(server_.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        pending.push_back({fd, POLLOUT, 0});
    }
    // A connection is made once its handshake is done, which the system does for a listening socket
    // whose queue has room, accepted or not. A dropped attempt is tried again only after a second.
    int connected = 0;
    for (auto giveUp = Clock::now() + std::chrono::milliseconds(800); Clock::now() < giveUp && connected < clients;) {
        ::poll(pending.data(), pending.size(), 50);
        connected = 0;
        for (pollfd& p : pending) {
            int error = 0;
            socklen_t length = sizeof error;
            if ((p.revents & POLLOUT) && ::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
                ++connected;
                p.events = 0;
            }
        }
    }
    ASSERT_EQ(::kill(server_.Pid(), SIGCONT), 0);
    EXPECT_EQ(connected, clients) << "connections made while the server could not accept";
    const std::string request = "GET /timestamp.php HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n";
    int answered = 0;
    for (pollfd& p : pending) {
        const int flags = ::fcntl(p.fd, F_GETFL);
        ::fcntl(p.fd, F_SETFL, flags & ~O_NONBLOCK);
        timeval timeout{5, 0};
        ::setsockopt(p.fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[64] = {};
        if (::send(p.fd, request.data(), request.size(), MSG_NOSIGNAL) > 0 && ::recv(p.fd, buffer, sizeof buffer - 1, 0) > 0 &&
            std::string(buffer).rfind("HTTP/1.1 200", 0) == 0)
            ++answered;
        ::close(p.fd);
    }
    EXPECT_EQ(answered, clients);
}

// The table is rewritten in place again and again (emptied, half written, then whole) while SIGHUPs
// arrive every few milliseconds and clients fetch it: every answer is one of the whole tables, and the
// edits are picked up whenever the file rests for a moment.
TEST_F(ServerAbuseTest, ASighupStormDuringEditsNeverServesATornTable) {
    const std::string initial = "notes\nnotes\nmoneySoftInitial\t1000\n";
    std::string a = "notes\nnotes\nbankRate\t\t\t\t0.5\n", b = "notes\nnotes\nbankRate\t\t\t\t0.7\n";
    for (int i = 0; i < 2000; ++i) {
        a += "keyA" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
        b += "otherKeyB" + std::to_string(i) + "\t" + std::to_string(i * 7) + "\n";
    }
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 42; ++i) {
            const std::string& table = i % 2 ? b : a;
            int fd = ::open(table_.Path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) break;
            const size_t half = table.size() / 2;
            bool ok = ::write(fd, table.data(), half) == static_cast<ssize_t>(half);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ok = ok && ::write(fd, table.data() + half, table.size() - half) == static_cast<ssize_t>(table.size() - half);
            ::close(fd);
            if (!ok) break;
            // Now and then the file rests (after an A and after a B), long enough to be read again.
            std::this_thread::sleep_for(std::chrono::milliseconds(i % 7 == 6 ? 400 : 3));
        }
        stop = true;
    });
    std::thread signaller([&] {
        while (!stop) {
            ::kill(server_.Pid(), SIGHUP);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::mutex mutex;
    std::set<std::string> torn;
    size_t answers = 0, servedA = 0, servedB = 0;
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            httplib::Client client(server_.BaseUrl());
            while (!stop) {
                auto answer = client.Get("/balance.tsv");
                if (!answer || answer->status != 200) continue;
                std::lock_guard lock(mutex);
                ++answers;
                servedA += answer->body == a;
                servedB += answer->body == b;
                if (answer->body != initial && answer->body != a && answer->body != b)
                    torn.insert(std::to_string(answer->body.size()) + " bytes");
            }
        });
    writer.join();
    signaller.join();
    for (std::thread& t : readers) t.join();
    EXPECT_GT(answers, 100u);
    EXPECT_TRUE(torn.empty()) << "served " << torn.size() << " torn tables, e.g. " << *torn.begin();
    EXPECT_GT(servedA, 0u) << "edits are picked up during the storm";
    EXPECT_GT(servedB, 0u);

    // Once the storm is over, the last version is served.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(server_.Pid(), SIGHUP);
    httplib::Client client(server_.BaseUrl());
    httplib::Result last = client.Get("/balance.tsv");
    for (int tries = 0; tries < 200 && last && last->body != b; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        last = client.Get("/balance.tsv");
    }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->body, b);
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
