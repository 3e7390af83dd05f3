#pragma once
// A small world for the economy: EiffelTower (100 Stone paying 2 a second each, 50 Glass paying 3),
// a bank of 3600 s at level 0 paid at half rate, a tap worth 1, and a handful of boosts. The device
// clock and the time endpoint follow the engine's time (Sim::TrustedClock), so a test moves either.
// Engines run on one data folder that outlives them, so a test can restart the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/common/temp_dir.h"
#include "data/progress.h"
#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "sim/trusted_clock.h"

namespace EconomyTesting {

inline constexpr double stoneProfit = 2, glassProfit = 3;
inline constexpr double bankTime = 3600, bankRate = 0.5;
// A binary fraction, so that sums of frame times are exact and 60 s of absence is exactly 60.
inline constexpr double frameTime = 0.125;

class EconomyFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine on the data folder with the world registered; nothing loaded yet.
    void StartEngine();
    void StopEngine();
    // Quits like a player closing the game, then starts a new engine.
    void Restart();
    // Loads the progress and initialises boosts, trusted time and income in the start-up's order.
    void StartGame();
    // StartGame, then EiffelTower owned with these steps built.
    void StartGameWith(int stones, int glass);
    // Frames until trusted time has answered (or a while passed).
    bool WaitForSync();
    void Run(double seconds) { driver->RunSeconds(seconds); }
    // The game goes to the background for `seconds` and comes back, as a phone does.
    void LeaveFor(double seconds);

    Data::Progress* Progress() { return Data::Progress::Instance(); }
    Gameplay::IncomeController* Income() { return Gameplay::IncomeController::Instance(); }
    Gameplay::BoostsController* Boosts() { return Gameplay::BoostsController::Instance(); }
    const Data::Boosts::Boost& Boost(const std::string& name);
    const Data::Element* Element(const std::string& name) const;
    double Soft() { return Progress()->GetMoney(Common::Currency::Soft); }
    // Income per second of the given steps, before boosts.
    static double SumOf(int stones, int glass) { return stones * stoneProfit + glass * glassProfit; }

    std::unique_ptr<Sim::TrustedClock> clock;
    testing_support::TempDir folder{"landmarks-economy"};  // outlives every engine of the test
    std::filesystem::path dir = folder.Path();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
    // Every offline-income report, in order.
    std::vector<Gameplay::IncomeController::OfflineIncomeInfo> reports;
};

}  // namespace EconomyTesting
