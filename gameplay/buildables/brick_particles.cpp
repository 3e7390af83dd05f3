/*
 * Stores each particle with the game time of its last write and works out its position only when
 * read, so nothing has to move particles every frame. Emit and SetParticles stamp the time, and
 * GetParticles returns moved copies without changing the store.
 */
#include "gameplay/buildables/brick_particles.h"

#include <algorithm>

#include "engine/time.h"

namespace Gameplay::Buildables {

void BrickParticles::Emit(const BrickParticle& particle) {
    // A full store drops the new particle and keeps the old ones.
    if (Count() >= maxParticles) return;
    playing = true;
    particles.push_back(Live{particle, engine::Time::GameTime()});
}

BrickParticle BrickParticles::Current(const Live& live, double now) {
    BrickParticle p = live.particle;
    // Age stops at the lifetime: with a lifetime of 2 s and a speed of 3, a particle read after 5
    // s has moved 6, not 15.
    const float age = static_cast<float>(std::clamp(now - live.bornAt, 0.0, static_cast<double>(p.startLifetime)));
    p.position += p.velocity * age;
    return p;
}

int BrickParticles::GetParticles(std::span<BrickParticle> out, int offset) const {
    const double now = engine::Time::GameTime();
    int read = 0;
    for (int i = std::max(0, offset); i < Count() && read < static_cast<int>(out.size()); ++i)
        out[static_cast<size_t>(read++)] = Current(particles[static_cast<size_t>(i)], now);
    return read;
}

void BrickParticles::SetParticles(std::span<const BrickParticle> in, int offset) {
    const double now = engine::Time::GameTime();
    for (size_t k = 0; k < in.size(); ++k) {
        const int i = offset + static_cast<int>(k);
        // With an offset of -2 the first two entries are skipped and the third lands at index 0.
        if (i < 0 || i >= Count()) continue;
        // Positions from GetParticles already include the movement so far, so keeping the old
        // birth time would add it twice.
        particles[static_cast<size_t>(i)] = Live{in[k], now};
    }
}

}  // namespace Gameplay::Buildables
