#pragma once
// Turns SDL mouse, wheel, touch and key events into InputEvents in canvas pixels, y up (see
// input_events.h): the platform's y-down positions are turned around here, once.

#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

#include "engine/gl/input_events.h"

union SDL_Event;

namespace engine::gl {

class InputCollector {
public:
    // windowSize: the window in the coordinates mouse events use; canvasSize: what they map onto.
    void SetMapping(glm::vec2 windowSize, glm::vec2 canvasSize);
    // Appends the event to `out` when it is input; false when it is not.
    bool Collect(const SDL_Event& event, InputEvents& out);
    // Fingers currently down.
    size_t FingersDown() const { return fingers_.size(); }

private:
    struct Finger {
        int64_t touch;
        int64_t finger;
        int pointerId;
    };
    int PointerFor(int64_t touch, int64_t finger, bool assign);
    void Release(int64_t touch, int64_t finger);
    glm::vec2 ToCanvas(glm::vec2 yDown) const;

    glm::vec2 windowToCanvas_{1, 1};
    glm::vec2 canvasSize_{1, 1};
    std::vector<Finger> fingers_;
};

}  // namespace engine::gl
