#pragma once
// Euler angles in degrees, applied z, then x, then y (so a yaw turns an already pitched object), read
// back in [0, 360). A positive x (pitch) turns forward (+z) down, a positive y (yaw) turns it right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::math {

glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be; identity for a
// zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

}  // namespace engine::math
