#pragma once
// The colour override that pieces of one colour share: a property block that sets only "_Color", so
// every renderer pointing at it stays in its mesh and material's batch.

#include <memory>

#include "engine/render/material.h"

namespace Gameplay::Buildables {

using SharedColorBlock = std::shared_ptr<engine::MaterialPropertyBlock>;

}  // namespace Gameplay::Buildables
