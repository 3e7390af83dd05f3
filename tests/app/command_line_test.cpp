// The game executable as a player or a script starts it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"

namespace {

using app_tests::GameBinary;

// Starts the game binary as a child process and judges it from outside: by exit status, by what it
// prints to stdout and stderr, and by the files in its data folder. The tests go through RunGame,
// which allows 60 seconds unless told otherwise. Those that let the game start also take a folder
// from FreshDir and remove it at their end. Where a test runs the game twice on one folder, the
// second run builds on the files of the first.
tests::ChildProcess::Result RunGame(const std::vector<std::string>& args, int seconds = 60) {
    return tests::ChildProcess::Run(GameBinary(), args, std::chrono::seconds(seconds));
}

// Gives a path that does not exist yet: leftovers are removed, but the folder is not created, so
// the game has to make it. The process id keeps test programs that run at the same time apart, and
// the name keeps the tests of one program apart.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("landmarks-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(CommandLine, HelpAndVersionGoToStdoutWithStatusZero) {
    auto help = RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    // The flags are looked for as plain text in stdout only, so help printed to stderr would fail
    // here. A new flag is checked only once it is added to this list.
    for (const char* flag : {"--data-dir", "--headless", "--log-level", "info", "--run-seconds", "--frame-time", "--log-level", "--language",
                             "--balance-url", "--time-host", "--window", "--fullscreen", "--max-fps", "--screenshot",
                             "--analytics", "--notifications"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    auto version = RunGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("landmarks"), std::string::npos);
}

// Every refusal names the program, the flag and what it expected, and ends with status 2 before any file
// is touched.
TEST(CommandLine, BadFlagsValuesAndCombinationsAreRefusedWithAReason) {
    // messagePart may be any piece of the message, since the check below searches stderr for it; a
    // case can leave out the wording it does not care about.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string messagePart;
    };
    // Some cases sit on less obvious edges. 1e400 is too large for a double, 0x20 would be 32 and
    // in range but is not accepted as a whole number, and 10x10 has the right form but sides below
    // 64. --screenshot with --headless is listed in both orders, because the refusal must not
    // depend on which flag comes first.
    const Case cases[] = {
        {{"--no-such-flag"}, 2, "landmarks: unknown flag '--no-such-flag'"},
        {{"--run-seconds", "soon"}, 2, "--run-seconds: expected a number of seconds greater than 0, got 'soon'"},
        {{"--run-seconds", "-1"}, 2, "--run-seconds: expected a number of seconds greater than 0"},
        {{"--run-seconds", "1e400"}, 2, "--run-seconds: expected a number"},
        {{"--run-seconds"}, 2, "--run-seconds: expected SECONDS after it"},
        {{"--log-level", "loud"}, 2, "--log-level: expected info, warning or error, got 'loud'"},
        {{"--frame-time", "0"}, 2, "--frame-time: expected a number of seconds from 0.0001 to 1"},
        {{"--language", "Klingon"}, 2, "--language: expected a language name"},
        {{"--window", "big"}, 2, "--window: expected WxH"},
        {{"--window", "10x10"}, 2, "--window: expected WxH with each side from 64 to 8192"},
        {{"--max-fps", "5"}, 2, "--max-fps: expected a whole number of frames per second from 10 to 1000"},
        {{"--time-host", "notaurl"}, 2, "--time-host: expected an http:// or https:// address"},
        {{"--balance-url", "ftp://x"}, 2, "--balance-url: expected an http:// or https:// address"},
        {{"--balance-url=http://exa mple/"}, 2, "--balance-url: expected an http:// or https:// address"},
        {{"--headless=yes"}, 2, "landmarks: --headless takes no value"},
        {{"--headless", "--screenshot", "shot.png"}, 2, "landmarks: --screenshot needs a window"},
        {{"--screenshot", "shot.png", "--headless"}, 2, "landmarks: --screenshot needs a window"},
        {{"--headless", "--fullscreen"}, 2, "landmarks: --fullscreen needs a window"},
        {{"--analytics", "no"}, 2, "--analytics: expected on or off, got 'no'"},
        {{"--notifications"}, 2, "--notifications: expected on|off after it"},
        {{"--language", "xx"}, 2, "--language: expected a language name or code such as English, Russian, en or ru, got 'xx'"},
        {{"--language", "C"}, 2, "--language: expected a language name or code"},
        {{"--max-fps", "0x20"}, 2, "--max-fps: expected a whole number of frames per second from 10 to 1000"},
        {{"--help=yes"}, 2, "landmarks: --help takes no value"},
        {{"--data-dir", "/tmp", "stray"}, 2, "landmarks: unexpected argument 'stray'"},
    };
    for (const Case& c : cases) {
        auto r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << c.args[0] << ": " << r.err;
        // The search is case-sensitive, so the lower-case "landmarks:" at the head of a refusal
        // does not match; the capital form with a version number belongs to a game that went on to
        // start.
        EXPECT_EQ(r.err.find("Landmarks 0"), std::string::npos) << c.args[0] << ": refused before starting";
    }
}

