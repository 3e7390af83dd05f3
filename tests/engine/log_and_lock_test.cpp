// The log falls back to standard error when the data folder cannot take it, and a second copy of the
// game on the same data folder is refused while the first runs (and allowed once it ended or crashed).

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>
#include <vector>
#include <string>

#include "engine/data_folder_lock.h"
#include "engine/log.h"
#include "tests/common/child_process.h"

namespace {

std::filesystem::path FreshFolder() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() / ("landmarks-lock-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

TEST(LogFallback, AFileThatCannotBeWrittenSendsTheLinesToStandardErrorAndSaysSoOnce) {
    auto sink = std::make_shared<engine::FileSink>("/nonexistent-folder/landmarks.log");
    EXPECT_TRUE(sink->HasFailed());
    testing::internal::CaptureStderr();
    sink->Write(engine::LogLevel::Warning, "first line");
    sink->Write(engine::LogLevel::Info, "second line");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warning] first line\n"), std::string::npos) << err;
    EXPECT_NE(err.find("[info] second line\n"), std::string::npos) << err;

    // With a standard-error sink of its own the log is not printed twice.
    {
        engine::StderrSink stderrSink;
        testing::internal::CaptureStderr();
        sink->Write(engine::LogLevel::Info, "third line");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    // A full disk: the notice comes once, at the first line that cannot be written.
    testing::internal::CaptureStderr();
    {
        engine::FileSink full("/dev/full");
        EXPECT_FALSE(full.HasFailed());
        for (int i = 0; i < 3; ++i) full.Write(engine::LogLevel::Info, "line " + std::to_string(i));
        EXPECT_TRUE(full.HasFailed());
    }
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Log: cannot write /dev/full"), std::string::npos) << err;
    EXPECT_EQ(err.find("Log: cannot write", err.find("Log: cannot write") + 1), std::string::npos) << "once: " << err;
    EXPECT_NE(err.find("[info] line 2"), std::string::npos) << err;
}

TEST(DataFolderLock, OneHolderAtATime) {
    auto dir = FreshFolder();
    engine::DataFolderLock first, second;
    std::string error;
    bool heldByOther = false;
    ASSERT_TRUE(first.Acquire(dir.string(), &error, &heldByOther)) << error;
    EXPECT_FALSE(second.Acquire(dir.string(), &error, &heldByOther));
    EXPECT_TRUE(heldByOther);
    EXPECT_NE(error.find("another copy of the game is using the data folder"), std::string::npos) << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.string(), &error, &heldByOther)) << error;
    std::filesystem::remove_all(dir);
}

std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

TEST(DataFolderLock, ASecondGameOnTheSameFolderIsRefusedUntilTheFirstEndsOrCrashes) {
    auto dir = FreshFolder();
    // Without --run-seconds a headless game runs until it is stopped.
    const std::vector<std::string> args = {"--headless", "--data-dir", dir.string()};
    tests::ChildProcess first(GameBinary(), args);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir / engine::DataFolderLock::fileName) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    auto second = tests::ChildProcess::Run(GameBinary(), args, std::chrono::seconds(10));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("another copy of the game is already running with the data folder " + dir.string()),
              std::string::npos)
        << second.err;

    first.Signal(SIGKILL);  // a crash: the system lets go of the lock
    first.WaitForExit(std::chrono::seconds(5));
    auto third = tests::ChildProcess::Run(GameBinary(), {"--headless", "--data-dir", dir.string(), "--run-seconds", "0.5"},
                                          std::chrono::seconds(20));
    EXPECT_EQ(third.status, 0) << third.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
