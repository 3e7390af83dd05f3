/*
 * Wraps, blends and eases scalars, vectors and angles. Repeat is the base of the wrapping:
 * PingPong folds its result, and DeltaAngle uses it to find the short way round for LerpAngle and
 * MoveTowardsAngle. The functions keep no state; SmoothDamp's velocity belongs to the caller, who
 * must pass the same variable on each step.
 */
#include "engine/math/math_functions.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float Repeat(float t, float length) {
    // Written as a negation so that a NaN length also returns 0, as zero and negative lengths do.
    if (!(length > 0)) return 0;
    // floor rounds down for negative t too: Repeat(-30, 360) is -30 + 360 = 330, where fmod would
    // give -30.
    const float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : std::max(r, 0.0f);  // rounding can land exactly on length
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // The doubled period is folded at its middle: with length 2, t = 3 gives 2 - |3 - 2| = 1.
    return length - std::abs(t - length);
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// Equal ends would divide by zero, so they give 0.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw turn is 340, which becomes -20; exactly 180 becomes -180.
    if (delta >= 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float length = glm::length(d);
    // The zero test keeps the division below defined even when maxDistance is negative.
    if (length <= maxDistance || length == 0) return target;
    return current + d / length * maxDistance;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The target is restated as current + delta so the step crosses the wrap: 350 towards 10 by 5
    // aims at 370 and gives 355. The result is not wrapped back into [0, 360).
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // A closed-form approximation of a critically damped spring, stable for any frame time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for any x of zero or more,
    // so a long frame can't make the spring diverge.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance the spring sees: at maxSpeed 10 and smoothTime
    // 0.5 it pulls from at most 5 away.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = limitedTarget + (change + temp) * decay;
    // Never overshoot the real target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Scales the whole vector so the direction survives; limiting each component would bend the
    // path.
    if (const float length = glm::length(change); length > maxChange) change *= maxChange / length;
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = current - change + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target as seen from current, the
    // vector form of the scalar overshoot test.
    if (glm::dot(target - current, result - target) > 0) {
        result = target;
        velocity = glm::vec3(0);
    }
    return result;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the tiny constant takes
    // over near zero, where a relative tolerance would vanish.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-37f * 8);
}

}  // namespace engine::math
