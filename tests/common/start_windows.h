#pragma once
// A new game greets its first landmark with the start bonus and, once that is taken, the rating
// request, both over the gameplay screen. Tests that tap the screen or count its windows put them
// away first, as a player would.

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/rate_us_modal.h"

namespace testing_support {

inline void PutAwayStartWindows(engine::Engine& engine, engine::HeadlessDriver& driver) {
    driver.RunUntil([&] { return engine.FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 240);
    if (auto* bonus = engine.FindComponent<UI::Modals::BonusNewBuildingModal>()) bonus->Hide();
    driver.RunUntil([&] { return engine.FindComponent<UI::Modals::RateUsModal>() != nullptr; }, 90);
    if (auto* rating = engine.FindComponent<UI::Modals::RateUsModal>()) rating->Hide();
    driver.RunSeconds(0.6);  // both have slid away
}

}  // namespace testing_support
