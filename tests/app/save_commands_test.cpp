// --export-save and --import-save on the command line: a game carried from one data folder to another,
// and a damaged file that changes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using app_tests::GameBinary;

using testing_support::ReadFile;

// Runs the built game as a child process on two data folders inside one temporary directory, and
// judges each run by its exit status, its output and the files it leaves. The directory is emptied
// before and after the test. The steps depend on their order: both folders need a save first, and
// the refused import has to come before the accepted one, which creates the backups folder.
class SaveCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("landmarks-save-commands-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Going through env sets the sanitizer option for the child alone; inserting at the front
    // keeps the assignment ahead of the program and its arguments.
    tests::ChildProcess::Result Game(const fs::path& data, std::vector<std::string> args) {
        args.insert(args.begin(), {"ASAN_OPTIONS=detect_leaks=0", GameBinary(), "--data-dir", data.string()});
        return tests::ChildProcess::Run("/usr/bin/env", args, std::chrono::seconds(60));
    }

    fs::path dir_;
};

TEST_F(SaveCommands, AGameCarriedToAnotherFolderIsTheSameAndADamagedFileChangesNothing) {
    const fs::path home = dir_ / "home", other = dir_ / "other", archive = dir_ / "game.json";
    ASSERT_EQ(Game(home, {"--headless", "--run-seconds", "2"}).status, 0);
    ASSERT_EQ(Game(other, {"--headless", "--run-seconds", "1"}).status, 0);
    ASSERT_TRUE(fs::exists(home / "global.slot"));

    const auto exported = Game(home, {"--export-save", archive.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_NE(exported.out.find("Saves written to " + archive.string()), std::string::npos) << exported.out;

    fs::create_directories(dir_ / "bad");
    const fs::path damaged = dir_ / "bad" / "game.json";
    const std::string text = ReadFile(archive);
    // The export must be longer than 40 characters: for a shorter text the subtraction wraps and
    // substr returns it whole, undamaged.
    std::ofstream(damaged) << text.substr(0, text.size() - 40);
    const std::string before = ReadFile(other / "global.slot");
    const auto refused = Game(other, {"--import-save", damaged.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("nothing changed"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadFile(other / "global.slot"), before);
    EXPECT_FALSE(fs::exists(other / "backups"));

    const auto imported = Game(other, {"--import-save", archive.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Compared byte for byte, so a field that either command rewrote in the slot would fail here.
    EXPECT_EQ(ReadFile(other / "global.slot"), ReadFile(home / "global.slot"));
    EXPECT_TRUE(fs::exists(other / "backups")) << imported.out;

    // Status 2 sets a wrong combination of options apart from the 1 of a refused file.
    const auto both = Game(other, {"--export-save", archive.string(), "--import-save", archive.string()});
    EXPECT_EQ(both.status, 2) << "one or the other";
}

}  // namespace
