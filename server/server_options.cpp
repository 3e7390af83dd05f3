/*
 * Turns the command line of landmarks-server into a ServerOptions. The shorter ParseServerOptions
 * passes the standard streams to the longer one, which describes the flags in a cli::Program and
 * hands it to cli::Parse. Each flag carries a callback that checks its value and writes it
 * straight into the caller's options, so a flag that is not given leaves the default there.
 */
#include "server_options.h"

#include <arpa/inet.h>

#include <filesystem>
#include <iostream>

#include "cli/command_line.h"

namespace server {
namespace {

// Numeric addresses only: a host name would need a resolver, and the flag is about which interface to use.
bool IsNumericAddress(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

}  // namespace

std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options) {
    return ParseServerOptions(argc, argv, options, std::cout, std::cerr);
}

std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options, std::ostream& out,
                                      std::ostream& err) {
    ServerOptions& o = options;
    const cli::Program program{
        "landmarks-server",
        LANDMARKS_VERSION,
        "landmarks-server: serves the time endpoint (/timestamp.php) and the balance table (/balance.tsv) of "
        "Landmarks over HTTP.",
        {
            cli::Valued("--bind", "ADDR", "numeric IPv4 or IPv6 address to listen on (default 127.0.0.1)",
                        [&o](std::string_view v) -> std::string {
                            // A callback returns the kind of value it wanted when it refuses one,
                            // and an empty string once the value is stored.
                            if (!IsNumericAddress(std::string(v))) return "a numeric IPv4 or IPv6 address";
                            o.bind = std::string(v);
                            return {};
                        }),
            cli::Valued("--port", "PORT", "port to listen on, 0 to let the system pick a free one (default 8080)",
                        [&o](std::string_view v) -> std::string {
                            long long port = 0;
                            // The bounds keep the later cast to int lossless; 0 is let through
                            // because it asks for a free port.
                            if (!cli::ReadWholeNumberIn(v, 0, 65535, port)) return "a decimal port from 0 to 65535";
                            o.port = static_cast<int>(port);
                            return {};
                        }),
            cli::Valued("--table", "FILE", "the balance table to serve, read at start and again on SIGHUP (default: "
                                           "the one installed with the game, see below)",
                        [&o](std::string_view v) -> std::string {
                            if (v.empty()) return "a file name";
                            o.table = std::string(v);
                            return {};
                        }),
            cli::Valued("--page", "FOLDER", "also serve the files of this folder (the game's browser page, "
                                            "build-web/app/browser), its index.html at /",
                        [&o](std::string_view v) -> std::string {
                            std::error_code ec;
                            // The error_code overload makes a path that cannot be examined count
                            // as no folder instead of throwing.
                            if (v.empty() || !std::filesystem::is_directory(std::string(v), ec)) return "a folder that exists";
                            o.page = std::string(v);
                            return {};
                        }),
        },
        "A table that cannot be read, or that the game would not take for a balance table, ends the server with "
        "status 1 at start; on SIGHUP it leaves the table read before in service. SIGINT or SIGTERM end it with "
        "status 0. The default table: " + o.table,
    };
    // The help text above copied o.table before this call, so it names the table options held on
    // entry, not one given with --table.
    return cli::Parse(program, argc, argv, out, err);
}

}  // namespace server
