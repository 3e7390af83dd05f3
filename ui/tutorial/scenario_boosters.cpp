// The boosts come back one by one as the building grows: first their group (with the gem offer that
// is always there), then the income boost, the time machine and the prize wheel.

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"
#include "ui/boosts/boost_button.h"
#include "ui/boosts/temporal_boost_cooldown.h"
#include "ui/tutorial/scenario_support.h"
#include "ui/tutorial/tutorial.h"

namespace UI::Tutorial {
namespace {

void SwitchOnAndShow(engine::SceneObject& object) {
    object.SetActive(true);
    object.SetLocalScale(glm::vec3(1));
    if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(true);
    if (auto* player = object.GetComponent<engine::AnimationPlayer>()) player->SetEnabled(true);
}

// Objects the scenario switched off and has not brought back yet come back when it is cut short.
struct SwitchedOff {
    std::vector<engine::Ref<engine::SceneObject>> objects;
    ~SwitchedOff() {
        for (const auto& object : objects)
            if (engine::SceneObject* o = object.Get()) SwitchOnAndShow(*o);
    }
    void Forget(const engine::SceneObject* object) {
        std::erase_if(objects, [object](const auto& o) { return o.Get() == object; });
    }
};

}  // namespace

std::vector<engine::SceneObject*> Tutorial::HowToUseBoosters::BotherObjects() const { return FindAll(Paths::boosts); }

bool Tutorial::HowToUseBoosters::IsStartable() const { return TheTutorial().howToUpgrade.IsFinalized(); }

void Tutorial::HowToUseBoosters::Init() {
    unlocks.clear();
    stepIndex = 0;
    // Missing objects keep their place, so each step still brings back its own.
    for (std::string_view path : Paths::boosts) {
        engine::SceneObject* object = Find(path);
        unlocks.emplace_back(object);
        if (object) object->SetActive(false);
    }
}

void Tutorial::HowToUseBoosters::ApplyStep() {
    if (stepIndex >= 0 && static_cast<size_t>(stepIndex) < unlocks.size())
        if (engine::SceneObject* object = unlocks[static_cast<size_t>(stepIndex)].Get()) {
            SwitchOnAndShow(*object);
            if (auto* button = object->GetComponent<Boosts::BoostButton>()) {
                button->SetIsVisible(true);
                // It pulses again, as a boost the player has not tapped yet.
                button->SetNotificationWatched(false);
            }
            if (auto* cooldown = object->GetComponent<Boosts::TemporalBoostCooldown>()) {
                cooldown->SetIsVisible(false);
                cooldown->SetIsVisible(true);
            }
        }
    stepIndex += 1;
}

engine::Routine Tutorial::HowToUseBoosters::Routine() {
    const engine::Ref<Gameplay::Building> building =
        Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance()->CurrentBuilding() : nullptr;
    Init();
    SwitchedOff pending;
    pending.objects = unlocks;
    auto step = [&] {
        if (static_cast<size_t>(stepIndex) < unlocks.size()) pending.Forget(unlocks[static_cast<size_t>(stepIndex)].Get());
        ApplyStep();
    };
    step();
    for (float threshold : thresholds) {
        co_await engine::WaitUntil([&building, threshold] { return !building || building->CompleteProgress() > threshold; });
        if (!building) co_return;  // the screen went away: the tutorial starts this again
        step();
    }
}

}  // namespace UI::Tutorial
