// The shipped hold script played by the game itself, headless: holding the first element's buy button
// with money enough buys steps, builds them and saves them, and what was paid is exactly the price of
// the steps placed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "data/balance.h"
#include "data/elements.h"
#include "data/progress.h"
#include "tests/common/child_process.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/read_file.h"

namespace {

namespace fs = std::filesystem;

std::string GameBinary() {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    return std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
}

using testing_support::ReadFile;

class HoldScriptTest : public testing_support::EngineTest {
protected:
    HoldScriptTest() : dir_(fs::temp_directory_path() / ("landmarks-menu-hold-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~HoldScriptTest() override { fs::remove_all(dir_); }

    tests::ChildProcess::Result Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--skip-tutorial", "--data-dir", (dir_ / "data").string()});
        return tests::ChildProcess::Run(GameBinary(), args, std::chrono::seconds(240));
    }

    fs::path dir_;
};

TEST_F(HoldScriptTest, HoldingTheFirstBuyButtonBuysBuildsAndSavesWhatWasPaidFor) {
    // A first run makes the new game; then the player is given plenty of money, and the landmark's start
    // bonus, which that short run closed before offering, counts as collected (its window would cover
    // the row).
    auto first = Run({"--run-seconds", "3"});
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path global = dir_ / "data" / "global.slot";
    nlohmann::json slot = nlohmann::json::parse(ReadFile(global));
    slot["money"][0] = 1e9;
    slot["newBuildingBonuses"] = nlohmann::json::array();
    std::ofstream(global) << slot.dump();

    auto run = Run({"--run-seconds", "26", "--script", std::string(LANDMARKS_SOURCE_DIR) + "/docs/menu-hold.script"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string log = ReadFile(dir_ / "data" / "landmarks.log");
    std::smatch hold;
    ASSERT_TRUE(std::regex_search(log, hold, std::regex(R"(\[Stone\] hold ended: (\d+) steps placed for ([-+.0-9eE]+) soft)")))
        << "the hold did not buy anything:\n" << log;
    const int placed = std::stoi(hold[1]);
    const double paid = std::stod(hold[2]);

    int saved = -1;
    const nlohmann::json building = nlohmann::json::parse(ReadFile(dir_ / "data" / "EiffelTower.slot"));
    for (const auto& entry : building["_elements"])
        if (entry["e"] == "Stone") saved = entry["d"]["step"].get<int>();
    EXPECT_GT(placed, 10);
    EXPECT_EQ(saved, placed) << "every placed step is saved, and only those";

    // The price of those steps, from the same shipped balance table.
    content::RegisterContent(*engine);
    ASSERT_TRUE(driver.RunUntil([] { return Common::InitFramework::IsInitialized(Data::Progress::Instance()); }, 600));
    // As in the game, where the landmark is the first one owned.
    Data::Balance::Instance()->UpdateMultipliers(std::vector<std::string>{"EiffelTower"});
    const Data::Element* stone = (*Data::Elements::Instance())["Stone"];
    const double prices = (*Data::Balance::Instance())["EiffelTower"][stone].GetPrice(0, placed);
    EXPECT_NEAR(paid, prices, prices * 1e-9);
}

TEST_F(HoldScriptTest, TwentySeparateHoldsByUiPathEachPlaceSteps) {
    auto first = Run({"--run-seconds", "3"});
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path global = dir_ / "data" / "global.slot";
    nlohmann::json slot = nlohmann::json::parse(ReadFile(global));
    slot["money"][0] = 1e12;
    slot["newBuildingBonuses"] = nlohmann::json::array();  // the start bonus taken: no window over the panel
    std::ofstream(global) << slot.dump();

    // The panel opened with its preset button, then the same buy button held twenty times.
    std::ostringstream script;
    script << "at 3.5 tap /UI/Menu/PresetToggle\nat 4 tap /UI/Menu/PresetToggle\n";
    for (int i = 0; i < 20; ++i) script << "at " << 5 + i * 1.5 << " hold /UI/Menu/Bodies/Elements/Viewport/Content/Steel/Actions/BuySoft for 1\n";
    script << "at 36 quit\n";
    const fs::path file = dir_ / "holds.script";
    std::ofstream(file) << script.str();
    auto run = Run({"--run-seconds", "37", "--script", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string log = ReadFile(dir_ / "data" / "landmarks.log");
    const std::regex ended(R"(\[Steel\] hold ended: (\d+) steps placed)");
    std::vector<int> placed;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), ended); it != std::sregex_iterator(); ++it)
        placed.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(placed.size(), 20u) << log;
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_GE(placed[i], 5) << "hold " << i + 1;
}

}  // namespace
