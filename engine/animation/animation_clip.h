#pragma once
// An animation clip: curves over time that drive properties of an object and its children, a length,
// how it wraps, and named events at clip times.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/animation_curve.h"

namespace engine {

enum class AnimatedProperty {
    PositionX, PositionY, PositionZ,  // local position
    RotationX, RotationY, RotationZ,  // local Euler angles, degrees
    ScaleX, ScaleY, ScaleZ,           // local scale
    Active,                           // above 0.5: active
    ColorR, ColorG, ColorB, ColorA,   // through the object's ColorTarget component
};

enum class ClipWrap {
    Once,          // plays to its end, holds the last pose and stops
    Loop,          // starts again from 0
    PingPong,      // plays back and forth
    ClampForever,  // holds the last pose but keeps playing (its time keeps growing)
};

struct AnimationClip {
    struct Curve {
        std::string path;  // child path relative to the animated object ("" is the object itself)
        AnimatedProperty property = AnimatedProperty::PositionX;
        AnimationCurve curve;
    };
    struct ClipEvent {
        float time = 0;
        std::string name;
    };

    std::string name;
    float length = 1;  // seconds
    ClipWrap wrap = ClipWrap::Once;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;

    AnimationClip& Add(std::string path, AnimatedProperty property, AnimationCurve curve) {
        curves.push_back({std::move(path), property, std::move(curve)});
        return *this;
    }
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
