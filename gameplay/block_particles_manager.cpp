/*
 * Plays particle bursts where brick steps land, while the steps follow one another closely. Init
 * subscribes OnStepDone, which asks IsHolding and IsReadyToSpawnStep before SpawnStep places a
 * pooled burst. The times of the last step and the last burst link one landing to the next, in
 * unscaled time.
 */
#include "gameplay/block_particles_manager.h"

#include "framework/player_settings.h"

#include "engine/time.h"
#include "gameplay/buildables/buildable_bricks.h"

namespace Gameplay {

bool BlockParticlesManager::IsHolding() const {
    return engine::Time::UnscaledTime() <= lastStepDoneTime + allowedHoldingDeltaTime;
}

bool BlockParticlesManager::IsReadyToSpawnStep() const {
    // Reduced motion: half as many bursts.
    const double cooldown = spawnStepParticleCooldown * (Common::PlayerSettings::ReducedMotion() ? 2.0 : 1.0);
    return engine::Time::UnscaledTime() >= lastStepSpawnTime + cooldown;
}

void BlockParticlesManager::Init() {
    // Bound to this manager: landings after the scene ended never reach it.
    Buildables::BuildableBricks::OnStepDoneEvent().RemoveTagged(this);
    // Removing the earlier binding first keeps a repeated Init from handling each landing twice.
    Buildables::BuildableBricks::OnStepDoneEvent().Add(this, [this](glm::vec3 p) { OnStepDone(p); });
    lastStepDoneTime = engine::Time::UnscaledTime();
}

void BlockParticlesManager::OnStepDone(const glm::vec3& point) {
    if (IsHolding() && IsReadyToSpawnStep()) SpawnStep(point);
    // Set after the test, because IsHolding must see the previous step's time; set earlier, this
    // step would count as its own predecessor.
    lastStepDoneTime = engine::Time::UnscaledTime();
}

void BlockParticlesManager::SpawnStep(const glm::vec3& point) {
    if (!particlesPool.empty()) {
        ParticlesPool& pool = particlesPool.front();
        // Bursts that have died down go back to the pool first.
        finishedScratch.assign(pool.Actives().begin(), pool.Actives().end());
        // Walks a copy, so that Release can change the pool's active list meanwhile.
        for (Particle* done : finishedScratch)
            if (!done->Item() || !done->Item()->IsPlaying()) pool.Release(*done);
        finishedScratch.clear();
        pool.Retain(1, [&](Particle& particle, int) {
            engine::ParticleEmitter* emitter = particle.Item();
            if (!emitter) return;
            emitter->Owner().SetWorldPosition(point);
            emitter->Owner().SetLocalScale(pool.SpawnLocalScale());
            emitter->Play();
        });
    }
    // Counted even when there is no pool, so the cooldown restarts either way.
    ++burstsSpawned;
    lastStepSpawnTime = engine::Time::UnscaledTime();
}

}  // namespace Gameplay
