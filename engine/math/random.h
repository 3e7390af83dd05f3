#pragma once
// Seedable random numbers (xoshiro128**): the same seed gives the same sequence on every machine.
// Random::Shared() is the engine-wide generator; tests seed it with InitState.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 0x2545F491u) { InitState(seed); }
    void InitState(uint32_t seed);

    uint32_t NextUint();
    // [0, 1], both ends included.
    float Value();
    // [min, max] for floats; [min, max) for ints (min when max <= min).
    float Range(float min, float max);
    int Range(int min, int max);
    // Uniform over the disc / ball of radius 1, and on the sphere's surface.
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();
    glm::vec3 OnUnitSphere();
    glm::quat Rotation();

    static Random& Shared();

private:
    uint32_t state_[4];
};

}  // namespace engine
