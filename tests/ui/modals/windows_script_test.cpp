// docs/windows-flow.script played by the game itself, headless: thirty taps, the first piece bought,
// the income boost claimed for free and then for the local advert, and a wheel spin whose prize is
// claimed. What was saved shows each result exactly once.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/child_process.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number of the shipped balance table: column `column` of the first row whose first cells are `keys`.
double ShippedBalance(const std::vector<std::string>& keys, size_t column) {
    std::istringstream table(Read(std::filesystem::path(LANDMARKS_SOURCE_DIR) / "content" / "balance.tsv"));
    bool inBlock = keys.size() < 2;
    for (std::string line; std::getline(table, line);) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() >= 2 && cells[0] == "building") inBlock = keys.size() >= 2 && cells[1] == keys[0];
        if (inBlock && !cells.empty() && cells[0] == keys.back() && cells.size() > column) return std::stod(cells[column]);
    }
    return 0;
}

// The first landmark's start bonus as the shipped table makes it: the first N - 1 step prices of the
// element that is cheapest at its first step, for N = its startBonusElementsCount.
double ShippedStartBonus() {
    std::istringstream table(Read(std::filesystem::path(LANDMARKS_SOURCE_DIR) / "content" / "balance.tsv"));
    bool inBlock = false;
    int count = 0;
    double base = 0, rate = 1, delta = 0;
    bool found = false;
    for (std::string line; std::getline(table, line);) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.empty() || cells[0].empty()) {
            inBlock = false;
            continue;
        }
        if (cells[0] == "building") inBlock = cells.size() > 1 && cells[1] == "EiffelTower";
        if (!inBlock || cells[0] == "building" || cells[0] == "moneySoftIncrement") continue;
        if (cells[0] == "startBonusElementsCount") {
            count = std::stoi(cells[1]);
        } else if (cells.size() > 3 && (!found || std::stod(cells[1]) < base)) {
            base = std::stod(cells[1]), rate = std::stod(cells[2]), delta = std::stod(cells[3]);
            found = true;
        }
    }
    double sum = 0;
    for (int i = 0; i + 1 < count; ++i) sum += base * std::pow(rate, i) + delta * i;
    return sum;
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
    // The first landmark's start bonus, then 30 taps of its first tap reward from the starting money:
    // taps 10-14 and 25-29 paid double.
    const double start = ShippedBalance({"moneySoftInitial"}, 1);
    const double tap = ShippedBalance({"EiffelTower", "moneySoftIncrement"}, 4);
    ASSERT_GT(start, 0);
    ASSERT_GT(tap, 0);
    EXPECT_NE(run.err.find("BonusNewBuildingModal: "), std::string::npos) << run.err;
    const double bonus = ShippedStartBonus();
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

    // The piece earns its profit a second from its purchase on, doubled by the income boost: under a
    // hundred seconds of it here.
    const double profit = ShippedBalance({"EiffelTower", "Stone"}, 4);
    ASSERT_GT(profit, 0);
    const double soft = global["money"][0].get<double>();
    const double withoutIncome = start + bonus + 40 * tap - price;
    EXPECT_GE(soft, withoutIncome - 0.01);
    // A time machine won pays half an hour of that income (doubled while the boost runs): never 0.
    const double timeMachine = timeMachineUses ? profit * 1800 : 0;
    EXPECT_GE(soft, withoutIncome + timeMachine - 0.01);
    EXPECT_LE(soft, withoutIncome + 2 * timeMachine + 100 * profit);
}

}  // namespace
