#pragma once
// Colours the sky backdrop and the fog with the environment of the building in view, and blends to a
// new environment when the camera's focused building changes.

#include <memory>
#include <string_view>

#include "data/environment_info.h"
#include "engine/event.h"
#include "engine/render/material.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class Building;
class GameplayCamera;

class SceneEnvironmentController : public Movrelle::Helpers::Singletons::SingletonBehaviour<SceneEnvironmentController>,
                                   public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.SceneEnvironmentController";

    // --- authored
    std::shared_ptr<engine::Material> skyboxMaterial;
    float transitionDuration = 0.25f;

    engine::Event<const Common::EnvironmentInfo&> OnEnvironmentChanged;

    bool Destroyable() const override { return true; }
    const Common::EnvironmentInfo& Environment() const { return environment; }

    void Init(GameplayCamera* camera);
    // The catalogue environment of a building (by its name); the current one for none.
    Common::EnvironmentInfo EnvironmentOf(const Building* building) const;
    // "_Color1" = ground, "_Color2" = sky on the material (when there is one); the fog takes the ground.
    static void Apply(const Common::EnvironmentInfo& info, engine::Material* material, engine::RenderEnvironment* scene);

private:
    void ApplyCurrent();
    void OnBuildingFocused(Building* building);
    engine::Routine Blend(Common::EnvironmentInfo target);

    Common::EnvironmentInfo environment;
    engine::RoutineHandle changingBackgroundRoutine;
};

}  // namespace Gameplay
