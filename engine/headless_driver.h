#pragma once
// Steps an engine frame by frame with a fixed frame time, as fast as the machine allows.

#include <functional>

#include "engine/engine.h"

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double frameTime = 1.0 / 60.0) : engine_(engine), frameTime_(frameTime) {}

    void Step(int frames = 1) {
        for (int i = 0; i < frames && !engine_.HasQuit(); ++i) engine_.Step(frameTime_);
    }
    // Steps until `seconds` of unscaled game time have passed (or the app quit); returns the frames run.
    int RunSeconds(double seconds) {
        const double end = Time::UnscaledTime() + seconds - frameTime_ * 0.5;
        int frames = 0;
        while (Time::UnscaledTime() < end && !engine_.HasQuit()) {
            engine_.Step(frameTime_);
            ++frames;
        }
        return frames;
    }
    // Steps until the condition holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            if (engine_.HasQuit()) return false;
            engine_.Step(frameTime_);
        }
        return condition();
    }
    double FrameTime() const { return frameTime_; }
    void SetFrameTime(double t) { frameTime_ = t; }

private:
    Engine& engine_;
    double frameTime_;
};

}  // namespace engine
