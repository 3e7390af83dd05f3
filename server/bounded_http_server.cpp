#include "bounded_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

thread_local bool closeAfterAnswer = false;

// After an answer that refused the rest of a request: how long, and how much, the client's further
// bytes are read and dropped before the connection is closed.
constexpr auto drainTime = std::chrono::milliseconds(500);
constexpr size_t drainBytes = size_t{1} << 20;

std::chrono::milliseconds Timeout(time_t seconds, time_t microseconds) {
    return std::chrono::milliseconds(seconds * 1000 + microseconds / 1000);
}

// True once the socket has the events, false after the time-out or an error.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
    pollfd p{fd, events, 0};
    const auto end = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0 && !(p.revents & POLLNVAL);
    }
}

void Describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// A connection's socket, read through a buffer (the library reads request lines a byte at a time) and
// never further than the budget of the current request.
class BoundedStream : public httplib::Stream {
public:
    BoundedStream(int sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout, size_t budget)
        : sock_(sock), readTimeout_(readTimeout), writeTimeout_(writeTimeout), budget_(budget), left_(budget) {}

    void StartRequest() { left_ = budget_; }
    bool HasBuffered() const { return offset_ < filled_; }

    bool is_readable() const override { return HasBuffered() || WaitFor(sock_, POLLIN, readTimeout_); }
    bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeTimeout_); }

    ssize_t read(char* ptr, size_t size) override {
        if (left_ == 0) return -1;  // the request took all it may
        if (!HasBuffered()) {
            if (!WaitFor(sock_, POLLIN, readTimeout_)) return -1;
            ssize_t n = 0;
            do n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            offset_ = 0;
            filled_ = static_cast<size_t>(n);
        }
        const size_t n = std::min({size, filled_ - offset_, left_});
        std::memcpy(ptr, buffer_ + offset_, n);
        offset_ += n;
        left_ -= n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n = 0;
        do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) Describe(address, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    int sock_;
    std::chrono::milliseconds readTimeout_, writeTimeout_;
    size_t budget_, left_;
    char buffer_[4096];
    size_t offset_ = 0, filled_ = 0;
};

// The answer goes out with the end of the stream, and what the client still sends is dropped for a
// moment, so that it reads the answer instead of a reset.
void CloseAfterAnswer(int sock) {
    ::shutdown(sock, SHUT_WR);
    const auto end = Clock::now() + drainTime;
    char buffer[16384];
    for (size_t drained = 0; drained < drainBytes;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0 || !WaitFor(sock, POLLIN, left)) break;
        const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        drained += static_cast<size_t>(n);
    }
    ::close(sock);
}

}  // namespace

BoundedHttpServer::BoundedHttpServer(size_t maxRequestBytes) : maxRequestBytes_(maxRequestBytes) {}

void BoundedHttpServer::CloseAfterThisAnswer() { closeAfterAnswer = true; }

// The library's keep-alive loop, with our stream and the end after a refusal.
bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
    BoundedStream stream(sock, Timeout(read_timeout_sec_, read_timeout_usec_), Timeout(write_timeout_sec_, write_timeout_usec_),
                         maxRequestBytes_);
    bool ok = false, refused = false;
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        if (!stream.HasBuffered() && !WaitFor(sock, POLLIN, std::chrono::seconds(keep_alive_timeout_sec_))) break;
        stream.StartRequest();
        closeAfterAnswer = false;
        bool closed = false;
        ok = process_request(stream, left == 1, closed, nullptr);
        refused = closeAfterAnswer;
        if (!ok || closed || refused) break;
    }
    closeAfterAnswer = false;
    if (refused) {
        CloseAfterAnswer(sock);
    } else {
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }
    return ok;
}

}  // namespace server
