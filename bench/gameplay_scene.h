#pragma once
// The gameplay scene of the benchmarks: the shipped content with the largest landmark (the Colosseum)
// owned and its scene up, as the start-up leaves it.

#include "content/content.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "gameplay/gameplay_controller.h"
#include "startup/loading.h"

namespace bench {

constexpr double gameplayFrame = 1.0 / 60;

// An engine set up as the game sets it up: saves written on the background writer's thread.
inline engine::EngineConfig AsTheGameRuns() { return engine::EngineConfig{{}, {}, true}; }
constexpr const char* largestLandmark = "Colosseum";

// Null when the scene did not come up within ten seconds of frames.
inline Gameplay::Building* EnterGameplay(engine::Engine& e) {
    content::RegisterContent(e);
    Data::Progress* progress = Data::Progress::Instance();
    for (int i = 0; i < 120 && !Common::InitFramework::IsInitialized(progress); ++i) e.Step(gameplayFrame);
    progress->OwnBuilding(largestLandmark, 0);
    UI::Loading::BuildingName = largestLandmark;
    e.LoadScene("Gameplay");
    for (int i = 0; i < 600; ++i) {
        Gameplay::GameplayController* c = Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
        if (c && Common::InitFramework::IsInitialized(c)) return c->CurrentBuilding();
        e.Step(gameplayFrame);
    }
    return nullptr;
}

// Adds the steps that 50 a second make in one frame of `frameSeconds`; `owed` carries the fractions.
inline void BuyFiftyStepsASecond(Gameplay::Building& building, double& owed, double frameSeconds) {
    owed += 50 * frameSeconds;
    if (owed >= 1) {
        building.AddSteps(1, true, true);
        owed -= 1;
    }
}

}  // namespace bench
