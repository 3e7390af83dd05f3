/*
 * Feeds runs of equal and single log lines through a folding sink and checks what arrives at the
 * capture sink behind it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

using engine::LogLevel;

TEST(FoldingSink, ARunOfTheSameLineIsWrittenOnceThenWithItsCount) {
    auto inner = std::make_shared<engine::CaptureSink>();
    {
        engine::FoldingSink folding(inner);
        for (int i = 0; i < 4; ++i) folding.Write(LogLevel::Info, "cooldown");
        folding.Write(LogLevel::Warning, "cooldown");  // another level is another line
        folding.Write(LogLevel::Info, "once");
        folding.Write(LogLevel::Info, "at the end");
        folding.Write(LogLevel::Info, "at the end");
    }  // the program ends: the last run's count is not lost
    // The count line comes when a run breaks, or when the sink is destroyed, and a single line
    // such as "once" gets none.
    EXPECT_EQ(inner->Texts(), (std::vector<std::string>{"cooldown", "cooldown (4 times in a row)", "cooldown", "once",
                                                        "at the end", "at the end (2 times in a row)"}));
    // The count carries the level of its own run, not of the Warning that broke it.
    EXPECT_EQ(inner->Lines()[1].level, LogLevel::Info);
    EXPECT_EQ(inner->Lines()[2].level, LogLevel::Warning);
}

}  // namespace
