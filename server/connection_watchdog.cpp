/*
 * Runs a background thread that wakes every scanInterval and lists the process's descriptors
 * through /proc/self/fd. Scan notes when it first saw each client connection, shuts down those
 * past the deadline and forgets the ones that are gone. The deadline counts from that first
 * sighting, so a cut comes slightly late. The mutex is held during a scan and released while
 * waiting, so the destructor waits for a running scan.
 */
#include "connection_watchdog.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>

namespace server {
namespace {

constexpr auto scanInterval = std::chrono::milliseconds(100);

// Other address families, such as Unix sockets, give -1, which matches no real port.
int PortOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// A connected socket whose local end is the server's port: a client's connection to this server.
bool IsConnectionTo(int fd, int port, ino_t& inode) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) return false;
    sockaddr_storage local{}, peer{};
    socklen_t length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || PortOf(local) != port) return false;
    length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;  // the listening socket
    inode = info.st_ino;
    return true;
}

}  // namespace

// thread_ is the last member declared, so everything Run uses is constructed before the thread
// starts.
ConnectionWatchdog::ConnectionWatchdog(int port, Clock::duration deadline)
    : port_(port), deadline_(deadline), thread_([this] { Run(); }) {}

ConnectionWatchdog::~ConnectionWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ConnectionWatchdog::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, scanInterval, [this] { return stop_; })) Scan(Clock::now());
}

void ConnectionWatchdog::Scan(Clock::time_point now) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    std::set<std::pair<int, ino_t>> open;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        // Skips "." and "..", which are not numbers, and the descriptor this listing itself uses.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(dir)) continue;
        ino_t inode = 0;
        if (!IsConnectionTo(static_cast<int>(fd), port_, inode)) continue;
        auto key = std::make_pair(static_cast<int>(fd), inode);
        open.insert(key);
        // emplace leaves an existing entry alone, so the time of the first sighting is kept.
        auto [it, added] = firstSeen_.emplace(key, now);
        if (added || now - it->second < deadline_) continue;
        // Checked again just before: the descriptor must still be the same socket.
        struct stat info {};
        // shutdown ends the connection but leaves the descriptor open for its worker; closing it
        // here would free the number for reuse while the worker still holds it.
        if (fstat(static_cast<int>(fd), &info) == 0 && info.st_ino == inode &&
            shutdown(static_cast<int>(fd), SHUT_RDWR) == 0)
            ++cutOff_;
        // A time far ahead makes now minus it negative, so later scans pass over this connection.
        it->second = Clock::time_point::max() - deadline_ * 2;  // once per connection
    }
    closedir(dir);
    // Drops entries not met in this scan, so the map does not grow with closed connections.
    std::erase_if(firstSeen_, [&](const auto& item) { return open.count(item.first) == 0; });
}

}  // namespace server
