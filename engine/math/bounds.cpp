/*
 * Intersects a ray with a box, and refits a box after a matrix, by working on one axis at a time
 * instead of on faces or corners.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
    const glm::vec3 lo = Min(), hi = Max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // Parallel to this pair of faces: dividing by d is useless, so the origin alone decides
        // whether the axis rules out a hit.
        if (std::abs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::mat3 a(m);
    // Absolute columns add up the farthest reach on each axis: a quarter turn about z takes
    // extents (1, 2, 3) to (2, 1, 3).
    const glm::vec3 e = glm::abs(a[0]) * extents.x + glm::abs(a[1]) * extents.y + glm::abs(a[2]) * extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

}  // namespace engine
