#pragma once
// The whole game headless with the local test store, on a data folder that outlives each engine, so a
// test can close the game and start it again. The publisher facade is the local one, whose sent
// analytics events the tests read.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/ui/button.h"
#include "services/movrelle/movrelle_plugin.h"
#include "economy/shop_controller.h"
#include "services/store/store_locator.h"

namespace StoreTesting {

inline constexpr const char* gemsPouch = "landmarks.gems_pouch";
inline constexpr const char* starterPack = "landmarks.starter_pack";

class StoreGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game with this store set-up and runs it until the landmark is shown.
    void Start(Store::StoreLocator::Configuration configuration = {});
    // Closes the game as a player does (pause, quit), then ends the engine.
    void Quit();

    Gameplay::ShopController* Shop() { return Gameplay::ShopController::Instance(); }
    Store::LocalTestStore* TestStore() { return Store::StoreLocator::Local(); }
    double Hard();
    double Soft();
    // Taps a button where it is on the screen, as a player would.
    void Tap(engine::ui::Button* button);
    void Tap(engine::SceneObject* object);
    // Claims every open boost window, newest first, until none is left; how many there were.
    int ClaimBoostWindows();
    int OpenBoostWindows();
    // Analytics events of this run with that name.
    std::vector<Movrelle::MovrellePlugin::SentEvent> Events(const std::string& name);

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace StoreTesting
