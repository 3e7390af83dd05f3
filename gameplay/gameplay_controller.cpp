#include "gameplay/gameplay_controller.h"

#include "data/progress.h"
#include "engine/log.h"
#include "gameplay/block_particles_manager.h"
#include "gameplay/gameplay_camera.h"
#include "gameplay/obscure_controller.h"
#include "gameplay/scene_environment_controller.h"
#include "framework/scene_switch.h"

namespace Gameplay {

GameplayController::GameplayController()
    : altitudeBuildings([](Building* const& b) { return b ? b->Bounds().center.y : 0.0f; }) {}

void GameplayController::OnFirstFrame() { Show(Common::SceneSwitch::BuildingName(), Common::SceneSwitch::SlotID()); }

void GameplayController::SetCurrentBuilding(Building* building) {
    currentBuilding = building && building->IsAlive() ? building : nullptr;
    OnCurrentBuildingChanged.Raise(currentBuilding.Get());
}

const std::string& GameplayController::CurrentBuildingName() const {
    static const std::string none;
    const Building* building = currentBuilding.Get();
    return building ? building->Owner().Name() : none;
}

Building* GameplayController::GetBuilding(float) const { return currentBuilding.Get(); }

// A replay of the building that is current already changes nothing: the start-up's own top-up replay
// must not announce the same building a second time.
void GameplayController::OnBuildingInstanced(Building* building) {
    if (building != currentBuilding.Get()) SetCurrentBuilding(building);
}

void GameplayController::Show(const std::string& buildingName, int slot) {
    slotId = slot;
    if (Data::Progress* progress = Data::Progress::Instance(); progress && !progress->IsBuildingOwned(buildingName))
        progress->OwnBuilding(buildingName, slot);
    StartRoutine(StartUp(buildingName));
}

engine::Routine GameplayController::StartUp(std::string buildingName) {
    engine::Engine& e = engine::Current();
    // Bound to this controller: a later visit's building never reaches a controller of an earlier one.
    Building::OnInstanced().Add(this, [this](Building* b) { OnBuildingInstanced(b); });

    if (Building* found = e.FindComponent<Building>()) {
        if (Data::Progress* progress = Data::Progress::Instance()) {
            progress->OwnBuilding(found->Owner().Name(), slotId);
            // A building that was loaded already shows its saved steps once; the replay tops up only,
            // and its OnInstanced makes it current.
            found->ApplyProgress(*progress);
        }
        if (CurrentBuilding() != found) SetCurrentBuilding(found);
    } else {
        engine::Log::Info("Loading buildings");
        co_await LoadBuildingRoutine(buildingName);
    }

    e.SetActiveScene(Owner().GetScene());
    engine::Log::Info("Initializing GameplayCamera");
    GameplayCamera* camera = GameplayCamera::Instance();
    if (camera) {
        camera->Init(this);
        camera->SetBuilding(CurrentBuilding());
    }
    co_await engine::NextFrame();
    engine::Log::Info("Initializing ObscureController");
    if (auto* obscure = ObscureController::Instance()) {
        obscure->Init(this, GameplayCamera::Instance());
        // Handed the building, so see-through really hides its outer pieces on the camera's side.
        Building* buildings[] = {CurrentBuilding()};
        if (buildings[0]) obscure->OnBuildingsChanged(buildings);
    }
    co_await engine::NextFrame();
    engine::Log::Info("Initializing SceneEnvironmentController");
    if (auto* environment = SceneEnvironmentController::Instance()) environment->Init(GameplayCamera::Instance());
    co_await engine::NextFrame();
    engine::Log::Info("Initializing BlockParticlesManager");
    if (auto* particles = BlockParticlesManager::Instance()) particles->Init();
    co_await engine::NextFrame();

    // The building has replayed already; this replay only tops up, so it never shows steps twice.
    if (Building* building = CurrentBuilding(); building && Data::Progress::Instance())
        building->ApplyProgress(*Data::Progress::Instance());
    OnLoading.Raise(1);
    Common::SceneSwitch::SetScreenShown(true);
    Common::InitFramework::SetInitialized(this);
    engine::Log::Info("Gameplay is initialized");
}

engine::Routine GameplayController::LoadBuildingRoutine(std::string buildingName, std::function<void()> callback) {
    engine::Engine& e = engine::Current();
    if (CurrentBuildingName() == buildingName) {
        if (callback) callback();
        co_return;
    }
    if (!e.HasScene(buildingName)) {
        engine::Log::Error("No scene for the building \"" + buildingName + "\"");
        if (callback) callback();
        co_return;
    }
    engine::Log::Info("Loading scene " + buildingName + "...");
    co_await engine::WaitFor(e.LoadSceneAsync(buildingName, engine::LoadMode::Beside));
    engine::Log::Info("Searching for Building");
    // The building names itself after its scene and replays its saved steps before its first frame.
    while (CurrentBuildingName() != buildingName) {
        engine::Scene* scene = e.FindScene(buildingName);
        if (!scene || !scene->RootCount() || !e.FindComponent<Building>()) {
            engine::Log::Error("The scene " + buildingName + " holds no building");
            break;
        }
        co_await engine::NextFrame();
    }
    if (callback) callback();
}

}  // namespace Gameplay
