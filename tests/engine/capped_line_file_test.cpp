/*
 * Appends lines to a log file with a size cap and reads back what is left on disk. The bare name
 * is the file being written, and ".1", ".2" and so on are older ones, the higher the number the
 * older. The count given to the constructor includes the file being written. Every test works in a
 * temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/capped_line_file.h"
#include "engine/log.h"
#include "tests/common/temp_dir.h"

namespace {

using testing_support::TempDir;

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CappedLineFile, RotatesBeforeALineWouldPassTheCapAndKeepsThatManyFiles) {
    TempDir dir;
    const auto path = dir.Path() / "analytics.jsonl";
    engine::CappedLineFile file(path, 100, 3);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(file.Append("line " + std::to_string(i) + " 0123456789"));  // 19 or 20 bytes

    std::vector<std::string> all;
    // Oldest file first, so the joined lines come out in the order they were written.
    for (const char* suffix : {".2", ".1", ""}) {
        const auto part = dir.Path() / ("analytics.jsonl" + std::string(suffix));
        ASSERT_TRUE(std::filesystem::exists(part)) << part;
        EXPECT_LE(std::filesystem::file_size(part), 100u);
        for (const std::string& line : LinesOf(part)) all.push_back(line);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "analytics.jsonl.3"));
    // The newest lines, whole and in order, across the files.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), "line 39 0123456789");
    // substr(5) skips "line " and stoi stops at the following space, which leaves the line's
    // number. Steps of exactly one mean that no line was lost or doubled at a rotation.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(std::stoi(all[i].substr(5)), std::stoi(all[i - 1].substr(5)) + 1);
}

TEST(CappedLineFile, GoesOnFromTheSizeOfAFileAnEarlierRunLeft) {
    TempDir dir;
    const auto path = dir.Path() / "a.jsonl";
    {
        engine::CappedLineFile file(path, 50, 2);
        ASSERT_TRUE(file.Append(std::string(30, 'x')));
    }
    // The file already holds 30 characters and a line end, so 30 more would pass 50. Counting from
    // 0 instead would put both lines into one file.
    engine::CappedLineFile file(path, 50, 2);
    ASSERT_TRUE(file.Append(std::string(30, 'y')));
    EXPECT_EQ(LinesOf(dir.Path() / "a.jsonl.1"), std::vector<std::string>{std::string(30, 'x')});
    EXPECT_EQ(LinesOf(path), std::vector<std::string>{std::string(30, 'y')});
}

TEST(CappedLineFile, ALineLongerThanTheCapIsKeptWholeInAFileOfItsOwn) {
    TempDir dir;
    const auto path = dir.Path() / "a.jsonl";
    engine::CappedLineFile file(path, 10, 2);
    ASSERT_TRUE(file.Append("short"));
    // No rotation can make 25 characters fit a cap of 10. The line still moves "short" out of the
    // way first, then goes in uncut.
    ASSERT_TRUE(file.Append(std::string(25, 'z')));
    EXPECT_EQ(LinesOf(dir.Path() / "a.jsonl.1"), std::vector<std::string>{"short"});
    EXPECT_EQ(LinesOf(path), std::vector<std::string>{std::string(25, 'z')});
}

TEST(CappedLineFile, AFolderThatCannotBeWrittenIsReportedOnceAndNothingElseFails) {
    TempDir dir;
    engine::ScopedLogCapture log;
    engine::CappedLineFile file(dir.Path() / "missing" / "a.jsonl", 100, 2);
    // Every failed call returns false, but just the first is logged, so a lasting fault does not
    // flood the log.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(file.Append("lost"));
    EXPECT_EQ(log->Count("Cannot write"), 1u);
    std::filesystem::create_directories(dir.Path() / "missing");
    // The same object tries again on each call, so it recovers once the folder exists. The lines
    // refused before are not kept for later.
    EXPECT_TRUE(file.Append("kept"));
    EXPECT_EQ(log->Count("works again"), 1u);
    EXPECT_EQ(LinesOf(dir.Path() / "missing" / "a.jsonl"), std::vector<std::string>{"kept"});
}

}  // namespace
