/*
 * Chooses the screen that holds the middle of a window, else the first non-empty one, caps the
 * size to it, and only then clamps the position, whose upper bound depends on the capped size.
 */
#include "engine/gl/screen_fit.h"

#include <cstdint>
#include <limits>

namespace engine::gl {
namespace {

bool Holds(const ScreenArea& screen, glm::ivec2 point) {
    return point.x >= screen.origin.x && point.y >= screen.origin.y && point.x < screen.origin.x + screen.size.x &&
           point.y < screen.origin.y + screen.size.y;
}

bool InIntRange(glm::i64vec2 p) {
    constexpr int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return p.x >= low && p.x <= high && p.y >= low && p.y <= high;
}

}  // namespace

ScreenPlace FitToScreens(const ScreenPlace& wanted, const std::vector<ScreenArea>& screens) {
    std::vector<ScreenArea> usable;
    for (const ScreenArea& s : screens)
        if (s.size.x > 0 && s.size.y > 0) usable.push_back(s);
    if (usable.empty()) return wanted;

    const ScreenArea* screen = &usable.front();
    std::optional<glm::ivec2> position;
    if (wanted.position) {
        // In 64 bits: a damaged setting may put the window anywhere an int reaches.
        const glm::i64vec2 middle = glm::i64vec2(*wanted.position) + glm::i64vec2(wanted.size) / int64_t{2};
        // The range check comes first, because narrowing an out-of-range middle to int could make
        // it land on a screen by accident.
        for (const ScreenArea& s : usable)
            if (InIntRange(middle) && Holds(s, glm::ivec2(middle))) {
                screen = &s;
                position = wanted.position;
                break;
            }
    }
    ScreenPlace fitted;
    fitted.size = glm::min(wanted.size, screen->size);
    if (position) {
        // On a 1920x1080 screen at (0, 0), an 800x600 window at (1500, 700) gets last = (1120,
        // 480) and moves there. The capped size keeps last from falling below the origin, as clamp
        // needs.
        const glm::ivec2 last = screen->origin + screen->size - fitted.size;
        fitted.position = glm::clamp(*position, screen->origin, last);
    }
    return fitted;
}

}  // namespace engine::gl