// Values that are fine in any spelling the help allows.
TEST(CommandLine, LevelsInAnyCaseAndValuesAfterAnEqualsSign) {
    auto dir = FreshDir("spellings");
    // Only the first element names its type. The loop deduces the type of the list from it, and
    // the bare braces after it are converted to that type, so the first one can't be shortened
    // like the others.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--log-level", "WARNING"}, {"--log-level=Error"}, {"--log-level", "Info"}}) {
        std::vector<std::string> all = args;
        // A second --log-level follows the one under test, so the log says nothing about the
        // spelling. The status does: a value that is not accepted ends the game with 2, even if a
        // later one would replace it.
        for (const char* a : {"--headless", "--log-level", "info", "--run-seconds", "0.2", "--data-dir"}) all.emplace_back(a);
        all.push_back(dir.string());
        auto r = RunGame(all);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    }
    // Here the equals sign is tried on a number and on an address. The address only has to be well
    // formed: the run needs no answer from a time host to end with 0.
    auto ok = RunGame({"--headless", "--run-seconds=0.2", "--time-host=http://127.0.0.1:1",
                       "--data-dir", dir.string()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    std::filesystem::remove_all(dir);
}

// A language by its name or its code, in any case; given twice, the last one counts.
TEST(CommandLine, LanguageByNameOrCode) {
    auto dir = FreshDir("language");
    // ru_RU.UTF-8 is the form that locale variables use; its territory and encoding are passed
    // over and "ru" decides.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--language", "ru"}, "Russian"},
        {{"--language=EN"}, "English"},
        {{"--language", "Russian"}, "Russian"},
        {{"--language", "ru_RU.UTF-8"}, "Russian"},
        {{"--language", "ru", "--language", "en"}, "English"},
    };
    for (const auto& [args, language] : cases) {
        std::vector<std::string> all = args;
        for (const char* a : {"--headless", "--log-level", "info", "--run-seconds", "0.1", "--data-dir"}) all.emplace_back(a);
        all.push_back(dir.string());
        auto r = RunGame(all);
        EXPECT_EQ(r.status, 0) << args.back() << ": " << r.err;
        EXPECT_NE(r.err.find("Language: " + language + ", as --language asks"), std::string::npos) << args.back();
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, FreshHeadlessRunStartsANewGameAndSavesIt) {
    auto dir = FreshDir("fresh");
    auto r = RunGame({"--headless", "--log-level", "info", "--run-seconds", "5", "--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = {"Waiting for Balance...", "Initializing Progress",
                                            "Initializing BoostsController", "Initializing SyncTime",
                                            "Initializing IncomeController", "Initializing UIController",
                                            "Initializing AdsWrapper", "Initializing ShopController",
                                            "Initializing NotificationsController", "Gameplay is initialized"};
    // Each search starts at the previous hit, so a step that is logged too early counts as
    // missing. If IncomeController came up before SyncTime, the search for it from SyncTime
    // onwards would find nothing.
    size_t at = 0;
    for (const auto& line : lines) {
        size_t found = r.err.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line;
        at = found;
    }
    std::ifstream file(dir / "global.slot");
    ASSERT_TRUE(file) << "global.slot was written";
    std::stringstream text;
    text << file.rdbuf();
    // Parsing without exceptions lets the assertion below print the text of a broken file instead
    // of ending the test with a bare parse error.
    auto global = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(global.is_discarded()) << text.str();
    // A file without a version reads as 0 here and fails the check, just like one that is too old.
    EXPECT_GE(global.value("version", 0), 2);
    ASSERT_TRUE(global["ownedBuildings"].is_array());
    ASSERT_EQ(global["ownedBuildings"].size(), 1u);
    EXPECT_EQ(global["ownedBuildings"][0]["name"], "EiffelTower");
    EXPECT_EQ(global["ownedBuildings"][0]["slotId"], 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "landmarks.log"));
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, LogLevelFiltersLines) {
    auto dir = FreshDir("quiet");
    // The level is given twice on purpose: the later "warning" has to replace "info", so not one
    // [info] line may reach stderr.
    auto r = RunGame({"--headless", "--log-level", "info", "--run-seconds", "1", "--log-level", "warning", "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("[info]"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, ASecondRunContinuesTheSavedGame) {
    auto dir = FreshDir("again");
    ASSERT_EQ(RunGame({"--headless", "--log-level", "info", "--run-seconds", "2", "--data-dir", dir.string()}).status, 0);
    // Reads the slot from disk anew at each call, so it gives the state that the latest run, or
    // the edit below, left behind.
    auto read = [&] {
        std::ifstream file(dir / "global.slot");
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    };
    nlohmann::json saved = read();
    ASSERT_FALSE(saved.is_discarded());
    // Money no new game would have, so the second run shows whether it read the save.
    saved["money"] = {4321.5, 77};
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before the second run opens it.
    std::ofstream(dir / "global.slot") << saved.dump();

    auto again = RunGame({"--headless", "--log-level", "info", "--run-seconds", "2", "--data-dir", dir.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("Loading scene EiffelTower..."), std::string::npos) << "back into the unfinished building";
    nlohmann::json reloaded = read();
    ASSERT_FALSE(reloaded.is_discarded());
    EXPECT_EQ(reloaded["ownedBuildings"], saved["ownedBuildings"]);
    // An exact comparison: the second run must neither earn nor spend anything in its two seconds,
    // nor round 4321.5 when it saves.
    EXPECT_EQ(reloaded["money"], saved["money"]);
    std::filesystem::remove_all(dir);
}
