/*
 * Builds scripted touches as path functions over a progress value from 0 to 1 and plays them as
 * pointer events. The factories differ only in the paths they hand over, and a tap is a hold of
 * zero duration. Input::BeginFrame calls Update each frame and drops the gesture once it returns
 * true.
 */
#include "engine/input/gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace engine::input {

Gesture Gesture::Tap(double start, glm::vec2 p, int pointer) { return Hold(start, p, 0, pointer); }

Gesture Gesture::Hold(double start, glm::vec2 p, double duration, int pointer) {
    return Gesture(start, duration, {{pointer, [p](float) { return p; }}});
}

Gesture Gesture::Drag(double start, glm::vec2 from, glm::vec2 to, double duration, int pointer) {
    return Gesture(start, duration, {{pointer, [from, to](float t) { return from + (to - from) * t; }}});
}

Gesture Gesture::TwoFingers(double start, glm::vec2 centre, float r0, float r1, float a0, float a1, double duration,
                            int firstPointer) {
    const auto finger = [=](float side) {
        return [=](float t) {
            const float r = r0 + (r1 - r0) * t;
            const float a = glm::radians(a0 + (a1 - a0) * t);
            return centre + side * r * glm::vec2(std::cos(a), std::sin(a));
        };
    };
    // The first finger sits behind the centre, so the direction from the first to the second is the angle.
    return Gesture(start, duration, {{firstPointer, finger(-1)}, {firstPointer + 1, finger(1)}});
}

// The first due call presses each finger at path(0). With a duration, moving and lifting wait for
// a later call, even when that first call already comes after the end.
bool Gesture::Update(double now, Input& input) {
    if (now + 1e-9 < startTime_) return false;
    if (!pressed_) {
        pressed_ = true;
        for (const Finger& f : fingers_) input.Inject(InputEvent::Down(f.pointerId, f.path(0), f.pointerId == 0 ? 1 : 0));
        if (duration_ > 0) return false;  // a tap lifts in the same frame
    }
    const bool done = now + 1e-9 >= EndTime();
    // Starting at 2 with duration 0.5, now = 2.25 gives t = 0.5. A late frame is capped at 1, so
    // the lift lands exactly on the path's end.
    const float t = duration_ > 0 ? static_cast<float>(std::min(1.0, (now - startTime_) / duration_)) : 1.0f;
    for (const Finger& f : fingers_) {
        const glm::vec2 p = f.path(t);
        if (duration_ > 0) input.Inject(InputEvent::Move(f.pointerId, p));
        if (done) input.Inject(InputEvent::Up(f.pointerId, p, f.pointerId == 0 ? 1 : 0));
    }
    return done;
}

}  // namespace engine::input
