// landmarks-server: the time endpoint and the balance table for the game, on loopback by default.

#include "content_server.h"
#include "server_log.h"
#include "server_options.h"
#include "shutdown_signal.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string HostForUrl(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

// How long a SIGHUP waits for a table file that is being written to settle.
constexpr auto reloadPatience = std::chrono::seconds(3);
constexpr auto reloadRetry = std::chrono::milliseconds(50);

// Reads the table again for SIGHUP, waiting while the file is being written; further SIGHUPs meanwhile
// ask for the same. Returns a signal that ends the server if one came meanwhile, else 0.
int ReloadTable(server::ContentServer& content, const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + reloadPatience;
    std::string error;
    for (;;) {
        const server::TableRead read = content.ReloadTable(error);
        if (read == server::TableRead::Read) {
            server::WriteLogLine("read balance table " + path + " again");
            return 0;
        }
        if (read == server::TableRead::Refused || std::chrono::steady_clock::now() > giveUp) {
            server::WriteLogLine("cannot read balance table " + path + ": " + error + "; serving the one read before");
            return 0;
        }
        if (std::optional<int> signal = server::ShutdownSignal::WaitFor(reloadRetry); signal && *signal != SIGHUP)
            return *signal == 0 ? -1 : *signal;
    }
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerOptions options;
    if (auto exitCode = server::ParseServerOptions(argc, argv, options)) {
        return *exitCode;
    }
    // A client that hangs up mid-answer must not end the server.
    signal(SIGPIPE, SIG_IGN);
    // Installed before binding, so a signal during start-up is not lost.
    std::string error;
    if (!server::ShutdownSignal::Install(error)) {
        std::fprintf(stderr, "landmarks-server: %s\n", error.c_str());
        return 1;
    }

    server::ContentServer content(options.table);
    // Read once, here and on SIGHUP: a table that cannot be served is found now, not by the first player.
    if (!content.LoadTable(error)) {
        std::fprintf(stderr, "landmarks-server: cannot read balance table %s: %s\n", options.table.c_str(), error.c_str());
        return 1;
    }
    if (!options.page.empty() && !content.ServePage(options.page)) {
        std::fprintf(stderr, "landmarks-server: cannot serve the folder %s\n", options.page.c_str());
        return 1;
    }
    errno = 0;
    int port = content.Bind(options.bind, options.port);
    if (port < 0) {
        std::string reason = errno != 0 ? std::strerror(errno) : "unknown error";
        std::fprintf(stderr, "landmarks-server: cannot listen on %s port %d: %s\n", options.bind.c_str(),
                     options.port, reason.c_str());
        return 1;
    }
    server::WriteLogLine("listening on http://" + HostForUrl(options.bind) + ":" + std::to_string(port));
    server::WriteLogLine("serving balance table " + options.table);
    if (!options.page.empty()) server::WriteLogLine("serving the page in " + options.page);
    if (content.ListenBacklog() > 0)
        server::WriteLogLine("up to " + std::to_string(content.ListenBacklog()) + " connections wait to be accepted");

    bool served = true;
    std::thread runner([&] {
        served = content.Run();
        server::ShutdownSignal::Notify();
    });
    int signal = 0;
    while ((signal = server::ShutdownSignal::Wait()) == SIGHUP) {
        signal = ReloadTable(content, options.table);
        if (signal != 0) break;
    }
    if (signal < 0) signal = 0;  // the server ended on its own while a reload waited
    content.Stop();
    runner.join();
    if (!served) {
        std::fprintf(stderr, "landmarks-server: accepting connections failed\n");
        return 1;
    }
    server::WriteLogLine(signal != 0 ? std::string("stopped by ") + sigabbrev_np(signal) : "stopped");
    return 0;
}
