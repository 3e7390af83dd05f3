#pragma once
// The bricks of one block while it is being laid: one particle per brick, in the block's emitter space
// (the piece's position and rotation, without its scale).
//
// A particle moves with its velocity for its lifetime and then stays where it stopped until the emitter
// is cleared, so laid bricks keep their place while the block is unfinished. Positions are evaluated
// from game time when read, so nothing has to run per frame. A renderer draws the particles as
// instanced bricks while Shown() is true.

#include <algorithm>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace Gameplay::Buildables {

struct BrickParticle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float startLifetime = 0;
    glm::vec3 startSize{1.0f};
};

class BrickParticles {
public:
    // Seconds a brick flies before it lands (the configured start lifetime).
    float startLifetime = 0.4f;
    int maxParticles = 1;

    int Count() const { return static_cast<int>(particles.size()); }
    // Ignored once maxParticles are alive.
    void Emit(const BrickParticle& particle);
    // Copies the particles from `offset` on, with their current positions; returns how many.
    int GetParticles(std::span<BrickParticle> out, int offset = 0) const;
    // Overwrites the particles from `offset` on; particles beyond the count are ignored.
    void SetParticles(std::span<const BrickParticle> in, int offset = 0);
    void Clear() { particles.clear(); }
    // Room for `count` particles, so that emitting them allocates nothing.
    void Reserve(int count) { particles.reserve(static_cast<size_t>(std::max(count, 0))); }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    // The emitter's renderer.
    bool Shown() const { return shown; }
    void SetShown(bool value) { shown = value; }

private:
    struct Live {
        BrickParticle particle;
        double bornAt;  // game time
    };
    static BrickParticle Current(const Live& live, double now);

    std::vector<Live> particles;
    bool playing = true;
    bool shown = false;
};

}  // namespace Gameplay::Buildables
