#pragma once
// Command-line flags of landmarks-server.

#include <optional>
#include <string>

#include "default_table.h"

namespace server {

struct ServerOptions {
    std::string bind = "127.0.0.1";  // loopback unless told otherwise
    int port = 8080;                 // 0 lets the system pick a free port
    std::string table = DefaultTable();
    std::string page;  // a folder whose files are served too (the game's browser page); empty: none
};

// Reads the flags into options. Returns an exit code when the program should end at once
// (0 after --help or --version, 2 after a bad flag or value, with the message already printed).
std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options);

}  // namespace server
