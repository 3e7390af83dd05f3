#pragma once
// One piece of raw input as it enters the engine: canvas pixels, origin at the lower-left corner, y up.
// The mouse is pointer 0 (it stands in for one finger); touches are pointers 1, 2, ... while down.

#include <glm/glm.hpp>
#include <string>

namespace engine::input {

enum class InputEventKind {
    PointerDown,  // button pressed or finger touched
    PointerUp,    // button released or finger lifted
    PointerMove,  // mouse moved (pressed or not) or finger dragged
    Wheel,        // mouse wheel; position is where the mouse is
    KeyDown,
    KeyUp,
};

struct InputEvent {
    InputEventKind kind = InputEventKind::PointerMove;
    int pointerId = 0;  // 0: mouse, 1+: touch
    int button = 0;     // mouse button for Down/Up: 1 left, 2 middle, 3 right; 0 for touches and moves
    glm::vec2 position{0, 0};
    glm::vec2 wheel{0, 0};  // Wheel only: x right, y up (away from the player), in notches
    std::string key;        // Key events only: the key's name ("Escape", "Space", "A", ...)

    static InputEvent Down(int pointer, glm::vec2 p, int button = 1) { return {InputEventKind::PointerDown, pointer, button, p, {}, {}}; }
    static InputEvent Up(int pointer, glm::vec2 p, int button = 1) { return {InputEventKind::PointerUp, pointer, button, p, {}, {}}; }
    static InputEvent Move(int pointer, glm::vec2 p) { return {InputEventKind::PointerMove, pointer, 0, p, {}, {}}; }
    static InputEvent Scroll(glm::vec2 delta, glm::vec2 p) { return {InputEventKind::Wheel, 0, 0, p, delta, {}}; }
    static InputEvent Key(std::string name, bool down) {
        return {down ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, 0, {}, {}, std::move(name)};
    }
};

}  // namespace engine::input
