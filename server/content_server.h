#pragma once
// The HTTP side of landmarks-server: the time endpoint and the balance table.

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace server {

class ContentServer {
public:
    explicit ContentServer(std::string tablePath);

    // Binds to host:port, port 0 picking a free one. Returns the bound port, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when accepting connections failed.
    bool Run();
    // Ends Run and waits for it. Safe from any thread, before or while Run is running.
    void Stop();

private:
    void AddRoutes();
    void HandleTimestamp(httplib::Response& response) const;
    void HandleBalance(httplib::Response& response) const;

    std::string tablePath_;
    httplib::Server http_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopRequested_ = false;  // guarded by mutex_
    bool running_ = false;        // guarded by mutex_: Run has started serving
    bool finished_ = false;       // guarded by mutex_: Run has returned
};

}  // namespace server
