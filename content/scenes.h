#pragma once
// The scenes of the game: "Loading", "Earth", "Gameplay" and one per building.

#include "engine/engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine);

}  // namespace content
