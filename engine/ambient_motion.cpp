/*
 * Turns the time since the last input into a linear level that Update moves once a frame and
 * Weight smooths.
 */
#include "engine/ambient_motion.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

void AmbientMotion::Wake(double unscaledTime) { lastInput_ = unscaledTime; }

void AmbientMotion::Update(double unscaledTime, double unscaledFrameTime, bool input, bool covered) {
    if (input) lastInput_ = unscaledTime;
    covered_ = covered;
    // Behind a window the scene shows a still shot: nothing moves there, and nothing eases.
    if (covered) {
        // Once uncovered, motion eases in from 0; input made meanwhile still counts, as it was
        // noted above.
        level_ = 0;
        return;
    }
    const bool moving = unscaledTime - lastInput_ < SettleAfterSeconds;
    const double step = unscaledFrameTime / EaseSeconds;
    // A frame of 0.15 s moves the level by 0.1.
    level_ = moving ? std::min(1.0, level_ + step) : std::max(0.0, level_ - step);
}

float AmbientMotion::Weight() const {
    const double x = std::clamp(level_, 0.0, 1.0);
    // Smoothstep flattens both ends: 0.25 becomes about 0.16, 0.5 stays 0.5.
    return static_cast<float>(x * x * (3 - 2 * x));
}

float AmbientMotion::CurrentWeight() { return Engine::HasCurrent() ? Engine::Current().Ambient().Weight() : 1.0f; }

bool AmbientMotion::IsCurrentlyCovered() { return Engine::HasCurrent() && Engine::Current().Ambient().IsCovered(); }

}  // namespace engine
