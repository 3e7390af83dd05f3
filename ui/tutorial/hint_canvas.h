#pragma once
// Tutorial hints draw above everything else on the screen they point at: their own canvas overrides
// the sorting and takes the order of the root canvas above them plus one. Modal windows stay above.

#include "engine/scene_object.h"

namespace UI::Tutorial {

// Does nothing for an object without a canvas.
void RaiseAboveRootCanvas(engine::SceneObject& hint);

}  // namespace UI::Tutorial
