#pragma once
// What the page's input events mean to the engine, apart from the browser so that it is tested on the
// desktop too: positions from CSS pixels of the canvas (origin top-left, y down) to canvas pixels (origin
// lower-left, y up), touch identifiers to pointer numbers, wheel deltas to notches and key values to the
// key names the desktop gives ("Escape", "Space", "Return", "A", "F3", "Left").

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::browser {

// The canvas on the page: its size in CSS pixels and in its own (drawing) pixels.
struct CanvasMapping {
    glm::vec2 cssSize{1, 1};
    glm::vec2 pixelSize{1, 1};

    glm::vec2 ToCanvas(glm::vec2 cssFromTopLeft) const;
};

// Touch identifiers as the browser gives them (any numbers, reused once a finger is lifted) to the
// engine's pointers: the lowest free number from 1, so that a lone finger is always pointer 1.
class TouchPointers {
public:
    // The pointer of a finger that went down; the same one again for an identifier already down.
    int Press(long identifier);
    // The pointer of a finger that is down; 0 for one never seen going down.
    int Find(long identifier) const;
    // Forgets the finger; its pointer (0 if unknown) is returned.
    int Release(long identifier);
    size_t Count() const { return fingers_.size(); }

private:
    struct Finger {
        long identifier;
        int pointer;
    };
    std::vector<Finger> fingers_;
};

// DOM_DELTA_PIXEL, _LINE and _PAGE.
enum class WheelUnit { Pixel = 0, Line = 1, Page = 2 };

// Notches of the desktop's wheel, up (away from the player) positive, from a wheel event's vertical or
// horizontal delta (positive down or right, as the browser gives it; horizontal notches are positive
// right, so pass `vertical` false for those). About 100 pixels or 3 lines make a notch.
float WheelNotches(double delta, WheelUnit unit, bool vertical = true);

// The desktop's name of a key from the KeyboardEvent's key and code values; empty for keys the game
// has no name for (modifiers alone, dead keys).
std::string KeyName(std::string_view key, std::string_view code);

}  // namespace engine::browser
