#pragma once
// An axis-aligned box as centre and extents (half the size).

#include <glm/glm.hpp>

#include "engine/math/ray.h"

namespace engine {

struct Bounds {
    Bounds() = default;
    Bounds(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Bounds((min + max) * 0.5f, max - min); }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    void SetMinMax(const glm::vec3& min, const glm::vec3& max) { *this = FromMinMax(min, max); }
    // Grows to hold the point or the box.
    void Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(Min(), p)) && glm::all(glm::lessThanEqual(p, Max()));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
    }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, Min(), Max()); }
    // Distance along the ray to where it enters the box (0 when it starts inside); false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;
    // The box around this box carried through `matrix` (the corners' box, computed without them).
    Bounds Transformed(const glm::mat4& matrix) const;

    friend bool operator==(const Bounds&, const Bounds&) = default;

    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};

}  // namespace engine
