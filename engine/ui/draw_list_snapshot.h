#pragma once
// What a drawn UI frame showed, kept so that a backend can tell whether the next draw list would look the
// same: the same vertices, indices and commands (textures, clips, masks), the same clear colour and
// screen, and no texture made or changed in between. Keeping reuses the memory of the last keep, so
// steady frames allocate nothing.

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/ui/color.h"
#include "engine/ui/ui_vertex.h"

namespace engine::ui {

class DrawListSnapshot {
public:
    void Keep(const DrawList& list, const Color& clearColor, glm::ivec2 drawableSize);
    bool Matches(const DrawList& list, const Color& clearColor, glm::ivec2 drawableSize) const;
    void Invalidate() { valid_ = false; }

private:
    DrawList list_;
    Color clearColor_;
    glm::ivec2 size_{0, 0};
    uint64_t textureChanges_ = 0;
    bool valid_ = false;
};

}  // namespace engine::ui
