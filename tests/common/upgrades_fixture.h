#pragma once
// A small world for upgrades: EiffelTower with Stone, Glass and Steel (3 levels each; Glass is the
// cheapest first level), a tap increment of 12 levels doubling from 1, and a bank of 12 levels from
// 3600 s growing by 1800 s, paid in full offline. LeaningTower and BigBen are in the catalogue only. Nothing is built and no money is held until a test says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/common/temp_dir.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/ui/button.h"

namespace UpgradesTesting {

inline constexpr int elementLevels = 3;
inline constexpr int globalLevels = 12;

class UpgradesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void StartEngine();
    void StopEngine();
    // Quits like a player closing the game, then starts a new engine on the same data folder.
    void Restart();

    Data::Progress* Progress() { return Data::Progress::Instance(); }
    const Data::Element* Element(const std::string& name) const;
    double Soft() { return Progress()->GetMoney(Common::Currency::Soft); }
    void SetSoft(double amount) { Progress()->SetMoney(Common::Currency::Soft, amount); }
    void Build(const std::string& element, int steps);
    // A player's tap on a button: down and up at its centre, through the engine's input.
    void Tap(engine::ui::Button* button);

    testing_support::TempDir folder{"landmarks-upgrades"};  // outlives every engine of the test
    std::filesystem::path dir = folder.Path();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace UpgradesTesting
