#pragma once
// One live particle of an emitter, as emitters hand them out and take them back (GetParticles /
// SetParticles), and the emit parameters that override an emitter's own settings for one emission.

#include <glm/glm.hpp>
#include <optional>

#include "engine/canvas.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // in the emitter's simulation space
    glm::vec3 velocity{0.0f};  // units per second, same space
    glm::vec3 startSize{1.0f};
    Color startColor;
    float startLifetime = 1;
    // Seconds left; at 0 or below the particle has ended (kept, frozen, only when the emitter keeps them).
    float remainingLifetime = 1;
    uint32_t randomSeed = 0;

    float Age() const { return startLifetime - remainingLifetime; }
    // 0 at birth, 1 at the end of its lifetime (and after).
    float NormalizedAge() const;
};

struct EmitParams {
    std::optional<glm::vec3> position;  // else from the emitter's shape
    std::optional<glm::vec3> velocity;  // else the shape's direction × start speed
    std::optional<glm::vec3> startSize;
    std::optional<Color> startColor;
    std::optional<float> startLifetime;
};

inline float Particle::NormalizedAge() const {
    if (startLifetime <= 0 || remainingLifetime <= 0) return 1;
    const float t = 1 - remainingLifetime / startLifetime;
    return t < 0 ? 0 : t;
}

}  // namespace engine
