#pragma once
// Scalar and vector helpers that game code leans on: wrapping, easing toward a target, angles.

#include <glm/glm.hpp>
#include <limits>

namespace engine::math {

constexpr float Pi = 3.14159265358979f;

// t in [0, length): like a modulo that never goes negative.
float Repeat(float t, float length);
// Bounces t between 0 and length.
float PingPong(float t, float length);
float Clamp01(float t);
float Lerp(float a, float b, float t);            // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);  // t used as given, so it can overshoot
float InverseLerp(float a, float b, float value);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 LerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t);
// The shortest signed turn from `current` to `target`, in degrees, in [-180, 180).
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Steps toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float MoveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring toward target: reaches it in about smoothTime, never overshoots it.
// `velocity` carries the rate between calls. maxSpeed limits the speed (infinite by default).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
// +1 for zero and above, -1 below.
inline float Sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

}  // namespace engine::math
