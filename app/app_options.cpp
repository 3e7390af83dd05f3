#include "app/app_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "engine/system_language.h"
#include "engine/url.h"

namespace app {
namespace {

// Checks a flag's value and stores it; returns what was expected when the value does not do.
using ApplyValue = std::function<std::string(std::string_view value, AppOptions& options)>;
// For a flag without a value.
using ApplySwitch = std::function<void(AppOptions& options)>;

struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    ApplyValue apply;
    ApplySwitch set;
};

bool ParseNumber(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto inRange = [](int v) { return v >= 64 && v <= 8192; };
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && inRange(width) &&
           inRange(height);
}

std::string CheckAddress(std::string_view value, std::optional<std::string>& into) {
    engine::Url url;
    std::string reason;
    if (!engine::Url::Parse(value, url, &reason)) return "an http:// or https:// address (" + reason + ")";
    into = std::string(value);
    return {};
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string OnOrOff(std::string_view value, bool& into) {
    const std::string word = Lower(value);
    if (word != "on" && word != "off") return "on or off";
    into = word == "on";
    return {};
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--data-dir", "DIR", "keep saves, settings and the log together in DIR instead of the XDG folders",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "a folder";
             o.dataDir = std::string(v);
             return {};
         }},
        {"--headless", "", "run without a window, frames as fast as the machine allows", {},
         [](AppOptions& o) { o.headless = true; }},
        {"--run-seconds", "SECONDS", "quit after this many seconds (game time headless, real time in a window)",
         [](std::string_view v, AppOptions& o) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s <= 0) return "a number of seconds greater than 0";
             o.runSeconds = s;
             return {};
         }},
        {"--frame-time", "SECONDS", "seconds per frame of a headless run, 0.0001 to 1 (default 1/60)",
         [](std::string_view v, AppOptions& o) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s < 0.0001 || s > 1) return "a number of seconds from 0.0001 to 1";
             o.frameTime = s;
             return {};
         }},
        {"--log-level", "LEVEL", "lowest level logged: info, warning or error (any case)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (!engine::ParseLogLevel(Lower(v), o.logLevel)) return "info, warning or error";
             return {};
         }},
        {"--language", "NAME", "language of the texts instead of the system's (English, Russian, ...)",
         [](std::string_view v, AppOptions& o) -> std::string {
             engine::SystemLanguage parsed;
             if (!engine::ParseLanguageName(v, parsed)) return "a language name such as English or Russian";
             o.language = std::string(v);
             return {};
         }},
        {"--balance-url", "URL", "download the balance table from this http(s) address",
         [](std::string_view v, AppOptions& o) { return CheckAddress(v, o.balanceUrl); }},
        {"--time-host", "URL", "http(s) address of the time endpoint's host (default none: the device clock, checked by the boot clock)",
         [](std::string_view v, AppOptions& o) { return CheckAddress(v, o.timeHost); }},
        {"--window", "WxH", "window of this size, centred, instead of the remembered size and place (540x960)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (!ParseWindowSize(v, o.windowWidth, o.windowHeight))
                 return "WxH with each side from 64 to 8192, e.g. 540x960";
             o.windowGiven = true;
             return {};
         }},
        {"--fullscreen", "", "start full screen (F11 or Alt+Enter toggles it)", {},
         [](AppOptions& o) { o.fullscreen = true; }},
        {"--max-fps", "N", "frame cap of a window, 10 to 1000 (default: the stored setting, else 60)",
         [](std::string_view v, AppOptions& o) -> std::string {
             int n = 0;
             if (!ParseInt(v, n) || n < 10 || n > 1000) return "a whole number of frames per second from 10 to 1000";
             o.maxFps = n;
             return {};
         }},
        {"--screenshot", "FILE", "save a PNG of the window when the run ends (not with --headless)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "a file name";
             o.screenshot = std::string(v);
             return {};
         }},
        {"--ads", "KIND", "adverts: none (never any), local (cards a player watches, default) or fail (never available)",
         [](std::string_view v, AppOptions& o) -> std::string {
             const std::string kind = Lower(v);
             if (kind != "none" && kind != "local" && kind != "fail") return "none, local or fail";
             o.ads = kind;
             return {};
         }},
        {"--ad-seconds", "SECONDS", "length of a local advert, 0.5 to 600 (default 5)",
         [](std::string_view v, AppOptions& o) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s < 0.5 || s > 600) return "a number of seconds from 0.5 to 600";
             o.adSeconds = s;
             return {};
         }},
        {"--store", "KIND", "purchases: none (always unavailable) or local (a test store whose window confirms or fails them, default)",
         [](std::string_view v, AppOptions& o) -> std::string {
             const std::string kind = Lower(v);
             if (kind != "none" && kind != "local") return "none or local";
             o.store = kind;
             return {};
         }},
        {"--store-init", "HOW", "how the test store starts: ok (default), fail (never ready) or late (ready after --store-late-seconds)",
         [](std::string_view v, AppOptions& o) -> std::string {
             const std::string how = Lower(v);
             if (how != "ok" && how != "fail" && how != "late") return "ok, fail or late";
             o.storeInit = how;
             return {};
         }},
        {"--store-late-seconds", "SECONDS", "delay of a late test store start, 0 to 600 (default 3)",
         [](std::string_view v, AppOptions& o) -> std::string {
             double s = 0;
             if (!ParseNumber(v, s) || s < 0 || s > 600) return "a number of seconds from 0 to 600";
             o.storeLateSeconds = s;
             return {};
         }},
        {"--dev-add-steps", "N", "developer: add N steps to the current building once it is shown, 0 to 1000000",
         [](std::string_view v, AppOptions& o) -> std::string {
             int n = 0;
             if (!ParseInt(v, n) || n < 0 || n > 1000000) return "a whole number of steps from 0 to 1000000";
             o.devAddSteps = n;
             return {};
         }},
        {"--analytics", "on|off", "on (default): analytics events go to analytics.jsonl beside the log; off: nothing is written",
         [](std::string_view v, AppOptions& o) { return OnOrOff(v, o.analytics); }},
        {"--notifications", "on|off", "on (default): leaving the game schedules the bank reminder on the desktop; off: none",
         [](std::string_view v, AppOptions& o) { return OnOrOff(v, o.notifications); }},
        {"--dev", "", "developer: add the developer body to the menu (money, steps, buildings, advert cooldowns)", {},
         [](AppOptions& o) { o.dev = true; }},
        {"--export-save", "FILE", "write every save into FILE (one file to keep or move to another machine) and quit",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "a file name";
             o.exportSave = std::string(v);
             return {};
         }},
        {"--import-save", "FILE", "replace the saves by those of FILE, checked whole first, the old ones kept in backups/, and quit",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "a file name";
             o.importSave = std::string(v);
             return {};
         }},
        {"--script", "FILE", "play timed input from FILE: taps, holds, drags, wheel, keys, screenshots (see the README)",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty()) return "a file name";
             o.script = std::string(v);
             return {};
         }},
    };
    return flags;
}

