#include "content_server.h"

#include "server_log.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// When the request on this worker thread began; set before routing, read by the logger.
thread_local std::optional<Clock::time_point> requestStart;

// Reads a regular file whole. On failure, error holds the reason.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ok = false;
    }
    bytes.clear();
    char buffer[16384];
    while (ok) {
        ssize_t count = read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            ok = false;
        }
    }
    close(fd);
    return ok;
}

// SO_REUSEADDR lets a restarted server take its port back at once. The library's default adds
// SO_REUSEPORT, which would let a second server share a port that is already in use.
void SetSocketOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void LogRequest(const httplib::Request& request, const httplib::Response& response) {
    std::string duration = "-";
    if (requestStart) {
        std::chrono::duration<double, std::milli> elapsed = Clock::now() - *requestStart;
        char text[32];
        std::snprintf(text, sizeof text, "%.3f ms", elapsed.count());
        duration = text;
        requestStart.reset();
    }
    std::string method = request.method.empty() ? "-" : request.method;
    std::string path = request.path.empty() ? "-" : request.path;
    WriteLogLine(method + " " + path + " " + std::to_string(response.status) + " " + duration);
}

}  // namespace

ContentServer::ContentServer(std::string tablePath) : tablePath_(std::move(tablePath)) {
    http_.set_socket_options(SetSocketOptions);
    // An idle kept-alive connection holds a worker, and so the shutdown, until it times out.
    http_.set_keep_alive_timeout(1);
    http_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_.set_logger(LogRequest);
    AddRoutes();
}

void ContentServer::AddRoutes() {
    // GET handlers answer HEAD too; every other method or path falls through to 404.
    http_.Get("/timestamp.php", [this](const httplib::Request&, httplib::Response& response) {
        HandleTimestamp(response);
    });
    http_.Get("/balance.tsv", [this](const httplib::Request&, httplib::Response& response) {
        HandleBalance(response);
    });
}

void ContentServer::HandleTimestamp(httplib::Response& response) const {
    auto seconds = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    response.set_content(std::to_string(seconds.time_since_epoch().count()), "text/plain");
}

void ContentServer::HandleBalance(httplib::Response& response) const {
    // Read on every request, so an edited table is served at once.
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(tablePath_, bytes, error)) {
        WriteLogLine("cannot read balance table " + tablePath_ + ": " + error);
        response.status = 503;
        response.set_content("balance table unavailable\n", "text/plain");
        return;
    }
    response.set_content(bytes, "text/tab-separated-values; charset=utf-8");
}

int ContentServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return http_.bind_to_any_port(host);
    }
    return http_.bind_to_port(host, port) ? port : -1;
}

bool ContentServer::Run() {
    {
        std::lock_guard lock(mutex_);
        if (stopRequested_) {
            finished_ = true;
            changed_.notify_all();
            return true;
        }
        running_ = true;
    }
    bool ok = http_.listen_after_bind();
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
    return ok;
}

void ContentServer::Stop() {
    std::unique_lock lock(mutex_);
    stopRequested_ = true;
    if (!running_) {
        return;  // Run has not begun and will return at once
    }
    // The library ignores stop() until its accept loop is up, so retry until it takes.
    while (!finished_) {
        if (http_.is_running()) {
            http_.stop();
            changed_.wait(lock, [this] { return finished_; });
        } else {
            changed_.wait_for(lock, std::chrono::milliseconds(2));
        }
    }
}

}  // namespace server
