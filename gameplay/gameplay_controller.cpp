/*
 * Records ownership of the chosen building, then runs a routine that loads its scene next to this
 * one and announces that gameplay is ready. The order matters: listeners of OnLoading and of the
 * initialized state are told only after the load has finished and one more frame has passed.
 */
#include "gameplay/gameplay_controller.h"

#include "data/progress.h"
#include "engine/log.h"
#include "startup/loading.h"

namespace Gameplay {

void GameplayController::OnFirstFrame() { Show(UI::Loading::BuildingName, UI::Loading::SlotID); }

void GameplayController::Show(const std::string& buildingName, int slotId) {
    slotId_ = slotId;
    if (Data::Progress* progress = Data::Progress::Instance(); progress && !progress->IsBuildingOwned(buildingName))
        progress->OwnBuilding(buildingName, slotId);
    StartRoutine(StartUp(buildingName));
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine GameplayController::StartUp(std::string buildingName) {
    engine::Engine& e = engine::Current();
    // A scene already loaded, or one that does not exist, skips the load, and the start-up still
    // completes.
    if (!e.FindScene(buildingName) && e.HasScene(buildingName)) {
        engine::Log::Info("Loading buildings");
        engine::Log::Info("Loading scene " + buildingName + "...");
        co_await engine::WaitFor(e.LoadSceneAsync(buildingName, engine::LoadMode::Beside));
    }
    buildingName_ = buildingName;
    e.SetActiveScene(Owner().GetScene());
    co_await engine::NextFrame();
    OnLoading.Raise(1);
    Common::InitFramework::SetInitialized(this);
    engine::Log::Info("Gameplay is initialized");
}

}  // namespace Gameplay
