#pragma once
// A new game on the gameplay screen, headless, with the local advert back end (a video lasts two
// seconds): the first landmark's start bonus is put away by a tap, as a player does, and helpers tap
// buttons where they are on the screen and read the boosts' usage.

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "data/progress.h"
#include "economy/boosts_controller.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/movrelle/movrelle_locator.h"
#include "tests/common/engine_fixture.h"
#include "tests/common/tutorial_done.h"
#include "ui/boosts/boost_button.h"
#include "ui/modals/bonus_offline_income_modal.h"
#include "ui/modals/modal_order.h"

namespace WindowsTesting {

using Cause = Gameplay::BoostsController::ActivationCause;

class GameplayWindows : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::Local, 2);
        UI::Modals::ModalOrder::ResetForTests();
        content::RegisterContent(*engine);
        testing_support::FinishTutorial(*engine);
        BeforeStart();
        engine->GetScreen().SetSize({540, 960});
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver.RunUntil([] { return Gameplay::GameplayController::IsInstanced(); }, 900));
        ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
        driver.Step(10);
        // A new game's first landmark comes with its start bonus.
        ASSERT_TRUE(driver.RunUntil([] { return engine::Current().FindComponent<UI::Modals::BonusNewBuildingModal>() != nullptr; }, 300));
        TapButton(engine->FindComponent<UI::Modals::BonusNewBuildingModal>()->closeButton.Get());
        driver.Step(2);
    }
    void TearDown() override {
        Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::None);
        EngineTest::TearDown();
        UI::Modals::ModalOrder::ResetForTests();
    }
    // Runs after the content is registered, before the game starts.
    virtual void BeforeStart() {}

    void TapAt(glm::vec2 p) {
        engine->GetInput().Tap(p);
        driver.Step(2);
    }
    // Taps a button by where it is on the screen, as a player would.
    void TapButton(engine::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy());
        TapAt(engine::ui::RectTransform::Of(button->Owner()).ScreenRect().Center());
    }
    UI::Boosts::BoostButton* BoostButtonOf(const std::string& name) {
        for (auto* b : engine->FindComponents<UI::Boosts::BoostButton>())
            if (b->boostName == name) return b;
        return nullptr;
    }
    engine::ui::Button* BoostButton(const std::string& name) {
        UI::Boosts::BoostButton* b = BoostButtonOf(name);
        return b ? b->Owner().GetComponent<engine::ui::Button>() : nullptr;
    }
    const Data::Boosts::Boost& Boost(const std::string& name) {
        const Data::Boosts::Boost* boost = nullptr;
        Gameplay::BoostsController::Instance()->TryGet(name, boost);
        EXPECT_NE(boost, nullptr) << name;
        return *boost;
    }
    Gameplay::BoostsController::UsageInfo* Usage(const std::string& name) {
        auto* controller = Gameplay::BoostsController::Instance();
        const Data::Boosts::Boost* boost = nullptr;
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        if (!controller->TryGet(name, boost) || !controller->TryGet(boost, usage)) return nullptr;
        return usage;
    }
    int UsageCount(const std::string& name) {
        auto* usage = Usage(name);
        return usage ? usage->UsageCount() : -1;
    }
    // The first piece built, as a player does before any boost is worth taking.
    void BuildFirstPiece() {
        Gameplay::Building* building = Gameplay::GameplayController::Instance()->CurrentBuilding();
        ASSERT_NE(building, nullptr);
        ASSERT_EQ(building->AddSteps(1, false, true), 1);
        driver.Step(2);
    }
    size_t QueuedBoosts(const std::string& name) {
        size_t n = 0;
        for (const auto& b : Data::Progress::Instance()->TemporalBoosts()) n += b.name == name;
        return n;
    }
    Data::Progress& Progress() { return *Data::Progress::Instance(); }
    double Money(Common::Currency currency) { return Progress().GetMoney(currency); }
};

}  // namespace WindowsTesting
