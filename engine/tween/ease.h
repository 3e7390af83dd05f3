#pragma once
// Easing functions: progress 0…1 in, eased progress out. Every one maps 0 to 0 and 1 to 1; the Back and
// Elastic kinds leave 0…1 on the way (they overshoot), so values are interpolated without clamping.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,  // overshoots the target, then settles on it
    InOutBack,
    OutElastic,
    OutBounce,
};

// What a tween uses unless told otherwise (camera glides rely on it): a soft stop.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Strength of the Back kinds' overshoot; 1.70158 gives about 10 % past the target.
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot` is used by the Back kinds only. `t` outside 0…1 is clamped.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
