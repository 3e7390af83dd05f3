#pragma once
// Copies of vectors and colours with one component replaced, and division by an integer vector.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Common::ExtensionsVector {

inline glm::vec2 SubX(glm::vec2 v, float x) {
    return {x, v.y};
}
inline glm::vec2 SubY(glm::vec2 v, float y) {
    return {v.x, y};
}
// A 2D vector made 3D with the given z.
inline glm::vec3 SubZ(glm::vec2 v, float z) {
    return {v.x, v.y, z};
}

inline glm::vec3 SubX(glm::vec3 v, float x) {
    return {x, v.y, v.z};
}
inline glm::vec3 SubY(glm::vec3 v, float y) {
    return {v.x, y, v.z};
}
inline glm::vec3 SubZ(glm::vec3 v, float z) {
    return {v.x, v.y, z};
}

// A colour (r, g, b, a) with another alpha.
inline glm::vec4 SubA(glm::vec4 colour, float a) {
    return {colour.r, colour.g, colour.b, a};
}

// Component-wise division; a zero divisor gives an infinite (or NaN) component, as float division does.
inline glm::vec2 Div(glm::vec2 v, glm::ivec2 d) {
    return {v.x / float(d.x), v.y / float(d.y)};
}
inline glm::vec3 Div(glm::vec3 v, glm::ivec3 d) {
    return {v.x / float(d.x), v.y / float(d.y), v.z / float(d.z)};
}

}  // namespace Common::ExtensionsVector
