#pragma once
// The arithmetic of the small layout widgets, apart from the objects they move: moving an element out
// of a display cut-out, the sliced progress bar's fill, a progress bar's info text, and where an icon
// sits at the end of a text.

#include <glm/glm.hpp>
#include <string>

namespace Common::UI {

struct AxisRect {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    bool Overlaps(const AxisRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

// The directions an element may move out of a cut-out, y up.
enum ShiftDirection : int { Left = 1, Right = 2, Down = 4, Up = 8 };

struct NotchShift {
    // The smallest shift among the allowed directions (tried Left, Right, Down, Up; the earlier wins a
    // tie) that moves element clear of cutout; zero when they do not overlap or nothing is allowed.
    static glm::vec2 FindBestShift(const AxisRect& element, const AxisRect& cutout, int directions);
};

struct SlicedFill {
    glm::vec2 anchorMin{0, 0};
    glm::vec2 anchorMax{1, 1};
    // The fill image's anchors for value (clamped to 0..1): it grows from its pivot's side.
    static SlicedFill For(float value, float pivotX, glm::vec2 anchorMin, glm::vec2 anchorMax);
};

struct ProgressInfo {
    // "3/10" with whole numbers, otherwise the share as a percentage without decimals ("45%").
    static std::string Text(float value, float minValue, float maxValue, bool wholeNumbers);
};

enum class TextAlignment { Left, Center, Right };
enum class FollowSide { Right = 0, Left = 1 };

struct FollowTextPlacement {
    // The icon's anchored x beside a text of preferred width textWidth in a rectangle of width
    // textRectWidth with pivot textPivotX at anchored x textX; spacing between them. Right-aligned texts
    // followed on the right keep the icon where it is (keepX).
    static float IconX(FollowSide side, TextAlignment alignment, float textWidth, float textRectWidth,
                       float textPivotX, float textX, float spacing, float keepX);
};

}  // namespace Common::UI
