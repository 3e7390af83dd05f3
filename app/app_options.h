#pragma once
// Command line of the game.

#include <optional>
#include <string>

#include "engine/log.h"

namespace app {

struct AppOptions {
    std::string dataDir;  // resolved: --data-dir, else $XDG_DATA_HOME/landmarks, else ~/.local/share/landmarks
    bool headless = false;
    std::optional<double> runSeconds;
    double frameTime = 1.0 / 60.0;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    std::optional<std::string> language;
    std::optional<std::string> balanceUrl;
    std::optional<std::string> timeHost;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;  // timed input to play (see app/script_line.h)
    std::string ads = "local";  // advert back end: none, local or fail
    double adSeconds = 5;       // length of a local advert
};

// Parses argv. Returns the exit status to end with at once (0 after --help / --version, 2 for a bad flag
// or value, with the message printed), or nothing to go on and run the game.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);

std::string DefaultDataDir();

}  // namespace app
