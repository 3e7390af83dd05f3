#pragma once
// A deadline for every connection of the server: a client that sends its request a byte at a time, or
// never finishes it, would otherwise hold a worker thread for as long as it likes (the library's time-out
// only bounds the wait for each next byte). The watchdog looks at the process's open sockets a few times
// a second and shuts down every connection to the server's port that has been open longer than the
// deadline; its worker then sees the connection end and is free again.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace server {

class ConnectionWatchdog {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionWatchdog(int port, Clock::duration deadline);
    ~ConnectionWatchdog();
    ConnectionWatchdog(const ConnectionWatchdog&) = delete;
    ConnectionWatchdog& operator=(const ConnectionWatchdog&) = delete;

    // Connections cut off so far.
    size_t CutOffCount() const { return cutOff_.load(); }

private:
    void Run();
    void Scan(Clock::time_point now);

    int port_;
    Clock::duration deadline_;
    // By descriptor and socket inode, so a descriptor reused by a new connection starts afresh.
    std::map<std::pair<int, ino_t>, Clock::time_point> firstSeen_;
    std::atomic<size_t> cutOff_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace server
