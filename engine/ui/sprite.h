#pragma once
// A region of a texture that an image shows, with its size in pixels and, for sliced images, the
// borders (left, bottom, right, top, in pixels) that keep their size while the middle stretches.

#include <glm/glm.hpp>

#include "engine/ui/ui_vertex.h"

namespace engine::ui {

struct Sprite {
    TextureId texture = WhiteTexture;
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};  // (0, 0): the texture's top-left
    glm::vec2 size{1, 1};                // pixels
    glm::vec4 border{0, 0, 0, 0};        // left, bottom, right, top

    // The whole texture.
    static Sprite Of(TextureId texture);
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace engine::ui
