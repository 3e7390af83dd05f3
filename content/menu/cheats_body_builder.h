#pragma once
// The developer body's object template (registered by the menu at "UI/Menu/Bodies/Cheats").

#include "engine/scene_object.h"

namespace content::menu {

// Adds the body and its buttons to `root`.
void BuildCheatsBody(engine::SceneObject& root);

}  // namespace content::menu
