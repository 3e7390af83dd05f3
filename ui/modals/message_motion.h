#pragma once
// How a short message moves over its life d: it fades in to full at a quarter of its life and out to
// nothing at the end, swells to full size at 38.2 % of it, and a new message stacks below the last
// live one (wrapping to the top of its parent when it would start below the bottom).
//
// Positions here are y up, like the UI rectangles' anchored positions.

#include <glm/glm.hpp>

namespace UI::Modals {

struct MessageMotion {
    static float Alpha(float t, float duration);
    static float Scale(float t, float duration);
    // Where a new panel of newHeight starts under the last live panel at lastPosition, lastHeight high.
    // parentHeight 0 means the parent is not a rectangle (no wrapping).
    static glm::vec2 StackedPosition(glm::vec2 lastPosition, float lastHeight, float newHeight,
                                     float parentHeight, float anchorMinY);
    static constexpr float speedUpPerNewMessage = 1.1f;
};

}  // namespace UI::Modals
