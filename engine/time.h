#pragma once
// Frame time of the running engine. The frame loop (engine.cpp) is the only writer; everyone else reads
// through the static accessors, which answer for the current engine.

#include <cstdint>

namespace engine {

struct TimeState {
    double frameTime = 0;          // scaled and clamped to maxFrameTime
    double unscaledFrameTime = 0;  // clamped, not scaled
    double smoothedFrameTime = 0;  // running average of frameTime
    double gameTime = 0;           // sum of frameTime
    double unscaledTime = 0;       // sum of unscaledFrameTime
    double realTime = 0;           // sum of the unclamped, unscaled frame times since start
    double sceneStartTime = 0;     // gameTime when the last replacing scene load finished
    double timeScale = 1;
    double maxFrameTime = 1.0 / 3.0;
    double fixedStep = 0.02;
    double fixedTime = 0;  // game time of the last fixed step
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double FrameTime() { return State().frameTime; }
    static double UnscaledFrameTime() { return State().unscaledFrameTime; }
    static double SmoothedFrameTime() { return State().smoothedFrameTime; }
    static double GameTime() { return State().gameTime; }
    static double UnscaledTime() { return State().unscaledTime; }
    static double RealTime() { return State().realTime; }
    static double SceneTime() { return State().gameTime - State().sceneStartTime; }
    static double TimeScale() { return State().timeScale; }
    static void SetTimeScale(double scale) { State().timeScale = scale < 0 ? 0 : scale; }
    static double FixedStep() { return State().fixedStep; }
    static uint64_t FrameCount() { return State().frameCount; }

    // The state of the current engine; a fallback state answers when no engine runs.
    static TimeState& State();
};

}  // namespace engine
