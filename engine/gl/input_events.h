#pragma once
// Input gathered by the window during one frame's event pump, already in the engine's form (canvas
// pixels, origin lower-left, y up; see engine/input/input_event.h), in the order it happened. The pump
// also hands every event to the engine's input service; this list only shows what the platform said.
//
// Touches that the platform also reports as mouse events are recorded once, as touches.

#include <vector>

#include "engine/input/input_event.h"

namespace engine::gl {

using InputEvent = engine::input::InputEvent;
using InputEventKind = engine::input::InputEventKind;

struct InputEvents {
    std::vector<InputEvent> events;  // this frame's events, oldest first; cleared by the next pump

    void Add(const InputEvent& e) { events.push_back(e); }
    void Clear() { events.clear(); }
    bool Empty() const { return events.empty(); }
};

}  // namespace engine::gl
