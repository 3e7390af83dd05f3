#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <charconv>

#include "engine/system_language.h"

namespace app {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/landmarks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/landmarks";
    return ".landmarks";
}

namespace {

bool ParseDimension(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 64 && value <= 8192;
}

bool ParseWindowSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    return x != std::string_view::npos && ParseDimension(text.substr(0, x), width) &&
           ParseDimension(text.substr(x + 1), height);
}

}  // namespace

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Landmarks: build famous landmarks piece by piece."};
    cli.set_version_flag("--version", std::string("landmarks ") + LANDMARKS_VERSION);
    std::string dataDir, logLevel = "info", window, language;
    cli.add_option("--data-dir", dataDir, "Folder for saves, settings and the log (default: " + DefaultDataDir() + ")");
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as the machine allows");
    cli.add_option("--run-seconds", options.runSeconds, "Run this many seconds of game time, then quit")
        ->check(CLI::PositiveNumber);
    cli.add_option("--frame-time", options.frameTime, "Seconds per frame of a headless run (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--log-level", logLevel, "Lowest level logged: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--language", language, "Language of the texts, overriding the system (e.g. English, Russian)");
    cli.add_option("--balance-url", options.balanceUrl, "Address of the balance table; switches downloading on");
    cli.add_option("--time-host", options.timeHost, "Address of the time endpoint host (http or https)");
    cli.add_option("--window", window, "Window size WxH (default 540x960)");
    cli.add_option("--screenshot", options.screenshot, "Save a PNG of the window when the run ends");
    cli.add_option("--script", options.script, "Play timed input from FILE (taps, holds, drags, wheel, keys, screenshots)");
    cli.add_option("--ads", options.ads, "Adverts: none (never any), local (watchable cards, default) or fail (never available)")
        ->check(CLI::IsMember({"none", "local", "fail"}));
    cli.add_option("--ad-seconds", options.adSeconds, "Length of a local advert in seconds (default 5)")
        ->check(CLI::Range(0.5, 600.0));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }
    options.dataDir = dataDir.empty() ? DefaultDataDir() : dataDir;
    engine::ParseLogLevel(logLevel, options.logLevel);
    if (!language.empty()) {
        engine::SystemLanguage parsed;
        if (!engine::ParseLanguageName(language, parsed)) {
            std::cerr << "--language: unknown language '" << language << "'\n";
            return 2;
        }
        options.language = language;
    }
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
        std::cerr << "--window: expected WxH between 64x64 and 8192x8192, e.g. 540x960, got '" << window << "'\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
