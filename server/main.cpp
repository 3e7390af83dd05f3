// landmarks-server: the time endpoint and the balance table for the game, on loopback by default.

#include "content_server.h"
#include "server_log.h"
#include "server_options.h"
#include "shutdown_signal.h"

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string HostForUrl(const std::string& address) {
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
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

    bool served = true;
    std::thread runner([&] {
        served = content.Run();
        server::ShutdownSignal::Notify();
    });
    int signal = 0;
    while ((signal = server::ShutdownSignal::Wait()) == SIGHUP) {
        if (content.LoadTable(error))
            server::WriteLogLine("read balance table " + options.table + " again");
        else
            server::WriteLogLine("cannot read balance table " + options.table + ": " + error + "; serving the one read before");
    }
    content.Stop();
    runner.join();
    if (!served) {
        std::fprintf(stderr, "landmarks-server: accepting connections failed\n");
        return 1;
    }
    server::WriteLogLine(signal != 0 ? std::string("stopped by ") + sigabbrev_np(signal) : "stopped");
    return 0;
}
