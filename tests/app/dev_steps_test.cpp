// The game binary with --dev-add-steps: the steps land in the first landmark's slot once, and a later
// run shows exactly them.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/child_process.h"

namespace {

// Runs the game three times on one data folder and compares the steps saved in the landmark's slot
// with those its content file offers. The runs build on each other: the first adds 300, the second
// adds none and must show the same 300, and the third asks for more than there is room for. The
// LANDMARKS_BINARY_DIR environment variable, if set and not empty, takes the place of the
// compiled-in folder.
std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

// Adds up the step numbers of the saved elements. A missing or broken file, or a slot without
// "_elements", gives 0, so the caller's comparison fails with a number instead of an exception.
int SlotSteps(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json slot = nlohmann::json::parse(text.str(), nullptr, false);
    int steps = 0;
    if (slot.is_object() && slot.contains("_elements"))
        for (const auto& e : slot["_elements"]) steps += e["d"].value("step", 0);
    return steps;
}

int CatalogueSteps(const std::string& building) {
    std::ifstream in(std::string(LANDMARKS_SOURCE_DIR) + "/content/buildings/" + building + ".json");
    std::stringstream text;
    text << in.rdbuf();
    int steps = 0;
    // Unlike SlotSteps, this throws on a missing or broken file, so the test stops there and does
    // not compare against a total of 0.
    const nlohmann::json file = nlohmann::json::parse(text.str());
    for (const auto& e : file["elements"]) steps += e["count"].get<int>();
    return steps;
}

TEST(DevAddSteps, LandInTheFirstLandmarkOnceAndReplayExactly) {
    const auto dir = std::filesystem::temp_directory_path() / ("landmarks-dev-steps-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The landmark must have room for more than 300 steps; otherwise the first run would be cut
    // short and the exact counts below would not hold.
    ASSERT_GT(CatalogueSteps("EiffelTower"), 300);
    auto first = tests::ChildProcess::Run(
        GameBinary(), {"--headless", "--log-level", "info", "--run-seconds", "5", "--data-dir", dir.string(), "--dev-add-steps", "300"},
        std::chrono::seconds(90));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Added 300 steps to EiffelTower"), std::string::npos) << first.err;
    EXPECT_EQ(SlotSteps(dir / "EiffelTower.slot"), 300);

    auto second = tests::ChildProcess::Run(GameBinary(), {"--headless", "--log-level", "info", "--run-seconds", "3", "--data-dir", dir.string()},
                                           std::chrono::seconds(90));
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.err.find("Building EiffelTower shows 300 of"), std::string::npos) << second.err;
    // 600 would mean that the saved 300 were added a second time.
    EXPECT_EQ(second.err.find("Building EiffelTower shows 600"), std::string::npos);
    EXPECT_EQ(SlotSteps(dir / "EiffelTower.slot"), 300);

    // More than the landmark takes: all of its steps, no more.
    auto all = tests::ChildProcess::Run(
        GameBinary(), {"--headless", "--log-level", "info", "--run-seconds", "3", "--data-dir", dir.string(), "--dev-add-steps", "100000"},
        std::chrono::seconds(90));
    ASSERT_EQ(all.status, 0) << all.err;
    // The slot already holds 300 steps, so the third run may add only the rest, however many it
    // was asked for.
    EXPECT_EQ(SlotSteps(dir / "EiffelTower.slot"), CatalogueSteps("EiffelTower"));
    std::filesystem::remove_all(dir);
}

}  // namespace
