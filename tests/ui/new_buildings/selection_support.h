#pragma once
// The whole game's content in a headless engine on a phone-sized screen, with the steps that the
// selection tests share: starting as the app does, saving progress before it loads, and building.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "startup/initializer.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/saved_progress.h"
#include "ui/modals/modal_order.h"

namespace selection_tests {

// The gameplay scene is up: its controller has reported itself initialised.
inline bool GameplayReady() {
    return Gameplay::GameplayController::IsInstanced() &&
           Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance());
}
inline Gameplay::Building* CurrentBuilding() {
    return Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance()->CurrentBuilding() : nullptr;
}
// Adds steps to the current building as a purchase would (recorded in the progress), placed at once.
inline int Build(int steps) {
    Gameplay::Building* building = CurrentBuilding();
    return building ? building->AddSteps(steps, false, true) : 0;
}
inline int StepsLeft() {
    const Gameplay::Building* building = CurrentBuilding();
    return building ? building->StepsCount() - building->Step() : 0;
}

class SelectionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        UI::Modals::ModalOrder::ResetForTests();
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize({540, 960});
    }
    void TearDown() override {
        EngineTest::TearDown();
        UI::Modals::ModalOrder::ResetForTests();
    }

    // Saved progress as the game writes it, before the progress loads.
    void WriteSave(const std::vector<testing_support::OwnedSave>& owned) {
        ASSERT_TRUE(testing_support::WriteSavedProgress(*engine, owned));
    }

    // Starts as the app does and steps until the gameplay scene is up.
    void StartInGameplay() {
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] { return GameplayReady(); }, 1200)) << "the gameplay scene never came up";
    }
    // Starts as the app does and steps until the globe has decided to stay.
    void StartOnGlobe() {
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil(
            [] {
                return Gameplay::Initializer::IsInstanced() &&
                       Common::InitFramework::IsInitialized(Gameplay::Initializer::Instance());
            },
            1200))
            << "the start-up did not stay on the globe";
    }
};

}  // namespace selection_tests
