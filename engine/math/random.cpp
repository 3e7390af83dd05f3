/*
 * Produces a repeatable sequence from four words of state and shapes it into ranges, points and
 * rotations. InitState fills the state from one seed and NextUint advances it; the other draws are
 * built on NextUint, so adding or removing a call shifts every later result.
 */
#include "engine/math/random.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/math_functions.h"

namespace engine {
namespace {

// k must stay within 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    // SplitMix advances seed by reference, so the four words come from different inputs. Its
    // mixing is one-to-one, so they differ and can't all be zero, a state the generator would
    // never leave.
    for (uint32_t& s : state_) s = SplitMix(seed);
}

uint32_t Random::NextUint() {
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

// 24 bits fit a float exactly, and dividing by the largest 24-bit value makes 1 reachable.
float Random::Value() { return static_cast<float>(NextUint() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    // An empty range returns without drawing, so the sequence doesn't advance.
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // The high half of the 64-bit product scales the draw without a modulo: span 10 and draw
    // 0x80000000 give 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUint()) * span) >> 32));
}

glm::vec2 Random::InsideUnitCircle() {
    // Square root of a uniform radius keeps the density even over the area.
    const float angle = Range(0.0f, 2.0f * math::Pi);
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * math::Pi);
    // Uniform z gives equal area per band of the sphere; max keeps rounding from putting a
    // negative under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

glm::quat Random::Rotation() {
    const float u = Value(), v = Range(0.0f, 2.0f * math::Pi), w = Range(0.0f, 2.0f * math::Pi);
    const float a = std::sqrt(1 - u), b = std::sqrt(u);
    // a² + b² = 1, so the quaternion already has unit length and normalize only removes rounding
    // error.
    return glm::normalize(glm::quat(a * std::sin(v), a * std::cos(v), b * std::sin(w), b * std::cos(w)));
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
