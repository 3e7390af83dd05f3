#pragma once
// A particle setting that is a constant, a random pick between two constants, or a curve over the
// emitter's cycle (normalised time 0…1 of its duration).

#include "engine/math/animation_curve.h"

namespace engine {

struct ParticleValue {
    enum class Mode { Constant, RandomBetween, Curve };
    Mode mode = Mode::Constant;
    float constant = 1;
    float constantMax = 1;  // RandomBetween: picked uniformly between constant and constantMax
    AnimationCurve curve;   // Curve: evaluated at the emitter's normalised time

    ParticleValue() = default;
    ParticleValue(float value) : constant(value), constantMax(value) {}  // NOLINT: plain numbers read naturally
    static ParticleValue Between(float min, float max) {
        ParticleValue v(min);
        v.mode = Mode::RandomBetween;
        v.constantMax = max;
        return v;
    }
    static ParticleValue OverCycle(AnimationCurve c) {
        ParticleValue v;
        v.mode = Mode::Curve;
        v.curve = std::move(c);
        return v;
    }

    // `random01` is a uniform number in 0…1 from the emitter's generator.
    float Evaluate(float normalizedTime, float random01) const {
        switch (mode) {
            case Mode::Constant: return constant;
            case Mode::RandomBetween: return constant + (constantMax - constant) * random01;
            case Mode::Curve: return curve.Evaluate(normalizedTime);
        }
        return constant;
    }
};

}  // namespace engine
