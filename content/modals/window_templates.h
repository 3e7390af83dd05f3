#pragma once
// The templates of the game's windows and of the money layer, each at its type's path
// ("UI/Modals/BoostIncomeRateModal", "UI/Swarm"), and the money bar of the gameplay screen.

#include "engine/engine.h"
#include "engine/scene.h"

namespace content {

void RegisterWindowTemplates(engine::Engine& engine);
// The money counters, income per second, building progress, offline warning, boost buttons and the
// tap area of the gameplay screen, with the triggers that open the bonus windows.
// Returns the tap area over the building's view, so the view can take its drags too.
engine::SceneObject* BuildMoneyHud(engine::Scene& scene);

}  // namespace content
