#pragma once
// Euler angles of the globe's cameras, brought near zero: each component below -180 gains 360, each
// above 180 loses 360, once (190 is -170, 540 is 180), so limits can be compared with plain numbers.

#include <glm/glm.hpp>

namespace Gameplay::District {

inline float NormalizeAngle(float a) {
    if (a < -180) return a + 360;
    if (a > 180) return a - 360;
    return a;
}

inline glm::vec3 NormalizeAngles(const glm::vec3& e) { return {NormalizeAngle(e.x), NormalizeAngle(e.y), NormalizeAngle(e.z)}; }

}  // namespace Gameplay::District
