#pragma once
// Where a UI element is on the screen, for hit tests and for placing effects over it.

#include "engine/ui/rect_transform.h"

namespace Common::Extensions {

// Size = the rectangle's size times its overall scale (x, y); position = its world position (x, y)
// minus pivot times that size: the lower-left corner, in screen pixels (y up).
inline engine::ui::Rect GetScreenSpaceRect(const engine::ui::RectTransform& rect) {
    const glm::vec3 scale = rect.Owner().WorldScale();
    const glm::vec2 size = rect.Size() * glm::vec2(scale.x, scale.y);
    const glm::vec3 world = rect.Owner().WorldPosition();
    return {glm::vec2(world.x, world.y) - rect.Pivot() * size, size};
}

}  // namespace Common::Extensions
