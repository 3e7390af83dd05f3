/*
 * Does the arithmetic of a rectangle held as anchors and offsets, without touching a live
 * transform except in From and Apply. Since a corner is anchor times parent size plus offset, one
 * corner can be written in many ways. The methods that compare or limit shapes therefore bring
 * both sides to common terms first, which is why they need the parent's size.
 */
#include "ui/common/rect_geometry.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace Common::UI {

const RectGeometry RectGeometry::Full{{0, 0}, {1, 1}};

RectGeometry RectGeometry::From(const engine::ui::RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.OffsetMin(), rect.OffsetMax()};
}

void RectGeometry::Apply(engine::ui::RectTransform& target) const {
    // Anchors go first, so the offsets written after them stand whatever the anchor change does to
    // them.
    target.SetAnchors(anchorMin, anchorMax);
    target.SetOffsetMin(offsetMin);
    target.SetOffsetMax(offsetMax);
}

void RectGeometry::SetInvariantAnchorMin(glm::vec2 anchor, glm::vec2 parentSize) {
    // Must come before the anchor is overwritten. In a parent 100 wide, anchor 0 with offset 10
    // moved to anchor 0.5 gets offset -40: the corner stays at 10.
    offsetMin += (anchorMin - anchor) * parentSize;
    anchorMin = anchor;
}

void RectGeometry::SetInvariantAnchorMax(glm::vec2 anchor, glm::vec2 parentSize) {
    offsetMax += (anchorMax - anchor) * parentSize;
    anchorMax = anchor;
}

float RectGeometry::SqrDistance(const RectGeometry& other, glm::vec2 parentSize) const {
    // The gap between the two corners' positions, so equal corners written with different anchors
    // give 0, although == tells them apart.
    const glm::vec2 a = (anchorMin - other.anchorMin) * parentSize + offsetMin - other.offsetMin;
    const glm::vec2 b = (anchorMax - other.anchorMax) * parentSize + offsetMax - other.offsetMax;
    return glm::dot(a, a) + glm::dot(b, b);
}

void RectGeometry::Clamp(RectGeometry min, RectGeometry max, glm::vec2 parentSize) {
    // The limits are copies, so re-anchoring them leaves the caller's values alone. On the same
    // anchors, offsets compare directly.
    min.SetInvariantAnchorMin(anchorMin, parentSize);
    min.SetInvariantAnchorMax(anchorMax, parentSize);
    max.SetInvariantAnchorMin(anchorMin, parentSize);
    max.SetInvariantAnchorMax(anchorMax, parentSize);
    // Either may be the larger along an axis (a corner that grows downwards has a smaller max offset).
    const auto clamp = [](float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); };
    for (int i = 0; i < 2; ++i) {
        offsetMin[i] = clamp(offsetMin[i], min.offsetMin[i], max.offsetMin[i]);
        offsetMax[i] = clamp(offsetMax[i], min.offsetMax[i], max.offsetMax[i]);
    }
}

RectGeometry RectGeometry::Lerp(const RectGeometry& source, const RectGeometry& target, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A corner is linear in anchor and offset, so one t for both moves it in a straight line while
    // the parent keeps its size.
    return {glm::mix(source.anchorMin, target.anchorMin, t), glm::mix(source.anchorMax, target.anchorMax, t),
            glm::mix(source.offsetMin, target.offsetMin, t), glm::mix(source.offsetMax, target.offsetMax, t)};
}

}  // namespace Common::UI
