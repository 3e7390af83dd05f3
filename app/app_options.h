#pragma once
// Command line of the game: one table of flags (app_options.cpp), each with its value's name, its help
// line and the code that checks and stores the value, read as every program of ours reads its flags
// (cli/command_line.h). A new flag is one more row in that table.

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/log.h"

namespace app {

struct AppOptions {
    std::string dataDir;  // --data-dir as given; empty: the XDG folders (see app_folders.h)
    bool headless = false;
    std::optional<double> runSeconds;
    double frameTime = 1.0 / 60.0;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    bool logLevelGiven = false;  // --log-level: its lines reach standard error too, not only the file
    std::optional<std::string> language;
    std::optional<std::string> balanceUrl;
    std::optional<std::string> timeHost;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // --window: this size, centred, instead of the remembered size and place
    bool fullscreen = false;
    std::optional<int> maxFps;  // --max-fps: this run's frame cap instead of the stored setting
    std::optional<std::string> screenshot;
    std::string ads = "local";  // advert back end: none, local or fail
    double adSeconds = 5;       // length of a local advert
    std::string store = "local";     // store back end: none or local (the test store with its confirm window)
    std::string storeInit = "ok";    // how the test store starts: ok, fail or late
    double storeLateSeconds = 3;     // how late a late start comes
    // Steps added to the current building once the gameplay scene is up (a developer's shortcut).
    std::optional<int> devAddSteps;
    bool dev = false;  // --dev: the menu has the developer body too
    bool analytics = true;      // --analytics off: nothing is written to the local analytics file
    bool notifications = true;  // --notifications off: no reminder is scheduled, the desktop is not asked
    bool skipTutorial = false;  // --skip-tutorial: every tutorial scenario stored as finished
    std::optional<std::string> script;  // timed input to play (see app/script_line.h)
    std::optional<std::string> exportSave;  // --export-save: write every slot to this file and quit
    std::optional<std::string> importSave;  // --import-save: replace the saves by this file's and quit
};

inline constexpr const char* ProgramName = "landmarks";

// Parses argv. Returns the exit status to end with at once (0 after --help / --version, printed on out;
// 2 for a bad flag, value or combination, with "landmarks: " and the reason printed on err), or nothing
// to go on and run the game.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options);
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
