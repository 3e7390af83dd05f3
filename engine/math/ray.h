#pragma once
// A half-line from an origin along a unit direction.

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    Ray() = default;
    Ray(const glm::vec3& origin, const glm::vec3& direction)
        : origin(origin), direction(glm::dot(direction, direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 0, 1)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
};

}  // namespace engine
