#pragma once
// A plane as a unit normal and the signed distance of the origin from it: points p with
// dot(normal, p) + distance == 0.

#include <cmath>
#include <glm/glm.hpp>

#include "engine/math/ray.h"

namespace engine {

struct Plane {
    Plane() = default;
    Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
        : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
    Plane(const glm::vec3& inNormal, float d) : normal(glm::normalize(inNormal)), distance(d) {}

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0; }
    glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    // True when the ray meets the plane in front of its origin; `enter` is the distance along the ray
    // (0 for a ray parallel to the plane, negative when the plane is behind).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float from = -glm::dot(ray.origin, normal) - distance;
        if (std::abs(along) < 1e-7f) {
            enter = 0;
            return false;
        }
        enter = from / along;
        return enter > 0;
    }

    glm::vec3 normal{0, 1, 0};
    float distance = 0;
};

}  // namespace engine
