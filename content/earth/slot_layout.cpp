/*
 * Pushes crowded directions apart by visiting every pair in repeated rounds, because settling one
 * pair can crowd another. It stops after a round that moves nothing, or after 64.
 */
#include "content/earth/slot_layout.h"

#include <algorithm>
#include <cmath>

namespace content::earth {

void SpreadApart(std::vector<glm::vec3>& directions, float minDegrees) {
    const float minAngle = glm::radians(std::clamp(minDegrees, 0.0f, 90.0f));
    constexpr int maxRounds = 64;
    for (int round = 0; round < maxRounds; ++round) {
        bool moved = false;
        for (size_t i = 0; i < directions.size(); ++i)
            for (size_t j = i + 1; j < directions.size(); ++j) {
                glm::vec3& a = directions[i];
                glm::vec3& b = directions[j];
                // Rounding can take the dot product of unit vectors just past 1, where acos would
                // give NaN.
                const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
                // The small tolerance lets a pair just settled count as settled despite rounding.
                if (angle >= minAngle * 0.999f) continue;
                // Apart along the great circle through both: each turns away from the other by half the
                // gap. Two at the same place part east and west.
                glm::vec3 towardB = b - a * glm::dot(a, b), towardA = a - b * glm::dot(a, b);
                if (glm::dot(towardB, towardB) < 1e-12f || glm::dot(towardA, towardA) < 1e-12f) {
                    towardB = glm::cross(glm::vec3(0, 1, 0), a);
                    if (glm::dot(towardB, towardB) < 1e-12f) towardB = glm::vec3(1, 0, 0);
                    towardA = -towardB;
                }
                // With a minimum of 7 degrees, a pair 3 degrees apart turns 2 degrees each way.
                const float half = (minAngle - angle) * 0.5f;
                a = glm::normalize(a * std::cos(half) - glm::normalize(towardB) * std::sin(half));
                b = glm::normalize(b * std::cos(half) - glm::normalize(towardA) * std::sin(half));
                moved = true;
            }
        if (!moved) return;
    }
}

}  // namespace content::earth
