#pragma once
// Critically damped smoothing for the UI (scroll elasticity, snapping): the engine's one spring.

#include "engine/math/math_functions.h"

namespace engine::ui {

using engine::math::SmoothDamp;

}  // namespace engine::ui
