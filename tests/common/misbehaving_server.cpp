/*
 * Accepts loopback connections on one thread and hands each to a worker, which reads the request,
 * picks an answer by its path and streams it until a limit, a stop or a lost client ends it.
 * Threads share the stop flag and the counters as atomics, while the text and the worker list sit
 * behind the mutex. Waits use short polls, so that the loops can look at the clock or the stop
 * flag again.
 */
#include "tests/common/misbehaving_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace hardening {
namespace {

using Clock = std::chrono::steady_clock;

// The request's path, from a request read within a second and 8 KB; empty when there is none.
std::string ReadPath(int fd) {
    // Reads until the blank line that ends the headers. The size and time limits end the wait for
    // a client that sends endless headers or none.
    std::string request;
    char buffer[1024];
    auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192 && Clock::now() < giveUp) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        request.append(buffer, static_cast<size_t>(n));
    }
    // The path lies between the first two spaces: in "GET /big HTTP/1.1" they are at 3 and 8, so
    // substr(4, 4) gives "/big". Without both spaces the result is empty, which Serve answers with
    // the set text.
    size_t start = request.find(' ');
    size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
}

}  // namespace

MisbehavingServer::MisbehavingServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one at bind and getsockname reads back which it
    // was.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 128) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the misbehaving server cannot listen");
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket at once.
    acceptor_ = std::thread([this] { Accept(); });
}

MisbehavingServer::~MisbehavingServer() {
    // The flag goes up before the shutdown, so that the acceptor, once woken, sees it and leaves
    // its loop. The socket is closed only after the join, so its number cannot be reused while the
    // acceptor still polls it.
    stop_ = true;
    ::shutdown(listenFd_, SHUT_RDWR);
    acceptor_.join();
    ::close(listenFd_);
    std::vector<std::thread> workers;
    {
        // The workers are moved out and joined without the lock, since a worker answering with the
        // text needs the same mutex and would otherwise deadlock with the join. No new ones can
        // appear once the acceptor has ended.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
}

std::string MisbehavingServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void MisbehavingServer::SetText(std::string text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
}

bool MisbehavingServer::WaitUntilIdle(std::chrono::milliseconds timeout) const {
    auto giveUp = Clock::now() + timeout;
    while (open_.load() > 0 && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return open_.load() == 0;
}

void MisbehavingServer::Accept() {
    while (!Stopping()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted before the worker starts, so WaitUntilIdle cannot see zero between the accept
        // and the answer.
        ++open_;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
            --open_;
        });
    }
}

bool MisbehavingServer::Send(int fd, const std::string& bytes, bool countAsBody) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (Stopping()) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 100) <= 0) continue;  // a client that stops reading does not block the server
        if (p.revents & (POLLERR | POLLHUP)) return false;
        // MSG_NOSIGNAL turns a vanished client into an error instead of a SIGPIPE that would end
        // the test process. MSG_DONTWAIT takes only what fits now, so a large block cannot hold
        // the thread past a stop.
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
        if (countAsBody) sent_ += static_cast<size_t>(n);
    }
    return true;
}

void MisbehavingServer::Serve(int fd) {
    const std::string path = ReadPath(fd);
    const auto giveUp = Clock::now() + maxAnswerTime;
    // Checked between pieces; with 64 KB blocks the byte limit is reached after 4096 of them.
    auto goOn = [&](size_t sent) { return !Stopping() && sent < maxBytesPerAnswer && Clock::now() < giveUp; };
    const std::string block(64 << 10, 'x');
    if (path == "/chunked") {
        if (!Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", false)) return;
        char size[16];
        // Chunk sizes are in hexadecimal: 65536 bytes give "10000". No closing zero-size chunk
        // follows, so the client never gets a proper end.
        std::snprintf(size, sizeof size, "%zx\r\n", block.size());
        for (size_t sent = 0; goOn(sent); sent += block.size())
            if (!Send(fd, size + block + "\r\n", true)) return;
    } else if (path == "/nolength") {
        if (!Send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", false)) return;
        for (size_t sent = 0; goOn(sent); sent += block.size())
            if (!Send(fd, block, true)) return;
    } else if (path == "/slowheaders") {
        const std::string headers = "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(4000, 'p') + "\r\n\r\nlate";
        // The 4036 bytes would need over 200 s at this pace, so the 30 s limit cuts the answer
        // after about 600, inside the padding and before the headers end.
        for (size_t i = 0; i < headers.size() && goOn(i); ++i) {
            if (!Send(fd, headers.substr(i, 1), false)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else if (path == "/big") {
        if (!Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bigBodyBytes) + "\r\n\r\n", false)) return;
        // 50 MB is exactly 800 blocks, so the body matches the stated length; a size that is no
        // multiple of the block would overshoot it.
        for (size_t sent = 0; sent < bigBodyBytes && goOn(sent); sent += block.size())
            if (!Send(fd, block, true)) return;
    } else {
        std::string body;
        std::string type = "text/plain";
        if (path == "/html") {
            body = "<!DOCTYPE html>\n<html>\n<head><title>502 Bad Gateway</title></head>\n<body>\n"
                   "<h1>Bad Gateway</h1>\n</body>\n</html>\n";
            type = "text/html";
        } else {
            // Only the copy is made under the lock, so a slow client does not hold up SetText.
            std::lock_guard lock(mutex_);
            body = text_;
        }
        Send(fd, "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: close\r\n\r\n" + body, true);
    }
}

}  // namespace hardening
