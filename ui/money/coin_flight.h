#pragma once
// The flight of one coin of a swarm, in the effects layer's units: it bursts out on a spiral (each
// coin of a swarm a little further round and out), slightly away from its target, then falls toward the
// target with a pull that grows as it nears, and lands once it has passed the target.

#include <glm/glm.hpp>

namespace UI {

struct CoinFlight {
    glm::vec2 position{0, 0};
    glm::vec2 velocity{0, 0};
    glm::vec2 projectionDirection{0, 0};  // from the spawn point toward the target
    bool landed = false;

    // Coin index of a swarm spawned at spawn flying to target. radius is the coin icon's (width +
    // height) / 2; jitter a random point in the unit circle. A coin spawned on its target has nowhere to
    // fly and has landed at once.
    static CoinFlight Launch(int index, glm::vec2 spawn, glm::vec2 target, float radius, float gravity,
                             float randomness, glm::vec2 jitter);
    // One frame of dt seconds; diagonal is the length of the layer's diagonal. Returns landed.
    bool Step(float dt, glm::vec2 target, float diagonal, float gravity);
};

// The floating "+1.5a" label of a payout: it drifts, slows and fades over its duration.
struct FloatingLabel {
    glm::vec2 position{0, 0};
    glm::vec2 velocity{0, 0};
    float time = 0;
    float alpha = 1;

    // One frame of dt seconds. Returns false once the label has outlived duration.
    bool Step(float dt, float duration);
};

// How many coins an amount flies: one per unit for small amounts, then logarithmically more.
struct SwarmSize {
    static constexpr double smoothSmallThreshold = 3.5;
    static constexpr double smoothBigThreshold = 7.0;
    static int SmoothSmall(double requested, int countMax = 25);
    static int SmoothBig(double requested, int countMax = 250);
};

}  // namespace UI
