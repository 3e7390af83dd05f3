#pragma once
// The building, its pieces, the camera and the see-through controller exchange axis-aligned boxes in
// world space: the engine's bounds.

#include "engine/math/bounds.h"

namespace Gameplay {

using Box = engine::Bounds;

}  // namespace Gameplay
