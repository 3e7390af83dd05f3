#include "server_options.h"

#include <arpa/inet.h>

#include <CLI/CLI.hpp>
#include <iostream>

namespace server {
namespace {

// Numeric addresses only: a host name would need a resolver, and the flag is about which interface to use.
std::string CheckNumericAddress(const std::string& text) {
    unsigned char buffer[sizeof(in6_addr)];
    if (inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1) {
        return {};
    }
    return "not a numeric IPv4 or IPv6 address: " + text;
}

}  // namespace

std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options) {
    CLI::App app{"Serves the time endpoint and the balance table of Landmarks.", "landmarks-server"};
    app.set_version_flag("--version", std::string("landmarks-server ") + LANDMARKS_VERSION);
    app.add_option("--bind", options.bind, "Address to listen on")
        ->check(CLI::Validator(CheckNumericAddress, "ADDR"))
        ->capture_default_str();
    app.add_option("--port", options.port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--table", options.table, "Balance table file, read at start and again on SIGHUP")
        ->capture_default_str();
    app.add_option("--page", options.page,
                   "Also serve the files of this folder (the game's browser page, build-web/app/browser), "
                   "its index.html at /")
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and version print to stdout and succeed; every other parse error is a usage error.
        int code = app.exit(error, std::cout, std::cerr);
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}

}  // namespace server
