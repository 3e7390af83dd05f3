/*
 * Answers each query from the controllers that exist at the moment of the call, falling back to
 * null, false or 0, so analytics may ask in any scene. Menu listeners take another path: they are
 * remembered by owner id, attached to the current menu if there is one, and attached again
 * whenever a later gameplay controller finishes initialising.
 */
#include "startup/analytics_game_view.h"

#include "economy/income_controller.h"
#include "engine/engine.h"
#include "framework/init_framework.h"
#include "gameplay/gameplay_controller.h"
#include "ui/menu/menu.h"
#include "ui/widgets/frame_rate_statistics.h"

namespace Gameplay {
namespace {

// Null has two causes: no controller exists, or it has no building at the moment. Callers treat
// both alike.
Building* Current() {
    return GameplayController::IsInstanced() ? GameplayController::Instance()->CurrentBuilding() : nullptr;
}

const Common::FrameRateStatistics* Statistics() {
    return Common::FrameRateStatistics::IsInstanced() ? Common::FrameRateStatistics::Instance() : nullptr;
}

}  // namespace

bool AnalyticsGameView::HasGameplay() const { return GameplayController::IsInstanced(); }

bool AnalyticsGameView::IsGameplayInitialized() const {
    return GameplayController::IsInstanced() && Common::InitFramework::IsInitialized(GameplayController::Instance());
}

bool AnalyticsGameView::HasCurrentBuilding() const { return Current() != nullptr; }

// 0 can mean no building as well as an element with nothing built; HasCurrentBuilding tells them
// apart.
int AnalyticsGameView::StepsCount(const Data::Element* element) const {
    const Building* building = Current();
    return building ? building->GetStepsCount(element) : 0;
}

bool AnalyticsGameView::IsBuildingComplete() const {
    const Building* building = Current();
    return building && building->IsComplete();
}

float AnalyticsGameView::BuildingCompleteProgress() const {
    const Building* building = Current();
    return building ? building->CompleteProgress() : 0;
}

// The event belongs to the income controller, so fetch the pointer again rather than keeping it
// beyond that controller's life.
engine::Event<>* AnalyticsGameView::IncrementIncome() const {
    return IncomeController::IsInstanced() ? &IncomeController::Instance()->OnIncrementIncome : nullptr;
}

void AnalyticsGameView::ListenToMenu(UI::Menu::Menu& menu) {
    // An id that no longer resolves is skipped, so a listener is not attached for an owner that is
    // gone.
    for (const Follower& follower : followers)
        if (const engine::Object* owner = engine::ObjectRegistry::Resolve(follower.owner)) menu.OnUIBusy.Add(owner, follower.listener);
}

void AnalyticsGameView::FollowMenuBusy(const engine::Object* owner, std::function<void(bool)> listener) {
    if (!owner) return;
    // The listener is copied here because the next line may move it away.
    followers.push_back({owner->Id(), listener});
    if (auto* menu = engine::Current().FindComponent<UI::Menu::Menu>()) menu->OnUIBusy.Add(owner, std::move(listener));
    // One subscription serves all followers, since ListenToMenu walks the whole list, including
    // those added later.
    if (watchingScenes) return;
    watchingScenes = true;
    // Each gameplay scene brings its own controller and menu; the menu is there once the controller is
    // initialised.
    GameplayController::OnInstanceChanged().Add([this](GameplayController* controller) {
        if (!controller) return;
        controller->OnInitialized().Add(controller, [this] {
            if (auto* menu = engine::Current().FindComponent<UI::Menu::Menu>()) ListenToMenu(*menu);
        });
    });
}

// Without statistics this returns false and leaves value untouched.
bool AnalyticsGameView::FpsMin(int& value) const {
    const auto* statistics = Statistics();
    return statistics && statistics->GetMin(value);
}

bool AnalyticsGameView::FpsMax(int& value) const {
    const auto* statistics = Statistics();
    return statistics && statistics->GetMax(value);
}

bool AnalyticsGameView::FpsMode(int& value) const {
    const auto* statistics = Statistics();
    return statistics && statistics->GetMode(value);
}

}  // namespace Gameplay
