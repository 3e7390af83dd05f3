/*
 * Reads the game's command line into AppOptions. Flags builds a table whose rows hold a reference
 * to the caller's options, and ParseAppOptions hands that table to cli::Parse. The value readers
 * above the table share one contract: an empty string means the value was accepted and stored,
 * while other text says what was expected and leaves the target as it was. CheckCombination comes
 * last, because it compares flags that may stand in any order.
 */
#include "app/app_options.h"

#include <cstdio>
#include <initializer_list>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "engine/system_language.h"
#include "engine/url.h"

namespace app {
namespace {

// Splits at the first lower-case x, so "540x960" gives 540 and 960. Width and height are written
// only when both sides pass the range check, so a half-good value such as "800x10" changes
// neither.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    long long w = 0, h = 0;
    if (!cli::ReadWholeNumberIn(text.substr(0, x), 64, 8192, w) || !cli::ReadWholeNumberIn(text.substr(x + 1), 64, 8192, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The URL is parsed only to check it; what is stored is the text as given. On a refusal the
// parser's own reason goes into the answer in brackets.
std::string CheckAddress(std::string_view value, std::optional<std::string>& into) {
    engine::Url url;
    std::string reason;
    if (!engine::Url::Parse(value, url, &reason)) return "an http:// or https:// address (" + reason + ")";
    into = std::string(value);
    return {};
}

// Case does not matter, so "OFF" stores false; other words such as "true" or "1" are refused.
std::string OnOrOff(std::string_view value, bool& into) {
    const std::string word = cli::Lower(value);
    if (word != "on" && word != "off") return "on or off";
    into = word == "on";
    return {};
}

// A word out of a few, in any case.
std::string OneOf(std::string_view value, std::initializer_list<std::string_view> words, std::string& into) {
    // Only the value is lowered, so the words in the list must be lower case themselves. The
    // lower-case form is what gets stored, which lets later code compare it exactly.
    const std::string word = cli::Lower(value);
    std::string expected;
    for (std::string_view w : words) {
        if (word == w) {
            into = word;
            return {};
        }
        // Builds the refusal text along the way: nothing before the first word, " or " before the
        // last, a comma before those between. The words none, local and fail give "none, local or
        // fail".
        expected += (expected.empty() ? "" : w == *(words.end() - 1) ? " or " : ", ") + std::string(w);
    }
    return expected;
}

// Both ends are allowed: with 0.5 to 600, the values 0.5 and 600 pass and 0.4 is refused, leaving
// the default in place.
std::string Seconds(std::string_view value, double min, double max, double& into) {
    double s = 0;
    if (!cli::ReadNumber(value, s) || s < min || s > max) {
        char range[96];
        // %g drops trailing zeros, so the limits read "from 0.5 to 600".
        std::snprintf(range, sizeof range, "a number of seconds from %g to %g", min, max);
        return range;
    }
    into = s;
    return {};
}

// A language by its name (English, Russian) or its code (en, ru, also a locale such as ru_RU.UTF-8);
// kept as its name.
std::string Language(std::string_view value, std::optional<std::string>& into) {
    engine::SystemLanguage language = engine::SystemLanguage::Unknown;
    const std::string lower = cli::Lower(value);
    // A language name is tried first, then a locale. "C" and "POSIX" are standard locales that
    // name no language, so they are kept from the locale reader.
    if (!engine::ParseLanguageName(value, language) && lower != "c" && lower != "posix")
        language = engine::LanguageFromLocale(value);
    if (language == engine::SystemLanguage::Unknown) return "a language name or code such as English, Russian, en or ru";
    // A code and a full locale of one language end as the same name, which ConfigureServices turns
    // back into the enum.
    into = engine::LanguageName(language);
    return {};
}

// The rows write through a reference to o, so o must outlive the returned table. Limits and
// defaults are spelled out by hand in the help lines: changing a range here, or a default in
// app_options.h, means changing the help text with it.
std::vector<cli::Flag> Flags(AppOptions& o) {
    using cli::Switch;
    using cli::Valued;
    return {
        Valued("--data-dir", "DIR", "keep saves, settings and the log together in DIR instead of the XDG folders",
               [&o](std::string_view v) -> std::string {
                   // An empty dataDir stands for the XDG folders, so an empty value must not pass
                   // as a choice of folder.
                   if (v.empty()) return "a folder";
                   o.dataDir = std::string(v);
                   return {};
               }),
        Switch("--headless", "run without a window, frames as fast as the machine allows", [&o] { o.headless = true; }),
        Valued("--run-seconds", "SECONDS", "quit after this many seconds (game time headless, real time in a window)",
               [&o](std::string_view v) -> std::string {
                   double s = 0;
                   // The lower limit itself is refused here, which Seconds cannot express because
                   // it lets both ends through.
                   if (!cli::ReadNumber(v, s) || s <= 0) return "a number of seconds greater than 0";
                   o.runSeconds = s;
                   return {};
               }),
        Valued("--frame-time", "SECONDS", "seconds per frame of a headless run, 0.0001 to 1 (default 1/60)",
               [&o](std::string_view v) { return Seconds(v, 0.0001, 1, o.frameTime); }),
        Valued("--log-level", "LEVEL", "lowest level logged: info, warning or error (any case); standard error shows "
                                      "info lines only when this is given or it is a terminal",
               [&o](std::string_view v) -> std::string {
                   // Lowered first, so "WARNING" is read as "warning".
                   if (!engine::ParseLogLevel(cli::Lower(v), o.logLevel)) return "info, warning or error";
                   // Tells an explicit "info" from the default level, which is Info as well.
                   o.logLevelGiven = true;
                   return {};
               }),
        Valued("--language", "NAME", "language of the texts instead of the system's: a name or a code (English, en, "
                                     "Russian, ru)",
               [&o](std::string_view v) { return Language(v, o.language); }),
        Valued("--balance-url", "URL", "download the balance table from this http(s) address",
               [&o](std::string_view v) { return CheckAddress(v, o.balanceUrl); }),
        Valued("--time-host", "URL", "http(s) address of the time endpoint's host (default none: the device clock, "
                                     "checked by the boot clock)",
               [&o](std::string_view v) { return CheckAddress(v, o.timeHost); }),
        Valued("--window", "WxH", "window of this size, centred, instead of the remembered size and place (540x960); headless, "
                                "the screen's size",
               [&o](std::string_view v) -> std::string {
                   if (!ParseWindowSize(v, o.windowWidth, o.windowHeight))
                       return "WxH with each side from 64 to 8192, e.g. 540x960";
                   // An explicit 540x960 equals the default numbers, so only this mark shows that
                   // the player asked for it.
                   o.windowGiven = true;
                   return {};
               }),
        Switch("--fullscreen", "start full screen (F11 or Alt+Enter toggles it)", [&o] { o.fullscreen = true; }),
        Valued("--max-fps", "N", "frame cap of a window, 10 to 1000 (default: the stored setting, else 60)",
               [&o](std::string_view v) -> std::string {
                   long long n = 0;
                   if (!cli::ReadWholeNumberIn(v, 10, 1000, n)) return "a whole number of frames per second from 10 to 1000";
                   // The check above keeps n between 10 and 1000, so the cast to int loses
                   // nothing.
                   o.maxFps = static_cast<int>(n);
                   return {};
               }),
        Valued("--screenshot", "FILE", "save a PNG of the window when the run ends (not with --headless)",
               [&o](std::string_view v) -> std::string {
                   // An optional holding an empty name would still count as given, so an empty
                   // name is refused; the export, import and script rows do the same.
                   if (v.empty()) return "a file name";
                   o.screenshot = std::string(v);
                   return {};
               }),
        Valued("--ads", "KIND", "adverts: none (never any), local (cards a player watches, default) or fail (never "
                                "available)",
               [&o](std::string_view v) { return OneOf(v, {"none", "local", "fail"}, o.ads); }),
        Valued("--ad-seconds", "SECONDS", "length of a local advert, 0.5 to 600 (default 5)",
               [&o](std::string_view v) { return Seconds(v, 0.5, 600, o.adSeconds); }),
        Valued("--store", "KIND", "purchases: none (always unavailable) or local (a test store whose window confirms "
                                  "or fails them, default)",
               [&o](std::string_view v) { return OneOf(v, {"none", "local"}, o.store); }),
        Valued("--store-init", "HOW", "how the test store starts: ok (default), fail (never ready) or late (ready "
                                      "after --store-late-seconds)",
               [&o](std::string_view v) { return OneOf(v, {"ok", "fail", "late"}, o.storeInit); }),
        Valued("--store-late-seconds", "SECONDS", "delay of a late test store start, 0 to 600 (default 3)",
               [&o](std::string_view v) { return Seconds(v, 0, 600, o.storeLateSeconds); }),
        Valued("--dev-add-steps", "N", "developer: add N steps to the current building once it is shown, 0 to 1000000",
               [&o](std::string_view v) -> std::string {
                   long long n = 0;
                   // 0 is accepted and still counts as given, since devAddSteps is then set.
                   if (!cli::ReadWholeNumberIn(v, 0, 1000000, n)) return "a whole number of steps from 0 to 1000000";
                   o.devAddSteps = static_cast<int>(n);
                   return {};
               }),
        Valued("--analytics", "on|off", "on (default): analytics events go to analytics.jsonl beside the log; off: "
                                        "nothing is written",
               [&o](std::string_view v) { return OnOrOff(v, o.analytics); }),
        Valued("--notifications", "on|off", "on (default): leaving the game schedules the bank reminder on the "
                                            "desktop; off: none",
               [&o](std::string_view v) { return OnOrOff(v, o.notifications); }),
        Switch("--skip-tutorial", "start as a player who has been through the tutorial (no hints, every button shown)",
               [&o] { o.skipTutorial = true; }),
        Switch("--dev", "developer: add the developer body to the menu (money, steps, buildings, advert cooldowns)",
               [&o] { o.dev = true; }),
        Valued("--export-save", "FILE", "write every save into FILE (one file to keep or move to another machine) "
                                        "and quit",
               [&o](std::string_view v) -> std::string {
                   if (v.empty()) return "a file name";
                   o.exportSave = std::string(v);
                   return {};
               }),
        Valued("--import-save", "FILE", "replace the saves by those of FILE, checked whole first, the old ones kept "
                                        "in backups/, and quit",
               [&o](std::string_view v) -> std::string {
                   if (v.empty()) return "a file name";
                   o.importSave = std::string(v);
                   return {};
               }),
        Valued("--script", "FILE", "play timed input from FILE: taps, holds, drags, wheel, keys, screenshots (see the "
                                   "README)",
               [&o](std::string_view v) -> std::string {
                   if (v.empty()) return "a file name";
                   o.script = std::string(v);
                   return {};
               }),
    };
}

// Combinations that cannot work, found once every flag has been read.
std::string CheckCombination(const AppOptions& options) {
    // The first clash found is the one reported. The file options are tested for being set, not
    // for their text.
    if (options.headless && options.screenshot) return "--screenshot needs a window; drop --headless to take one";
    if (options.headless && options.fullscreen) return "--fullscreen needs a window; drop --headless";
    if (options.exportSave && options.importSave)
        return "--export-save and --import-save cannot be combined; run one, then the other";
    return {};
}

}  // namespace

// Ties the output to the process's own streams; the other overload lets a caller collect it
// elsewhere.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options) {
    return ParseAppOptions(argc, argv, options, std::cout, std::cerr);
}

// Options may already be partly changed when a status comes back, since the rows store values one
// by one. A caller that carries on regardless has to reset them first, as the browser page does.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options, std::ostream& out, std::ostream& err) {
    const cli::Program program{ProgramName, LANDMARKS_VERSION, "Landmarks: build famous landmarks piece by piece.",
                               Flags(options), {}};
    // Help and version requests also end here, so clashes are looked for only when parsing lets
    // the game go on.
    if (std::optional<int> status = cli::Parse(program, argc, argv, out, err)) return status;
    if (std::string problem = CheckCombination(options); !problem.empty()) return cli::Refuse(program, problem, err);
    return std::nullopt;
}

}  // namespace app
