/*
 * Starts the tutorial's scenarios when they are due and remembers which are finished. Init waits
 * for Progress; OnProgress then compares the last owned building with buildingName and listens for
 * money, and each change leads to CheckScenarios. A started scenario runs in Wrapper, which hides
 * objects, runs the scenario's own Routine, stores the result and calls CheckScenarios again. The
 * scenarios share botherObjects, so what one has hidden another may show.
 */
#include "ui/tutorial/tutorial.h"

#include <algorithm>

#include "data/progress.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "framework/text_case.h"
#include "gameplay/gameplay_controller.h"
#include "services/analytics/product_analytics.h"
#include "services/analytics/tutorial_progress.h"
#include "ui/tutorial/scenario_support.h"

namespace UI::Tutorial {
namespace {

void SetShown(engine::SceneObject& object, bool shown) {
    // Showing sets the scale to 1 whatever it was before hiding, so this suits objects that
    // normally stand at scale 1.
    object.SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
    if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetEnabled(shown);
    if (auto* player = object.GetComponent<engine::AnimationPlayer>()) player->SetEnabled(shown);
}

}  // namespace

// --- Scenario

bool Tutorial::Scenario::IsFinalized() const {
    return engine::Current().GetSettings().GetInt(std::string(settingPrefix) + std::string(Name())) != 0;
}

void Tutorial::Scenario::SetIsFinalized(bool value) {
    engine::Current().GetSettings().SetInt(std::string(settingPrefix) + std::string(Name()), value ? 1 : 0);
    OnFinalized.Raise();
}

void Tutorial::Scenario::Start() {
    if (IsStarted() || !tutorial) return;
    routine = tutorial->StartRoutine(Wrapper());
}

engine::Routine Tutorial::Scenario::Wrapper() {
    co_await engine::WaitUntil(GameplayReady);
    co_await engine::NextFrame();
    if (!GameplayReady()) co_return;  // gone again within the frame: the next check starts over
    const engine::Ref<Gameplay::GameplayController> visit = Gameplay::GameplayController::Instance();
    for (engine::SceneObject* object : BotherObjects())
        if (object) tutorial->BotherHide(*object);
    // The scenario's body gets a handle of its own, so that this routine can stop it when the
    // visit ends.
    engine::RoutineHandle own = tutorial->StartRoutine(Routine());
    co_await engine::WaitUntil([&] { return !own.IsRunning() || !visit; });
    // Tested before anything is stored: if the body ends and the screen goes away in the same
    // frame, the scenario still counts as unfinished.
    if (!visit) {
        // The gameplay screen went away under the scenario: not finished, it starts again next time.
        own.Stop();
        co_return;
    }
    SetIsFinalized(true);
    engine::Log::Info("Tutorial: " + std::string(Name()) + " finished");
    routine = {};
    Tutorial& owner = *tutorial;
    const std::string name(Name());
    const bool last = this == &owner.LastScenario();
    // Another scenario may have waited for this one, with no change of money to follow:
    // HowToUpgrade becomes startable once GameLoop and HowToEarn are both finished.
    owner.CheckScenarios();
    Utils::ProductAnalytics::Get().LogEvent("TutorFinished", {{"Scenario", name}});
    if (last) Utils::TutorialProgress::Report(true);
}

// --- Tutorial

void Tutorial::MarkAllFinished(engine::Settings& settings) {
    // These names must equal what the scenarios' Name() returns, or the keys written here would
    // not be the ones IsFinalized reads.
    for (std::string_view name : scenarioNames) settings.SetInt(std::string(settingPrefix) + std::string(name), 1);
}

Tutorial::Tutorial() { BindScenarios(); }

Tutorial::Tutorial(const Tutorial& other)
    : SingletonBehaviour(other),
      Common::IDependOnInit<Data::Progress>(other),
      buildingName(other.buildingName),
      pointerTemplate(other.pointerTemplate),
      progressBubble(other.progressBubble),
      gameGoal(other.gameGoal),
      howToBuild(other.howToBuild),
      howToBuildMore(other.howToBuildMore),
      howToEarn(other.howToEarn),
      gameLoop(other.gameLoop),
      howToUpgrade(other.howToUpgrade),
      howToUseBoosters(other.howToUseBoosters) {
    // The list must point at this copy's own scenarios, and their tutorial pointer is still null
    // because Scenario's copy constructor takes nothing over.
    BindScenarios();
}

void Tutorial::BindScenarios() {
    scenarios = {&gameGoal, &howToBuild, &howToBuildMore, &howToEarn, &gameLoop, &howToUpgrade, &howToUseBoosters};
    for (Scenario* scenario : scenarios) scenario->tutorial = this;
}

void Tutorial::Init() {
    BindScenarios();
    Utils::TutorialProgress::Report(LastScenario().IsFinalized());
    Common::InitFramework::AfterInit<Data::Progress>(this, std::function<void(Data::Progress*)>([this](Data::Progress* progress) {
        if (progress) OnProgress(*progress);
    }));
}

void Tutorial::OnProgress(Data::Progress& progress) {
    // This method runs again from its own listener whenever the owned buildings change; without
    // clearing first, each run would add further listeners.
    progressListening_.Clear();
    // A new game owns no building yet when the start-up initialises the tutorial: it waits for the
    // first one, and leaves as soon as the player takes another.
    progressListening_.Add(&progress, progress.OnOwnedBuildingsChanged,
                           [this, &progress](const Data::Progress::OwnedList&) { OnProgress(progress); });
    const std::optional<std::string> building = progress.OwnedBuildingLast();
    if (!building) return;
    if (*building != buildingName) {
        // Cleared first, so that no later change of money starts a scenario on a tutorial that is
        // being removed.
        progressListening_.Clear();
        engine::Current().Destroy(&Owner());
        return;
    }
    progressListening_.Add(&progress, progress.OnMoneyChanged, [this](Common::Currency, double) { CheckScenarios(); });
    // Interstitials stay off from the goal page until the upgrades are taught, in a later session too.
    if (gameGoal.IsFinalized() && !howToUpgrade.IsFinalized()) AllowInterstitials(false);
    CheckScenarios();
}

void Tutorial::CheckScenarios() {
    // One pass may start several scenarios, and they can run side by side.
    for (Scenario* scenario : scenarios)
        if (!scenario->IsFinalized() && !scenario->IsStarted() && scenario->IsStartable()) scenario->Start();
}

void Tutorial::BotherHide(engine::SceneObject& object) {
    SetShown(object, false);
    std::erase_if(botherObjects, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    // Scenarios can hide the same object; it is kept once, so that a single BotherShow by name
    // also forgets it completely.
    if (!IsHidden(object)) botherObjects.emplace_back(&object);
}

engine::SceneObject* Tutorial::BotherShow(std::string_view name) {
    std::erase_if(botherObjects, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    if (Common::TextCase::IsBlank(name)) {
        for (const auto& object : botherObjects) SetShown(*object, true);
        botherObjects.clear();
        return nullptr;
    }
    auto it = std::find_if(botherObjects.begin(), botherObjects.end(), [&](const auto& o) { return o->Name() == name; });
    if (it == botherObjects.end()) return nullptr;
    // Taken before the erase, which invalidates the iterator.
    engine::SceneObject* object = it->Get();
    botherObjects.erase(it);
    SetShown(*object, true);
    return object;
}

bool Tutorial::IsHidden(const engine::SceneObject& object) const {
    return std::any_of(botherObjects.begin(), botherObjects.end(), [&](const auto& o) { return o == &object; });
}

void Tutorial::OnDestroy() {
    progressListening_.Clear();
    // Leaving in the middle of a scenario must not leave the screen without its buttons.
    BotherShow("");
    SingletonBehaviour::OnDestroy();
}

}  // namespace UI::Tutorial
