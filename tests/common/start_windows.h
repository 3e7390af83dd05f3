#pragma once
// A new game greets its first landmark with the start bonus over the gameplay screen. Tests that tap
// the screen or count its windows put it away first, as a player would.

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "framework/init_framework.h"
#include "gameplay/gameplay_controller.h"
#include "ui/modals/bonus_offline_income_modal.h"

namespace testing_support {

// The gameplay controller once it has initialised (the gameplay screen is up), else null.
inline Gameplay::GameplayController* InitializedGameplay() {
    auto* c = Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
    return c && Common::InitFramework::IsInitialized(c) ? c : nullptr;
}

inline void PutAwayStartWindows(engine::Engine& engine, engine::HeadlessDriver& driver) {
    driver.RunUntil([&] { return engine.FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 240);
    if (auto* bonus = engine.FindComponent<UI::Modals::BonusNewBuildingModal>()) bonus->Hide();
    driver.RunSeconds(0.6);  // it has slid away
}

}  // namespace testing_support
