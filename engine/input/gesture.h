#pragma once
// A scripted touch: one or more fingers that go down at a start time, follow their paths for a duration
// (in unscaled seconds) and lift. Tests and the command-line script play these through Input::Play, so a
// drag, a hold or a two-finger pinch arrives frame by frame exactly as a player's would.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine::input {

class Input;

class Gesture {
public:
    // A finger's position at t in 0 … 1 of the gesture.
    using Path = std::function<glm::vec2(float t)>;
    struct Finger {
        int pointerId;
        Path path;
    };

    Gesture(double startTime, double duration, std::vector<Finger> fingers)
        : startTime_(startTime), duration_(duration < 0 ? 0 : duration), fingers_(std::move(fingers)) {}

    // One finger pressed at `p` and lifted in the same frame.
    static Gesture Tap(double start, glm::vec2 p, int pointer = 0);
    // One finger held still.
    static Gesture Hold(double start, glm::vec2 p, double duration, int pointer = 0);
    // One finger moved in a straight line.
    static Gesture Drag(double start, glm::vec2 from, glm::vec2 to, double duration, int pointer = 0);
    // Two fingers on opposite sides of `centre`, their distance going from 2·r0 to 2·r1 and their
    // direction from a0 to a1 degrees: a pinch when the radii differ, a turn when the angles do.
    static Gesture TwoFingers(double start, glm::vec2 centre, float r0, float r1, float a0, float a1, double duration,
                              int firstPointer = 1);

    // Injects what is due at unscaled time `now`; true once the fingers have lifted.
    bool Update(double now, Input& input);
    double StartTime() const { return startTime_; }
    double EndTime() const { return startTime_ + duration_; }

private:
    double startTime_;
    double duration_;
    std::vector<Finger> fingers_;
    bool pressed_ = false;
};

}  // namespace engine::input
