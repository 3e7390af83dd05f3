// --script: timed input played into the game headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/child_process.h"

namespace {

// Plays small input scripts into the headless game and checks the exit status and the error text:
// 0 for a script played through, 2 for one refused or stopped. The binary comes from the
// environment variable when it is set and not empty, otherwise from the path compiled in. Most
// tests hand their text to the fixture's Run, while the last one starts the game itself, because
// it needs special files and a data folder that no earlier run has made.
std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() : dir_(std::filesystem::temp_directory_path() / ("landmarks-script-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScriptTest() override { std::filesystem::remove_all(dir_); }

    // The temporary stream closes at the end of its statement, so the script is complete on disk
    // before the game starts.
    tests::ChildProcess::Result Run(const std::string& script) {
        const auto file = dir_ / "input.script";
        std::ofstream(file) << script;
        return tests::ChildProcess::Run(GameBinary(),
                                        {"--headless", "--run-seconds", "2", "--data-dir", (dir_ / "data").string(), "--script",
                                         file.string()},
                                        std::chrono::seconds(60));
    }

    std::filesystem::path dir_;
};

TEST_F(ScriptTest, EveryKindOfLinePlaysAndTheRunEndsNormally) {
    // The actions do not overlap: the hold ends at 0.5, the drag runs from 0.6 to 0.9, and the
    // last key at 1.1 falls within the two-second run.
    auto r = Run("# a comment\n\nat 0.2 tap 100 100\nat 0.3 hold 270 300 for 0.2\nat 0.6 drag 100 200 to 100 600 in 0.3\n"
                 "at 1 wheel -2\nat 1.1 key Escape\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ScriptTest, AScreenshotWithoutAWindowStopsTheRunWithStatusTwoNamingItsLine) {
    auto r = Run("at 0.2 tap 100 100\nat 0.5 screenshot never.png\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: no window to take the screenshot never.png in"), std::string::npos) << r.err;
}

TEST_F(ScriptTest, ALineThatCannotBeReadStopsBeforeTheRunWithStatusTwo) {
    // Each script opens with a valid line, so the reported number has to be that of the bad one.
    for (const char* bad : {"at 1 tap 100 100\nat soon tap 1 2\n", "at 1 tap 100 100\nat 1 jump\n",
                            "at 1 tap 100 100\nat 1 drag 1 2 to 3\n"}) {
        auto r = Run(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    }
}

TEST_F(ScriptTest, APathThatIsNotThereWhenItsTimeComesStopsTheRunWithStatusTwo) {
    auto r = Run("at 0.1 tap 10 10\nat 0.5 tap /UI/Menu/Buy\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2: no UI object at /UI/Menu/Buy"), std::string::npos) << r.err;
}

// Only a regular file of a sane size is played; anything else ends the run at once with status 2, without
// waiting for a writer or reading without end.
TEST_F(ScriptTest, AnythingButASmallRegularFileIsRefusedAtOnceWithStatusTwo) {
    const std::filesystem::path fifo = dir_ / "input.fifo";
    // With no writer, an ordinary open of this pipe for reading would block until the timeout.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::filesystem::path large = dir_ / "large.script";
    {
        std::ofstream out(large);
        const std::string line = "at 1 tap 100 100\n";
        // Each line is 17 bytes, so the loop stops after 61681 lines at 1048577 bytes, one over
        // the limit.
        for (size_t written = 0; written <= (size_t{1} << 20); written += line.size()) out << line;
    }
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {dir_.string(), "not a regular file"},
        {fifo.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {large.string(), "larger than 1048576 bytes"},
        {(dir_ / "missing.script").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto r = tests::ChildProcess::Run(GameBinary(),
                                          {"--headless", "--run-seconds", "2", "--data-dir", (dir_ / "data").string(),
                                           "--script", c.file},
                                          std::chrono::seconds(20));
        EXPECT_EQ(r.status, 2);
        // Searching backwards from position 0 can match only at the very start, so nothing may be
        // printed before this message.
        EXPECT_EQ(r.err.rfind("landmarks: --script " + c.file + ": cannot read it: " + c.reason, 0), 0u) << r.err;
        // The test never creates this folder, so finding it would mean that a run got as far as
        // making it.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "data")) << "refused before the game started";
    }
}

}  // namespace
