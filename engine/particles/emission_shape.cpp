#include "engine/particles/emission_shape.h"

#include <cmath>

#include "engine/math/random.h"

namespace engine {

EmissionShape::Sample EmissionShape::Pick(Random& random) const {
    Sample s{glm::vec3(0.0f), glm::vec3(0, 1, 0)};
    switch (kind) {
        case Kind::Point: break;
        case Kind::Cone: {
            // A point on the base disc; its direction leans outward in proportion to its distance from
            // the axis, up to the cone's angle at the rim.
            const glm::vec2 disc = random.InsideUnitCircle();
            s.position = glm::vec3(disc.x, 0, disc.y) * radius;
            const float lean = std::tan(glm::radians(glm::clamp(angle, 0.0f, 89.0f)));
            s.direction = glm::normalize(glm::vec3(disc.x * lean, 1, disc.y * lean));
            break;
        }
        case Kind::Sphere: {
            const glm::vec3 dir = random.OnUnitSphere();
            const float inner = 1 - glm::clamp(radiusThickness, 0.0f, 1.0f);
            const float r = radius * std::cbrt(inner * inner * inner + (1 - inner * inner * inner) * random.Value());
            s.position = dir * r;
            s.direction = dir;
            break;
        }
        case Kind::Box:
            s.position = glm::vec3(random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)) *
                         boxSize;
            break;
    }
    if (randomDirection) s.direction = random.OnUnitSphere();
    return s;
}

}  // namespace engine
