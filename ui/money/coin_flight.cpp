/*
 * Computes the motion of single coins and labels frame by frame, and turns an amount into a coin
 * count. Launch fixes a coin's starting velocity and its direction to the target; Step then moves
 * the coin, tests for landing against that direction and bends the velocity toward the target.
 */
#include "ui/money/coin_flight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace UI {
namespace {

constexpr float goldenRatioInverse = 0.618034f;
const double smoothSmallRate = std::exp(3.5);
const double smoothSmallShift = 2.5 * smoothSmallRate;
const double smoothBigRate = std::numbers::e / 7;

}  // namespace

CoinFlight CoinFlight::Launch(int index, glm::vec2 spawn, glm::vec2 target, float radius, float gravity,
                              float randomness, glm::vec2 jitter) {
    CoinFlight coin;
    coin.position = spawn;
    glm::vec2 toTarget = target - spawn;
    float distance = glm::length(toTarget);
    if (!(distance > 1e-4f)) {
        coin.landed = true;
        return coin;
    }
    coin.projectionDirection = toTarget / distance;
    // The spiral's length comes to radius * sqrt((index + 0.5) / pi), so each coin adds an equal
    // area: with radius 32, coin 0 gets about 12.8 and coin 24 about 89.
    float a = std::sqrt((static_cast<float>(index) + 0.5f) * 4 * std::numbers::pi_v<float>);
    glm::vec2 spiral = glm::vec2(std::sin(a), std::cos(a)) * a * radius / (2 * std::numbers::pi_v<float>);
    coin.velocity = spiral - coin.projectionDirection * gravity * goldenRatioInverse +
                    jitter * glm::length(spiral) * randomness;
    return coin;
}

bool CoinFlight::Step(float dt, glm::vec2 target, float diagonal, float gravity) {
    if (landed) return true;
    position += velocity * dt;
    glm::vec2 v = target - position;
    float distance = glm::length(v);
    // Passed the target, or exactly on it (where the pull has no direction).
    if (glm::dot(projectionDirection, v) < 0 || !(distance > 1e-4f)) {
        landed = true;
        return true;
    }
    // The pull is gravity * diagonal / distance: equal to gravity one diagonal away, twice that at
    // half the distance. The landing test above keeps distance from being zero here.
    velocity += v / distance * (diagonal * gravity / distance) * dt;
    return false;
}

bool FloatingLabel::Step(float dt, float duration) {
    float t0 = time;
    time += dt;
    if (time > duration) return false;
    position += velocity * dt;
    velocity *= 1 - dt;
    // The age is taken from before this frame's dt, so the first step keeps full alpha; halfway
    // through, alpha is 1 - 0.125 = 0.875.
    float age = duration > 0 ? t0 / duration : 1;
    alpha = 1 - age * age * age;
    return true;
}

int SwarmSize::SmoothSmall(double requested, int countMax) {
    if (!(requested > 0)) return 0;
    if (requested < smoothSmallThreshold) return static_cast<int>(requested);
    // Equals 3.5 + ln(requested + 2.5): 10 gives 6 coins, 1000 gives 10. The cap is applied before
    // the cast, so a huge amount cannot overflow int.
    return static_cast<int>(std::min(std::log(smoothSmallRate * requested + smoothSmallShift),
                                     static_cast<double>(countMax)));
}

int SwarmSize::SmoothBig(double requested, int countMax) {
    if (!(requested > 0)) return 0;
    if (requested < smoothBigThreshold) return static_cast<int>(requested);
    // Equals 7 * (1 + ln(requested / 7)), which meets the one-per-unit branch at 7; 70 gives 23
    // coins.
    return static_cast<int>(std::min(7 * std::log(smoothBigRate * requested), static_cast<double>(countMax)));
}

}  // namespace UI
