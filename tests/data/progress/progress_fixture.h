#pragma once
// A small world for the progress: four elements, three buildings (EiffelTower, LeaningTower,
// GreatPyramid, in catalogue order) and a balance with 500 soft and 7 hard money to start with. The
// trusted time is a clock the test sets. Engines run on one data folder that outlives them, so a test
// can restart the game on the files the last run left.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tests/common/temp_dir.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"

namespace ProgressTesting {

using Json = nlohmann::ordered_json;

// Soft-money increment of EiffelTower grows 8-fold over its levels, so LeaningTower, owned after it,
// is scaled by 8.
inline constexpr double eiffelGrowth = 8;
inline constexpr double leaningStonePrice = 20;  // at step 0, before scaling

// The balance table of the small world.
const char* BalanceTable();

// Registers the elements, buildings and balance of the small world, and the progress. With a URL the
// balance downloads its table from there (and is ready once the answer came); otherwise it is ready as
// soon as it is loaded.
void RegisterWorld(engine::Engine& engine, const std::string& balanceUrl = {});

class ProgressFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new engine on the data folder, with the world registered and nothing loaded yet.
    void StartEngine();
    // Shuts the engine down (as the app does when it ends).
    void StopEngine();
    // StopEngine, then StartEngine.
    void Restart();
    // Loads the progress (and with it the world); the balance is ready at once, so it is initialised.
    Data::Progress* Progress();

    const Data::Element* Element(std::string_view name) const;
    bool HasFile(std::string_view name) const;
    std::optional<std::string> ReadFile(std::string_view name) const;
    // The file as JSON; null when it is missing or not JSON.
    Json ReadJson(std::string_view name) const;
    void WriteFile(std::string_view name, std::string_view text) const;
    // Steps the engine for that many seconds of game time.
    void Run(double seconds) { driver->RunSeconds(seconds); }

    double now = 1'700'000'000.25;  // trusted time of the test's clock
    std::string balanceUrl;          // for the engines started from now on
    bool backgroundWrites = false;   // the engines started from now on save on the writer's thread
    testing_support::TempDir folder{"landmarks-progress"};  // outlives every engine of the test
    std::filesystem::path dir = folder.Path();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace ProgressTesting
