#pragma once
// Command-line flags of landmarks-server.

#include <iosfwd>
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

// Reads the flags into options, as every program of ours reads them (cli/command_line.h). Returns an
// exit code when the program should end at once (0 after --help or --version, printed on out; 2 after a
// bad flag or value, said in one line on err).
std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options);
std::optional<int> ParseServerOptions(int argc, char** argv, ServerOptions& options, std::ostream& out,
                                      std::ostream& err);

}  // namespace server
