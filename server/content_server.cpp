#include "content_server.h"

#include "server_log.h"
#include "table_file.h"

#include "data/balance_table_check.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// When the request on this worker thread began; set before routing, read by the logger.
thread_local std::optional<Clock::time_point> requestStart;

// SO_REUSEADDR lets a restarted server take its port back at once. The library's default adds
// SO_REUSEPORT, which would let a second server share a port that is already in use.
void SetSocketOptions(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The longest queue of connections waiting to be accepted that the system allows: a burst of clients
// then waits in the queue instead of having its connection attempts dropped and retried seconds later.
int SystemListenBacklog() {
    std::FILE* file = std::fopen("/proc/sys/net/core/somaxconn", "r");
    int backlog = 0;
    if (file) {
        if (std::fscanf(file, "%d", &backlog) != 1) backlog = 0;
        std::fclose(file);
    }
    return backlog > 0 ? backlog : SOMAXCONN;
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
    std::string method = request.method.empty() ? "-" : ContentServer::Printable(request.method);
    std::string path = request.path.empty() ? "-" : ContentServer::Printable(request.path);
    WriteLogLine(method + " " + path + " " + std::to_string(response.status) + " " + duration);
}


// A body the server would have to read before answering: refused unless it is small and says its length
// (the server takes no uploads, so a chunked body is refused without reading any of it).
bool RefusesBody(const httplib::Request& request) {
    if (request.has_header("Transfer-Encoding")) return true;
    if (!request.has_header("Content-Length")) return false;
    const std::string length = request.get_header_value("Content-Length");
    char* end = nullptr;
    unsigned long long value = std::strtoull(length.c_str(), &end, 10);
    return end == length.c_str() || *end != '\0' || value > ContentServer::maxBodyBytes;
}

void RefuseBody(httplib::Response& response) {
    response.status = 413;
    response.set_header("Connection", "close");
    response.set_content("request body too large\n", "text/plain");
    // Nothing of the body is read: the connection ends with the answer.
    BoundedHttpServer::CloseAfterThisAnswer();
}

}  // namespace

std::string ContentServer::Printable(std::string_view path) {
    constexpr size_t maxShown = 200;
    std::string shown;
    for (size_t i = 0; i < path.size() && i < maxShown; ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            char text[8];
            std::snprintf(text, sizeof text, "\\x%02x", c);
            shown += text;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (path.size() > maxShown) shown += "...";
    return shown;
}

ContentServer::ContentServer(std::string tablePath) : tablePath_(std::move(tablePath)), http_(maxHeadBytes + maxBodyBytes) {
    http_.set_socket_options([this](socket_t sock) {
        SetSocketOptions(sock);
        listenSocket_ = sock;
    });
    // An idle kept-alive connection holds a worker, and so the shutdown, until it times out.
    http_.set_keep_alive_timeout(1);
    http_.set_read_timeout(2);
    http_.set_write_timeout(2);
    http_.set_payload_max_length(maxBodyBytes);
    // Enough workers that a normal client gets one while slow ones wait for their deadline.
    http_.new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    // Both answer at the headers, before any of the body is read.
    http_.set_expect_100_continue_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!RefusesBody(request)) return 100;
        RefuseBody(response);
        return 413;
    });
    http_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        requestStart = Clock::now();
        if (!RefusesBody(request)) return httplib::Server::HandlerResponse::Unhandled;
        RefuseBody(response);
        return httplib::Server::HandlerResponse::Handled;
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

ContentServer::~ContentServer() = default;

bool ContentServer::LoadTable(std::string& error) { return ReadTable(std::chrono::milliseconds(0), error) == TableRead::Read; }

TableRead ContentServer::ReloadTable(std::string& error) { return ReadTable(reloadSettleTime, error); }

TableRead ContentServer::ReadTable(std::chrono::milliseconds settle, std::string& error) {
    std::string bytes;
    const TableRead read = ReadTableFile(tablePath_, maxTableBytes, settle, bytes, error);
    if (read != TableRead::Read) return read;
    std::string why;
    if (!Data::IsBalanceTable(bytes, Data::SplitTable(bytes), why, "the file")) {
        error = "not a balance table: " + why;
        return TableRead::Refused;
    }
    // Swapped in whole: an answer being sent keeps the table it started with.
    auto table = std::make_shared<const std::string>(std::move(bytes));
    std::lock_guard lock(tableMutex_);
    table_ = std::move(table);
    return TableRead::Read;
}

std::shared_ptr<const std::string> ContentServer::Table() const {
    std::lock_guard lock(tableMutex_);
    return table_;
}

void ContentServer::HandleBalance(httplib::Response& response) const {
    std::shared_ptr<const std::string> table = Table();
    if (!table) {
        response.status = 503;
        response.set_content("balance table unavailable\n", "text/plain");
        return;
    }
    if (table->empty()) {  // the library's providers need at least one byte
        response.set_content(std::string(), "text/tab-separated-values; charset=utf-8");
        return;
    }
    // Served from the one copy in memory, which the answer holds until it is sent (a reload may replace it).
    response.set_content_provider(
        table->size(), "text/tab-separated-values; charset=utf-8",
        [table](size_t offset, size_t length, httplib::DataSink& sink) {
            return sink.write(table->data() + offset, length);
        });
}

bool ContentServer::ServePage(const std::string& folder) {
    if (!http_.set_mount_point("/", folder)) return false;
    http_.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
    http_.set_file_extension_and_mimetype_mapping("js", "text/javascript");
    http_.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");  // compiled while it downloads
    http_.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    deadline_ = pageConnectionDeadline;
    return true;
}

int ContentServer::Bind(const std::string& host, int port) {
    int bound = port == 0 ? http_.bind_to_any_port(host) : (http_.bind_to_port(host, port) ? port : -1);
    if (bound <= 0) return bound;
    // The library listens with a queue of 5; listening again on the same socket sets the queue's length.
    listenBacklog_ = SystemListenBacklog();
    if (listenSocket_ < 0 || ::listen(listenSocket_, listenBacklog_) != 0) listenBacklog_ = 0;
    watchdog_ = std::make_unique<ConnectionWatchdog>(bound, deadline_);
    return bound;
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
