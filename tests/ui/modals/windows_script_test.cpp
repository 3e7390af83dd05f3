// docs/windows-flow.script played by the game itself, headless: thirty taps, the first piece bought,
// the income boost claimed for free and then for the local advert, and a wheel spin whose prize is
// claimed. What was saved shows each result exactly once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/child_process.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowsScript, EachResultReachesTheProgressOnce) {
    const char* dir = std::getenv("LANDMARKS_BINARY_DIR");
    const std::string game = std::string(dir && *dir ? dir : LANDMARKS_BINARY_DIR) + "/app/landmarks";
    const auto data = std::filesystem::temp_directory_path() / ("landmarks-windows-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string script = std::string(LANDMARKS_SOURCE_DIR) + "/docs/windows-flow.script";
    auto run = tests::ChildProcess::Run(game,
                                        {"--headless", "--log-level", "info", "--skip-tutorial", "--data-dir", data.string(), "--ads", "local", "--ad-seconds", "1",
                                         "--script", script, "--run-seconds", "40"},
                                        std::chrono::seconds(120));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Rewarded watched to the end"), std::string::npos) << run.err;

    auto global = nlohmann::json::parse(Read(data / "global.slot"));
    auto settings = nlohmann::json::parse(Read(data / "settings.json"));
    std::filesystem::remove_all(data);
    // The first landmark's start bonus, then 30 taps of 1 from 1000: taps 10-14 and 25-29 paid double.
    const std::string paid = "BonusNewBuildingModal: ";
    const size_t at = run.err.find(paid);
    ASSERT_NE(at, std::string::npos) << run.err;
    const double bonus = std::stod(run.err.substr(at + paid.size()));
    EXPECT_GT(bonus, 0);
    // One piece bought, for the price the buy button logged.
    const std::string bought = "1 steps placed for ";
    const size_t boughtAt = run.err.find(bought);
    ASSERT_NE(boughtAt, std::string::npos) << run.err;
    const double price = std::stod(run.err.substr(boughtAt + bought.size()));
    EXPECT_GT(price, 0);

    int incomeBoosts = 0;
    for (const auto& boost : global["temporalBoosts"]) incomeBoosts += boost["name"] == "IncomeRate";
    const int incomeUses = settings.value("BoostsController_IncomeRate_UsageCount", 0);
    const int timeMachineUses = settings.value("BoostsController_TimeMachine_UsageCount", 0);
    const int gemUses = settings.value("BoostsController_MoneyHard_UsageCount", 0);
    // The free claim and the advert, and the wheel's one prize, whichever it was.
    EXPECT_EQ(incomeUses - 2 + timeMachineUses + gemUses, 1);
    EXPECT_EQ(incomeBoosts, incomeUses);
    EXPECT_EQ(settings.value("BoostsController_Roulette_UsageCount", 0), 1);
    EXPECT_EQ(global["money"][1].get<double>(), 10 + 5 * gemUses);

    // The log shows the bonus rounded to whole coins; a tap more or less is a whole coin. The piece
    // earns 0.25 a second from its purchase on, doubled by the income boost: under 25 coins here.
    const double soft = global["money"][0].get<double>();
    const double withoutIncome = 1000 + bonus + 40 - price;
    EXPECT_GE(soft, withoutIncome - 0.5);
    // A time machine won pays half an hour of that income (doubled while the boost runs): never 0.
    const double timeMachine = timeMachineUses ? 0.25 * 1800 : 0;
    EXPECT_GE(soft, withoutIncome + timeMachine - 0.5);
    EXPECT_LE(soft, withoutIncome + 2 * timeMachine + 25.5);
}

}  // namespace
