#pragma once
// The shapes a full-screen transition opens through, painted once into textures (opaque inside, soft
// at the rim, clear outside): a circle, a star and a heart.

#include <vector>

#include "engine/ui/ui_vertex.h"

namespace Default {

class CutMasks {
public:
    static constexpr int size = 256;
    static const std::vector<engine::ui::TextureId>& All();
};

}  // namespace Default
