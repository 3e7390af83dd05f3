/*
 * Stateless formulas turn a message's age into opacity and scale, and place a new panel under the
 * last one.
 */
#include "ui/modals/message_motion.h"

#include <cmath>

namespace UI::Modals {
namespace {

constexpr float goldenSection = 0.381966f;

}  // namespace

float MessageMotion::Alpha(float t, float duration) {
    if (!(duration > 0)) return 0;
    // t / duration of 0, 1/4 and 1 gives x of 1, 0 and 1, so alpha runs 0, 1, 0.
    float x = std::fabs(2 * std::sqrt(std::fmax(t, 0) / duration) - 1);
    return 1 - x * x * x;
}

float MessageMotion::Scale(float t, float duration) {
    if (!(duration > 0)) return 1;
    float x = t / duration - goldenSection;
    return 1 - goldenSection * x * x;
}

glm::vec2 MessageMotion::StackedPosition(glm::vec2 lastPosition, float lastHeight, float newHeight,
                                         float parentHeight, float anchorMinY) {
    glm::vec2 position = lastPosition + glm::vec2(0, -(lastHeight + newHeight));
    // The anchor term turns y into a height above the parent's bottom: with parent 960, anchor 0.5
    // and y -500 it is -20, so y becomes 460.
    if (parentHeight > 0 && parentHeight * anchorMinY + position.y < 0) position.y += parentHeight;
    return position;
}

}  // namespace UI::Modals
