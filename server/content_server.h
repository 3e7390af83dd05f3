#pragma once
// The HTTP side of landmarks-server: the time endpoint and the balance table, and, when asked, the
// files of a folder (the game's browser page) beside them, so that the page finds both on its own origin.
//
// Safe under abuse: the table is read once (at start and on SIGHUP, and only when the file reads whole
// and as a table) and served from memory without a copy per request; a request body beyond maxBodyBytes
// (or chunked) is refused with 413 at the headers, before any of it is read, and the connection ends
// with the answer; no request can make the server read more than its head and an allowed body
// (BoundedHttpServer); every connection has a deadline (ConnectionWatchdog), so slow clients cannot hold
// the workers; a burst of clients waits in the system's longest accept queue; logged paths have their
// control characters escaped.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "bounded_http_server.h"
#include "connection_watchdog.h"
#include "table_file.h"

namespace server {

class ContentServer {
public:
    // Far above the real table (a few KB); a larger file is refused.
    static constexpr size_t maxTableBytes = size_t{1} << 20;
    // The server takes no uploads; a small body is read and ignored, a larger one refused.
    static constexpr size_t maxBodyBytes = size_t{16} << 10;
    // The request line and headers together; the library's own limit on the line is 8 KB.
    static constexpr size_t maxHeadBytes = size_t{32} << 10;
    // A reload waits until the file has not changed for this long, so that it is not read half written.
    static constexpr std::chrono::milliseconds reloadSettleTime{150};
    // From accepting a connection to its end: far more than any real request needs.
    static constexpr std::chrono::seconds connectionDeadline{5};
    // The same while a page is served: its program takes a phone on a slow network longer than that.
    static constexpr std::chrono::seconds pageConnectionDeadline{120};
    static constexpr int workerThreads = 64;

    explicit ContentServer(std::string tablePath);
    ~ContentServer();

    // Reads the table file: a regular file only (a FIFO or a device is refused without waiting), at
    // most maxTableBytes, read whole and reading as a table (see ReadTableFile). On failure the table
    // served so far stays and error says why.
    bool LoadTable(std::string& error);
    // The same for SIGHUP: Changing while the file was modified within reloadSettleTime (ask again in a
    // moment), and the table served so far stays.
    TableRead ReloadTable(std::string& error);
    // The length of the queue of connections waiting to be accepted, once bound (0: the library's own).
    int ListenBacklog() const { return listenBacklog_; }

    // Serves the files below `folder` at "/" too (its index.html for "/"), with the browser's types for
    // a page's files (.wasm, .js, .data); paths that leave the folder are refused. Call before Bind.
    // False when the folder cannot be served.
    bool ServePage(const std::string& folder);

    // Binds to host:port, port 0 picking a free one. Returns the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when accepting connections failed.
    bool Run();
    // Ends Run and waits for it. Safe from any thread, before or while Run is running.
    void Stop();

    // Bytes of a logged path as they are, except control characters and backslashes, which are escaped
    // (\x1b, \\), and at most 200 of them.
    static std::string Printable(std::string_view path);

private:
    void AddRoutes();
    void HandleTimestamp(httplib::Response& response) const;
    void HandleBalance(httplib::Response& response) const;
    std::shared_ptr<const std::string> Table() const;
    TableRead ReadTable(std::chrono::milliseconds settle, std::string& error);

    std::string tablePath_;
    BoundedHttpServer http_;
    int listenSocket_ = -1;  // the socket the library listens on
    int listenBacklog_ = 0;
    std::unique_ptr<ConnectionWatchdog> watchdog_;
    std::chrono::seconds deadline_ = connectionDeadline;
    mutable std::mutex tableMutex_;
    std::shared_ptr<const std::string> table_;  // guarded by tableMutex_
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopRequested_ = false;  // guarded by mutex_
    bool running_ = false;        // guarded by mutex_: Run has started serving
    bool finished_ = false;       // guarded by mutex_: Run has returned
};

}  // namespace server
