#pragma once
// The shape of a UI rectangle relative to its parent: anchors (fractions of the parent's size) and
// offsets of the lower-left and upper-right corners from them (parent units). Corner min = anchorMin ×
// parent size + offsetMin, corner max likewise.

#include <glm/glm.hpp>

namespace engine::ui {
class RectTransform;
}

namespace Common::UI {

struct RectGeometry {
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{0, 0};
    glm::vec2 offsetMin{0, 0};
    glm::vec2 offsetMax{0, 0};

    RectGeometry() = default;
    RectGeometry(glm::vec2 anchorMin, glm::vec2 anchorMax) : anchorMin(anchorMin), anchorMax(anchorMax) {}
    RectGeometry(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax)
        : anchorMin(anchorMin), anchorMax(anchorMax), offsetMin(offsetMin), offsetMax(offsetMax) {}
    static RectGeometry From(const engine::ui::RectTransform& rect);
    // Anchors (0, 0) … (1, 1), no offsets: the whole parent.
    static const RectGeometry Full;

    void Apply(engine::ui::RectTransform& target) const;
    // Moves an anchor and changes the offset so that the corner stays where it is.
    void SetInvariantAnchorMin(glm::vec2 anchor, glm::vec2 parentSize);
    void SetInvariantAnchorMax(glm::vec2 anchor, glm::vec2 parentSize);
    // The summed squared distances of the two corners, in parent units.
    float SqrDistance(const RectGeometry& other, glm::vec2 parentSize) const;
    // Keeps each offset between those of `min` and `max`, re-anchored to this geometry's anchors.
    void Clamp(RectGeometry min, RectGeometry max, glm::vec2 parentSize);
    // Member by member, t clamped to 0 … 1.
    static RectGeometry Lerp(const RectGeometry& source, const RectGeometry& target, float t);

    friend bool operator==(const RectGeometry&, const RectGeometry&) = default;
};

}  // namespace Common::UI
