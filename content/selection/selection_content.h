#pragma once
// The content of choosing the next landmark: the globe's selection panel (a template at
// "UI/Modals/SelectBuilding", made on first use), the buildings' pictures, and the gameplay scene's
// marker over the building with its fireworks and camera show.

#include "engine/engine.h"
#include "engine/scene.h"

namespace Gameplay {
class GameplayCamera;
}
namespace UI {
class GameplayView;
}

namespace content::selection {

void RegisterSelectionContent(engine::Engine& engine);
// The globe's selection panel, hidden until a slot is tapped.
void AddSelectBuilding(engine::Scene& scene);
// The marker over the building, on a canvas of its own; `cameraInput` is switched off during the show.
void BuildNewBuildings(engine::Scene& scene, Gameplay::GameplayCamera* camera, UI::GameplayView* cameraInput);

}  // namespace content::selection
