#pragma once
// The colour override that pieces of one colour share: what a renderer reads as "_Color" for every
// piece that points at this block.

#include <memory>

#include "data/color.h"

namespace Gameplay::Buildables {

struct ColorBlock {
    Common::Color color;
};

using SharedColorBlock = std::shared_ptr<const ColorBlock>;

}  // namespace Gameplay::Buildables
