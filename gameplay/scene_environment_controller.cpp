/*
 * Keeps one current environment and pushes its colours to the sky material, the scene's fog and
 * the listeners of OnEnvironmentChanged. Init takes the starting environment from the camera's
 * focused building and subscribes to later focus changes. Each change replaces the running routine
 * with a new Blend, which rewrites the current environment once a frame and passes it on through
 * ApplyCurrent.
 */
#include "gameplay/scene_environment_controller.h"

#include "data/buildings.h"
#include "engine/engine.h"
#include "engine/time.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_camera.h"

namespace Gameplay {
namespace {

glm::vec4 Vec(const Common::Color& c) { return {c.r, c.g, c.b, c.a}; }
Common::Color Mix(const Common::Color& a, const Common::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void SceneEnvironmentController::Apply(const Common::EnvironmentInfo& info, engine::Material* material,
                                       engine::RenderEnvironment* scene) {
    if (material) {
        material->SetColor("_Color1", Vec(info.GroundColor()));
        material->SetColor("_Color2", Vec(info.SkyColor()));
    }
    if (scene) scene->fogColor = Vec(info.FogColor());
}

// No building, no catalogue or a name the catalogue does not know all give the current
// environment, so a blend towards it leaves the colours as they are.
Common::EnvironmentInfo SceneEnvironmentController::EnvironmentOf(const Building* building) const {
    const Data::Buildings* catalogue = Data::Buildings::Instance();
    const Data::Buildings::BuildingInfo* info = building && catalogue ? (*catalogue)[building->Owner().Name()] : nullptr;
    return info ? info->Environment() : environment;
}

void SceneEnvironmentController::Init(GameplayCamera* camera) {
    if (camera) {
        // Removing this object's handler first keeps a repeated Init from subscribing twice.
        camera->OnBuildingFocused.RemoveTagged(this);
        camera->OnBuildingFocused.Add(this, [this](Building* b) { OnBuildingFocused(b); });
        environment = EnvironmentOf(camera->FocusedBuilding());
    }
    if (engine::Scene* scene = Owner().GetScene(); scene && skyboxMaterial) scene->Environment().skyMaterial = skyboxMaterial;
    ApplyCurrent();
    Common::InitFramework::SetInitialized(this);
}

void SceneEnvironmentController::ApplyCurrent() {
    engine::Scene* scene = Owner().GetScene();
    Apply(environment, skyboxMaterial.get(), scene ? &scene->Environment() : nullptr);
    OnEnvironmentChanged.Raise(environment);
}

void SceneEnvironmentController::OnBuildingFocused(Building* building) {
    // Two blends would overwrite each other's colours, so the old one stops first; the new one
    // starts from the colours it had reached.
    changingBackgroundRoutine.Stop();
    changingBackgroundRoutine = StartRoutine(Blend(EnvironmentOf(building)));
}

engine::Routine SceneEnvironmentController::Blend(Common::EnvironmentInfo target) {
    // A fixed copy, because the loop overwrites environment: with a duration of 0.25, time 0.1
    // gives t = 0.4 of the way from these colours.
    const Common::EnvironmentInfo from = environment;
    float time = 0;
    while (time < transitionDuration) {
        const float t = time / transitionDuration;
        environment.SetGroundColor(Mix(from.GroundColor(), target.GroundColor(), t));
        environment.SetSkyColor(Mix(from.SkyColor(), target.SkyColor(), t));
        ApplyCurrent();
        co_await engine::NextFrame();
        time += static_cast<float>(engine::Time::FrameTime());
    }
    // The loop ends before t reaches 1, so the target is set whole here; a duration of zero comes
    // straight to this line.
    environment = target;
    ApplyCurrent();
}

}  // namespace Gameplay
