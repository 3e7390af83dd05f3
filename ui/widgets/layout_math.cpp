/*
 * Plain calculations without state: each function takes numbers and returns a shift, anchors, a
 * text or a position, and leaves applying them to its caller.
 */
#include "ui/widgets/layout_math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Common::UI {

glm::vec2 NotchShift::FindBestShift(const AxisRect& element, const AxisRect& cutout, int directions) {
    if (!element.Overlaps(cutout)) return {0, 0};
    const struct {
        int direction;
        // Each shift lines up the element's trailing edge with the cut-out's far side. An element
        // over x 0 to 100 and a cut-out over 80 to 120 give -20 for Left and 120 for Right.
        glm::vec2 shift;
    } candidates[] = {
        {Left, {cutout.min.x - element.max.x, 0}},
        {Right, {cutout.max.x - element.min.x, 0}},
        {Down, {0, cutout.min.y - element.max.y}},
        {Up, {0, cutout.max.y - element.min.y}},
    };
    glm::vec2 best{0, 0};
    float bestLength = INFINITY;
    for (const auto& c : candidates) {
        if (!(directions & c.direction)) continue;
        float length = glm::length(c.shift);
        if (length < bestLength) {
            bestLength = length;
            best = c.shift;
        }
    }
    return best;
}

SlicedFill SlicedFill::For(float value, float pivotX, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // NaN is replaced first because clamp would let it through.
    float v = std::clamp(std::isnan(value) ? 0.0f : value, 0.0f, 1.0f);
    SlicedFill fill{anchorMin, anchorMax};
    // A centred pivot counts as left. With the pivot at 1, a value of 0.3 puts anchorMin.x at 0.7.
    if (pivotX <= 0.5f)
        fill.anchorMax.x = v;
    else
        fill.anchorMin.x = 1 - v;
    return fill;
}

std::string ProgressInfo::Text(float value, float minValue, float maxValue, bool wholeNumbers) {
    char buffer[64];
    if (wholeNumbers) {
        std::snprintf(buffer, sizeof buffer, "%.0f/%.0f", static_cast<double>(value), static_cast<double>(maxValue));
    } else {
        // An empty range counts as 0 instead of dividing by zero. Value 7 between 2 and 12 gives
        // 50%; values outside the range are not clamped.
        float share = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
        std::snprintf(buffer, sizeof buffer, "%.0f%%", static_cast<double>(share) * 100);
    }
    return buffer;
}

float FollowTextPlacement::IconX(FollowSide side, TextAlignment alignment, float textWidth, float textRectWidth,
                                 float textPivotX, float textX, float spacing, float keepX) {
    const float w = textRectWidth, pt = textPivotX, tx = textX, W = textWidth, s = spacing;
    if (side == FollowSide::Left) {
        switch (alignment) {
        // For a width of 200, pivot 0.5, text 80 wide at x 0 and spacing 5, this gives 55; the
        // right side gives 145.
        case TextAlignment::Center: return w * pt - W * 0.5f - s + tx;
        case TextAlignment::Left: return tx + s;
        case TextAlignment::Right: return -(W + s + tx);
        }
    }
    switch (alignment) {
    case TextAlignment::Center: return W * 0.5f + w * (1 - pt) + s + tx;
    case TextAlignment::Left: return W + s + tx;
    case TextAlignment::Right: return keepX;
    }
    return keepX;
}

}  // namespace Common::UI
