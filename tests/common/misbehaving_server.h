#pragma once
// A small HTTP server on loopback that misbehaves on purpose, for the tests of what the game does with
// a hostile or broken server. One thread per connection; every loop is bounded (in bytes and in time)
// and stops when the client goes away or the server is destroyed, so no test can hang on it.
//
// Paths:
//   /chunked       200, chunked, chunks without end
//   /nolength      200, no length, bytes until the connection closes (never, by itself)
//   /slowheaders   the status line and headers, one byte every 50 ms
//   /big           200 with a stated length of 50 MB, and the 50 MB
//   /html          200, an HTML error page
//   /text          200, the text given with SetText

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hardening {

class MisbehavingServer {
public:
    static constexpr size_t bigBodyBytes = size_t{50} << 20;
    // No answer sends more than this or for longer than this.
    static constexpr size_t maxBytesPerAnswer = size_t{256} << 20;
    static constexpr std::chrono::seconds maxAnswerTime{30};

    MisbehavingServer();
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    std::string Url(const std::string& path) const;
    void SetText(std::string text);

    // Connections whose answer is still being sent (the client has not gone away).
    int OpenConnections() const { return open_.load(); }
    // Body bytes sent over all connections.
    size_t BytesSent() const { return sent_.load(); }
    // Waits until no answer is being sent; false after the time-out.
    bool WaitUntilIdle(std::chrono::milliseconds timeout) const;

private:
    void Accept();
    void Serve(int fd);
    bool Send(int fd, const std::string& bytes, bool countAsBody);
    bool Stopping() const { return stop_.load(); }

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> open_{0};
    std::atomic<size_t> sent_{0};
    std::mutex mutex_;
    std::string text_;                    // guarded by mutex_
    std::vector<std::thread> workers_;    // guarded by mutex_
    std::thread acceptor_;
};

}  // namespace hardening
