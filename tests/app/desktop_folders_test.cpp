// Where the game keeps its files on a desktop: saves, settings and the log each in their XDG folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/app/game_binary.h"
#include "tests/common/server_process.h"
#include "tests/common/child_process.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;

using app_tests::GameBinary;

// Runs the game through env(1), so that the variables are set for it alone: `env` is a list of
// NAME=value, and -u NAME unsets one.
tests::ChildProcess::Result RunWithEnvironment(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    // The order matters to env: its options and assignments come first, the first other word is
    // the program, and whatever follows goes to that program.
    std::vector<std::string> all = env;
    all.push_back(GameBinary());
    all.insert(all.end(), args.begin(), args.end());
    return tests::ChildProcess::Run("/usr/bin/env", all, std::chrono::seconds(60));
}

using testing_support::ReadFile;

// Gives each test a root folder with an empty home in it, and runs the game with that home as
// HOME. The default folders then lie inside root_, so the tests can look for them there, TearDown
// removes them, and the files of the user who runs the tests stay out of it.
class DesktopFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("landmarks-folders-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
    }
    void TearDown() override { fs::remove_all(root_); }

    // A headless run long enough for the first save.
    tests::ChildProcess::Result Run(std::vector<std::string> env, std::vector<std::string> args = {}) {
        // Goes in front of the test's own variables, because env takes -u only before the
        // assignments. An XDG variable that the test passes is first unset here and then set by
        // the later assignment; one it does not pass stays unset, whatever the surrounding shell
        // has.
        env.insert(env.begin(), {"-u", "XDG_DATA_HOME", "-u", "XDG_CONFIG_HOME", "-u", "XDG_STATE_HOME",
                                 "HOME=" + (root_ / "home").string()});
        for (const char* a : {"--headless", "--log-level", "info", "--run-seconds", "3"}) args.emplace_back(a);
        return RunWithEnvironment(env, args);
    }

    fs::path root_;
};

TEST_F(DesktopFolders, SavesSettingsAndLogGoToTheirXdgFolders) {
    auto r = Run({"XDG_DATA_HOME=" + (root_ / "data").string(), "XDG_CONFIG_HOME=" + (root_ / "config").string(),
                  "XDG_STATE_HOME=" + (root_ / "state").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(root_ / "data/landmarks/global.slot"));
    // Only the folder is asked for, not a settings.json in it.
    EXPECT_TRUE(fs::is_directory(root_ / "config/landmarks"));
    EXPECT_TRUE(fs::exists(root_ / "state/landmarks/landmarks.log"));
    EXPECT_FALSE(fs::exists(root_ / "data/landmarks/settings.json"));
    EXPECT_FALSE(fs::exists(root_ / "data/landmarks/landmarks.log"));
    // With all three variables set, nothing may fall back to the defaults below home.
    EXPECT_FALSE(fs::exists(root_ / "home/.local"));
}

TEST_F(DesktopFolders, UnsetOrRelativeXdgValuesMeanTheHomeDefaults) {
    // Three ways to have no usable value: the data folder is relative, the state folder is empty,
    // and the config folder stays unset by Run. Each must lead to its default below home.
    auto r = Run({"XDG_DATA_HOME=relative/data", "XDG_STATE_HOME="});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(root_ / "home/.local/share/landmarks/global.slot"));
    EXPECT_TRUE(fs::is_directory(root_ / "home/.config/landmarks"));
    EXPECT_TRUE(fs::exists(root_ / "home/.local/state/landmarks/landmarks.log"));
    // A relative value that was used after all would have made this folder below the working
    // folder.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DesktopFolders, DataDirKeepsEverythingInOneFolder) {
    const fs::path one = root_ / "one";
    // The config variable is set as a counter-check: --data-dir has to win over it, so that folder
    // must not even be created.
    auto r = Run({"XDG_CONFIG_HOME=" + (root_ / "config").string()}, {"--data-dir", one.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* file : {"global.slot", "landmarks.log"})
        EXPECT_TRUE(fs::exists(one / file)) << file;
    EXPECT_FALSE(fs::exists(root_ / "config"));
    EXPECT_FALSE(fs::exists(root_ / "home/.local"));
}

TEST_F(DesktopFolders, SettingsBesideTheSavesMoveToTheSettingsFolder) {
    fs::create_directories(root_ / "home/.local/share/landmarks");
    // Run leaves the XDG variables unset, so this is the default data folder, where the saves go.
    // The key and its value must turn up in the config folder, which shows that the file was moved
    // and not replaced by a new one.
    std::ofstream(root_ / "home/.local/share/landmarks/settings.json") << R"({"PlayerChoice": 7})";
    auto r = Run({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(root_ / "home/.local/share/landmarks/settings.json"));
    EXPECT_NE(ReadFile(root_ / "home/.config/landmarks/settings.json").find("\"PlayerChoice\": 7"), std::string::npos)
        << ReadFile(root_ / "home/.config/landmarks/settings.json");
}

TEST_F(DesktopFolders, LogLinesCarryATimeStampAndTheLastRunsAreKept) {
    const fs::path dir = root_ / "logs";
    // Six runs on one folder: the last one writes landmarks.log, the four before it are kept as .1
    // to .4, and the first would be .5, which must be gone.
    for (int run = 0; run < 6; ++run) {
        auto r = RunWithEnvironment({}, {"--headless", "--log-level", "info", "--run-seconds", "0.1", "--data-dir", dir.string()});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    EXPECT_TRUE(fs::exists(dir / "landmarks.log"));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(dir / ("landmarks.log." + std::to_string(n)))) << n;
    EXPECT_FALSE(fs::exists(dir / "landmarks.log.5"));

    const std::string log = ReadFile(dir / "landmarks.log");
    // A UTC time with milliseconds, the level in brackets, then some text. The whole line has to
    // match, so a message with a line break in it would fail at its second line.
    const std::regex line(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z \[(info|warning|error)\] .+$)");
    std::istringstream lines(log);
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) EXPECT_TRUE(std::regex_match(text, line)) << text;
    EXPECT_GT(count, 5);
    // The first and the last hit are at the same place as long as the text does not occur twice; a
    // run appended to an older log would set them apart.
    EXPECT_EQ(log.find(" starting, saves in "), log.rfind(" starting, saves in ")) << "one run per file";
}

// With its time host up (without one, the failed time sync is worth its warning).
TEST_F(DesktopFolders, AFirstRunLogsNoFailures) {
    // Declared before the run and alive until the test ends, so the game can reach its time host
    // for the whole run.
    tests::ServerProcess server{tests::ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR),
                                {"--table", std::string(LANDMARKS_SOURCE_DIR) + "/content/balance.tsv"}};
    auto r = Run({}, {"--time-host", server.BaseUrl()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("[warning]"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    // Also catches a failure that is logged at the info level, which the two checks above would
    // let through.
    EXPECT_EQ(r.err.find("cannot"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Progress: no global.slot yet"), std::string::npos) << r.err;
}

}  // namespace
