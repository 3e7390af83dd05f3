// A game killed by a fatal signal leaves a crash record in its state folder; the next start says so
// once, and only the last few records are kept.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/crash_record.h"
#include "tests/app/game_binary.h"
#include "tests/common/child_process.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;
using app_tests::GameBinary;

using testing_support::ReadFile;

// Kills a running game with a signal and follows its crash record through the next starts, then
// checks the clean-up of old records on files made by hand. The extension carries a record's
// state: ".new" until a start has taken it, ".txt" afterwards, and Records lists the files of one
// state. RunAndKill has to come before Start, which plays a short run on the same folder and
// returns its log.
std::vector<fs::path> Records(const fs::path& dir, const std::string& extension) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("crash-", 0) == 0 && entry.path().extension() == extension)
            found.push_back(entry.path());
    return found;
}

class CrashRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("landmarks-crash-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Args(const char* seconds) const {
        // These are arguments for env: the assignment comes first, then the program and its flags.
        // In a build with AddressSanitizer, a leak report at exit would change the exit status
        // that the tests compare, so leak checking is off.
        return {"ASAN_OPTIONS=detect_leaks=0", GameBinary(), "--headless", "--run-seconds", seconds,
                "--data-dir", dir_.string()};
    }
    // Runs the game until its gameplay is up, then kills it with SIGSEGV from outside.
    int RunAndKill() {
        // 600 seconds is far longer than the wait below, so the game is still running when the
        // signal is sent.
        tests::ChildProcess game("/usr/bin/env", Args("600"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadFile(dir_ / "landmarks.log").find("Gameplay is initialized") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The signal is sent even if the wait ran out. The record then lacks the "Gameplay is
        // initialized" line, and the test fails on that.
        game.Signal(SIGSEGV);
        // A game that has not ended within 30 seconds gives -1, which can't equal the expected
        // status.
        return game.WaitForExit(std::chrono::seconds(30)).value_or(-1);
    }
    std::string Start() {
        const auto r = tests::ChildProcess::Run("/usr/bin/env", Args("0.5"), std::chrono::seconds(60));
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadFile(dir_ / "landmarks.log");
    }

    fs::path dir_;
};

TEST_F(CrashRecordTest, AKilledGameLeavesARecordThatTheNextStartAnnouncesOnce) {
    // A death by signal is reported as 128 plus its number, as shells do it: SIGSEGV is 11 on
    // Linux, so 139.
    EXPECT_EQ(RunAndKill(), 128 + SIGSEGV) << "the game still ends by the signal";
    const auto fresh = Records(dir_, ".new");
    ASSERT_EQ(fresh.size(), 1u);
    const std::string record = ReadFile(fresh[0]);
    EXPECT_NE(record.find("SIGSEGV"), std::string::npos) << record;
    EXPECT_NE(record.find("Landmarks " LANDMARKS_VERSION), std::string::npos) << record;
    EXPECT_NE(record.find("Backtrace:\n"), std::string::npos) << record;
    EXPECT_NE(record.find("Gameplay is initialized"), std::string::npos) << "the last log lines:\n" << record;

    const std::string next = Start();
    EXPECT_NE(next.find("The game closed unexpectedly last time"), std::string::npos) << next;
    EXPECT_TRUE(Records(dir_, ".new").empty());
    EXPECT_EQ(Records(dir_, ".txt").size(), 1u) << "the record is kept";
    EXPECT_NE(next.find("Crash notice: the player was told"), std::string::npos) << "a message over the game:\n" << next;

    // Each run has a log file of its own, so the notice from the second start can't show up in
    // this one.
    const std::string third = Start();
    EXPECT_EQ(third.find("closed unexpectedly"), std::string::npos) << "said once";
}

TEST_F(CrashRecordTest, OnlyTheLastFewRecordsAreKept) {
    // Records as earlier crashes left them, the oldest first by their time.
    for (int i = 0; i < engine::CrashRecord::recordsKept + 3; ++i)
        std::ofstream(dir_ / ("crash-17000000" + std::to_string(10 + i) + "-1.txt")) << i;
    // With this one there are recordsKept + 4 records, so four have to go. The number in its name
    // is higher than those of the older records, which makes it the newest.
    std::ofstream(dir_ / "crash-1800000000-7.new") << "newest";
    // Its name lacks the hyphen after "crash", so it neither counts as a record nor may be deleted
    // as one.
    std::ofstream(dir_ / "crash.txt") << "not a record";
    const auto taken = engine::CrashRecord::TakeNew(dir_);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].filename(), "crash-1800000000-7.txt");
    const auto kept = Records(dir_, ".txt");
    EXPECT_EQ(kept.size(), static_cast<size_t>(engine::CrashRecord::recordsKept));
    EXPECT_TRUE(fs::exists(dir_ / "crash-1800000000-7.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "crash-1700000010-1.txt")) << "the oldest went";
    EXPECT_TRUE(fs::exists(dir_ / "crash.txt"));
    // The first call renamed the only ".new" file, so a second call has nothing left to take.
    EXPECT_TRUE(engine::CrashRecord::TakeNew(dir_).empty());
}

}  // namespace
