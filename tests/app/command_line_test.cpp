// The game executable as a player or a script starts it.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/child_process.h"

namespace {

std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

tests::ChildProcess::Result RunGame(const std::vector<std::string>& args, int seconds = 60) {
    return tests::ChildProcess::Run(GameBinary(), args, std::chrono::seconds(seconds));
}

std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("landmarks-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(CommandLine, HelpAndVersionGoToStdoutWithStatusZero) {
    auto help = RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--data-dir", "--headless", "--run-seconds", "--frame-time", "--log-level", "--language",
                             "--balance-url", "--time-host"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
    auto version = RunGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find("landmarks"), std::string::npos);
}

TEST(CommandLine, BadFlagsAndValuesExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-flag"},          {"--run-seconds", "soon"},   {"--run-seconds", "-1"}, {"--log-level", "loud"},
        {"--frame-time", "0"},       {"--language", "Klingon"},   {"--window", "big"},
    };
    for (const auto& args : cases) {
        auto r = RunGame(args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0] << ": says what is wrong";
    }
}

TEST(CommandLine, FreshHeadlessRunStartsANewGameAndSavesIt) {
    auto dir = FreshDir("fresh");
    auto r = RunGame({"--headless", "--run-seconds", "5", "--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = {"Waiting for Balance...", "Initializing Progress",
                                            "Initializing BoostsController", "Initializing SyncTime",
                                            "Initializing IncomeController", "Initializing UIController",
                                            "Initializing AdsWrapper", "Initializing ShopController",
                                            "Initializing NotificationsController", "Gameplay is initialized"};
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
    auto global = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(global.is_discarded()) << text.str();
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
    auto r = RunGame({"--headless", "--run-seconds", "1", "--log-level", "warning", "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("[info]"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, ASecondRunContinuesTheSavedGame) {
    auto dir = FreshDir("again");
    ASSERT_EQ(RunGame({"--headless", "--run-seconds", "2", "--data-dir", dir.string()}).status, 0);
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
    std::ofstream(dir / "global.slot") << saved.dump();

    auto again = RunGame({"--headless", "--run-seconds", "2", "--data-dir", dir.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("Loading scene EiffelTower..."), std::string::npos) << "back into the unfinished building";
    nlohmann::json reloaded = read();
    ASSERT_FALSE(reloaded.is_discarded());
    EXPECT_EQ(reloaded["ownedBuildings"], saved["ownedBuildings"]);
    EXPECT_EQ(reloaded["money"], saved["money"]);
    std::filesystem::remove_all(dir);
}
