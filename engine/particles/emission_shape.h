#pragma once
// Where new particles start and which way they go, in the emitter's local space. Cones open along the
// emitter's up axis (+y), as do boxes; spheres send particles outward from their centre.

#include <glm/glm.hpp>

namespace engine {

class Random;

struct EmissionShape {
    enum class Kind { Point, Cone, Sphere, Box };
    Kind kind = Kind::Cone;
    float angle = 25;  // cone: half opening angle, degrees
    float radius = 1;  // cone base and sphere
    // Sphere: 0 emits from the surface only, 1 from anywhere inside.
    float radiusThickness = 1;
    glm::vec3 boxSize{1.0f};
    // Directions drawn at random instead of along the shape.
    bool randomDirection = false;

    struct Sample {
        glm::vec3 position;
        glm::vec3 direction;  // unit length
    };
    Sample Pick(Random& random) const;
};

}  // namespace engine
