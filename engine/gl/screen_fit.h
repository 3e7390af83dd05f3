#pragma once
// Fitting a window to the screens: a remembered size or place may come from a larger monitor that is
// gone, a hand-edited settings file or a damaged one. No SDL here, so the rule is tested on its own.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine::gl {

// The part of one screen a window may use, in screen coordinates.
struct ScreenArea {
    glm::ivec2 origin{0, 0};
    glm::ivec2 size{0, 0};
};

struct ScreenPlace {
    std::optional<glm::ivec2> position;  // none: centred on the first screen
    glm::ivec2 size{0, 0};

    bool operator==(const ScreenPlace&) const = default;
};

// The window on the screen that holds its middle (a window with no place, or whose middle is on no
// screen, is centred on the first one): no larger than that screen, and moved as little as it takes to
// lie wholly on it. Without screens (the system reported none) the place is kept as it is.
ScreenPlace FitToScreens(const ScreenPlace& wanted, const std::vector<ScreenArea>& screens);

}  // namespace engine::gl
