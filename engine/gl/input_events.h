#pragma once
// Pointer input gathered by the window during one frame's event pump, in canvas pixels (top-left
// origin, y down), in the order it happened. The engine's input layer turns it into touches and UI
// events; the window only records what the platform said.
//
// The mouse reports as pointer 0 (it stands in for one finger); touches report as pointers 1, 2, ...
// numbered by finger while that finger is down. Touches that the platform also reports as mouse
// events are recorded once, as touches.

#include <glm/glm.hpp>
#include <vector>

namespace engine::gl {

enum class InputEventKind {
    PointerDown,  // button pressed or finger touched
    PointerUp,    // button released or finger lifted
    PointerMove,  // mouse moved (pressed or not) or finger dragged
    Wheel,        // mouse wheel; position is where the mouse is
};

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    int pointerId = 0;  // 0: mouse, 1+: touch
    int button = 0;     // mouse button for Down/Up: 1 left, 2 middle, 3 right; 0 for touches and moves
    glm::vec2 position{0, 0};
    glm::vec2 wheel{0, 0};  // Wheel only: x right, y up (away from the player), in notches
};

struct InputEvents {
    std::vector<InputEvent> events;  // this frame's events, oldest first; cleared by the next pump

    void Add(const InputEvent& e) { events.push_back(e); }
    void Clear() { events.clear(); }
    bool Empty() const { return events.empty(); }
};

}  // namespace engine::gl
