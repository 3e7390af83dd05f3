#pragma once
// The rectangle of a UI element, placed through its object's transform: the object's world position
// is the pivot's point in canvas pixels (origin top-left, y down) and the object's world scale scales
// the rectangle. Minimal on purpose: size and pivot only; anchoring to a parent rectangle comes with
// the UI toolkit.

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine::ui {

struct Rect {
    glm::vec2 position{0, 0};  // top-left corner
    glm::vec2 size{0, 0};
    glm::vec2 Max() const { return position + size; }
    bool Contains(glm::vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x <= position.x + size.x &&
               p.y <= position.y + size.y;
    }
};

class RectTransform : public Cloneable<RectTransform> {
public:
    // Size before scaling, in canvas pixels.
    glm::vec2 size{100, 100};
    // The point of the rectangle that sits at the object's position, as a fraction of its size:
    // (0, 0) the top-left corner, (0.5, 0.5) the centre.
    glm::vec2 pivot{0.5f, 0.5f};

    glm::vec3 WorldPosition() const { return Owner().WorldPosition(); }
    // The scale of the object with all its parents.
    glm::vec3 LossyScale() const { return Owner().WorldScale(); }
};

}  // namespace engine::ui
