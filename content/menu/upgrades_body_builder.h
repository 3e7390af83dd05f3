#pragma once
// The upgrade body's object template (registered by the menu at "UI/Menu/Bodies/Upgrades").

#include "engine/scene_object.h"

namespace content::menu {

// Adds the body, its scrolling list and its inactive row template to `root`.
void BuildUpgradesBody(engine::SceneObject& root);

}  // namespace content::menu
