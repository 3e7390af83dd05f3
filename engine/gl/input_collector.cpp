/*
 * Translates SDL events into the engine's input events, one at a time. SetMapping has to supply
 * the window and canvas sizes first, as every pointer position is scaled by them and then flipped
 * by ToCanvas. Touches also pass through a table of fingers that are down, which gives each a
 * small pointer number from its press to its release.
 */
#include "engine/gl/input_collector.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::gl {

// A window of 800x600 on a canvas of 1600x1200 gives a factor of 2. The minimum of 1 avoids
// dividing by zero. Call again when either size changes.
void InputCollector::SetMapping(glm::vec2 windowSize, glm::vec2 canvasSize) {
    windowSize = glm::max(windowSize, glm::vec2(1));
    windowToCanvas_ = canvasSize / windowSize;
    canvasSize_ = canvasSize;
}

// True means the event was input, even if nothing was appended, as for key repeats and mouse
// copies of touches.
bool InputCollector::Collect(const SDL_Event& event, InputEvents& out) {
    InputEvent e;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // already seen as a touch
            e.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
            e.button = event.button.button;
            e.position = ToCanvas(glm::vec2(event.button.x, event.button.y) * windowToCanvas_);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            e.kind = InputEventKind::PointerMove;
            e.position = ToCanvas(glm::vec2(event.motion.x, event.motion.y) * windowToCanvas_);
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reports reversed values under a flipped scroll direction; the sign turns them
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.kind = InputEventKind::Wheel;
            e.wheel = glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip;
            e.position = ToCanvas(glm::vec2(event.wheel.mouseX, event.wheel.mouseY) * windowToCanvas_);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const auto& f = event.tfinger;
            const bool down = event.type == SDL_FINGERDOWN;
            e.kind = down ? InputEventKind::PointerDown
                          : event.type == SDL_FINGERUP ? InputEventKind::PointerUp : InputEventKind::PointerMove;
            // Only a press may assign a number; moves and releases look up the existing one.
            e.pointerId = PointerFor(f.touchId, f.fingerId, down);
            if (e.pointerId == 0) return true;  // a finger we never saw go down
            e.position = ToCanvas(glm::vec2(f.x, f.y) * canvasSize_);  // touches come normalised to the window
            // Comes after the lookup, so the release event still carries its number, which is then
            // free again.
            if (event.type == SDL_FINGERUP) Release(f.touchId, f.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat) return true;  // held keys stay down; repeats add nothing
            e.kind = event.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
            e.key = SDL_GetKeyName(event.key.keysym.sym);
            break;
        default:
            return false;
    }
    out.Add(e);
    return true;
}

// On a canvas 1080 high, 100 from the top becomes 980 from the bottom.
glm::vec2 InputCollector::ToCanvas(glm::vec2 yDown) const { return {yDown.x, canvasSize_.y - yDown.y}; }

// Returns 0 for an unknown finger unless `assign` is set. If fingers 1 and 2 are down and 1 lifts,
// the next press gets 1 while the other keeps 2.
int InputCollector::PointerFor(int64_t touch, int64_t finger, bool assign) {
    for (const Finger& f : fingers_)
        if (f.touch == touch && f.finger == finger) return f.pointerId;
    if (!assign) return 0;
    // The lowest free number, so that a lone finger is always pointer 1.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.pointerId == id; })) ++id;
    fingers_.push_back({touch, finger, id});
    return id;
}

// Device and finger id are compared together, as finger ids alone may repeat across devices.
void InputCollector::Release(int64_t touch, int64_t finger) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.touch == touch && f.finger == finger; });
}

}  // namespace engine::gl