void PrintHelp(std::ostream& out) {
    out << "Landmarks: build famous landmarks piece by piece.\n\nUsage: " << ProgramName << " [FLAG...]\n\n";
    auto row = [&out](std::string left, std::string_view help) {
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        out << "  " << left << help << "\n";
    };
    for (const Flag& flag : Flags())
        row(std::string(flag.name) + (flag.valueName.empty() ? "" : " " + std::string(flag.valueName)), flag.help);
    row("-h, --help", "show this help and quit");
    row("--version", "show the version and quit");
}

const Flag* FindFlag(std::string_view name) {
    for (const Flag& flag : Flags())
        if (flag.name == name) return &flag;
    return nullptr;
}

// Combinations that cannot work, found once every flag has been read.
std::string CheckCombination(const AppOptions& options) {
    if (options.headless && options.screenshot) return "--screenshot needs a window; drop --headless to take one";
    if (options.headless && options.fullscreen) return "--fullscreen needs a window; drop --headless";
    if (options.exportSave && options.importSave) return "--export-save and --import-save cannot be combined; run one, then the other";
    return {};
}

}  // namespace

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options) {
    return ParseAppOptions(argc, argv, options, std::cout, std::cerr);
}

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options, std::ostream& out, std::ostream& err) {
    auto fail = [&err](const std::string& message) {
        err << ProgramName << ": " << message << "\n";
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            PrintHelp(out);
            return 0;
        }
        if (arg == "--version") {
            out << ProgramName << " " << LANDMARKS_VERSION << "\n";
            return 0;
        }
        std::optional<std::string_view> inlineValue;  // --flag=value
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = FindFlag(arg);
        if (!flag) return fail("unknown flag '" + std::string(arg) + "' (see " + ProgramName + " --help)");
        if (flag->valueName.empty()) {
            if (inlineValue) return fail(std::string(arg) + " takes no value");
            flag->set(options);
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return fail(std::string(arg) + ": expected " + std::string(flag->valueName) + " after it");
        }
        if (std::string expected = flag->apply(value, options); !expected.empty())
            return fail(std::string(arg) + ": expected " + expected + ", got '" + std::string(value) + "'");
    }
    if (std::string problem = CheckCombination(options); !problem.empty()) return fail(problem);
    return std::nullopt;
}

}  // namespace app
