#pragma once
// An axis-aligned box as centre and extents (half the size), in world space unless said otherwise.
//
// The building, its pieces, the camera and the see-through controller exchange boxes of this shape.

#include <glm/glm.hpp>

namespace Gameplay {

struct Box {
    Box() = default;
    Box(const glm::vec3& center, const glm::vec3& size) : center(center), extents(size * 0.5f) {}
    static Box FromMinMax(const glm::vec3& min, const glm::vec3& max) { return Box((min + max) * 0.5f, max - min); }

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    void Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Box& other) { *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }
    // The box around this box carried through `matrix`.
    Box Transformed(const glm::mat4& matrix) const {
        const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
        glm::vec3 e(0.0f);
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(glm::vec3(matrix[axis])) * extents[axis];
        Box out;
        out.center = c;
        out.extents = e;
        return out;
    }

    friend bool operator==(const Box&, const Box&) = default;

    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};

}  // namespace Gameplay
