#pragma once
// A small burst of stone chips where bricks land, while the player keeps buying steps in quick
// succession: a single purchase lands quietly; landings that follow each other within
// allowedHoldingDeltaTime burst, at most one burst per spawnStepParticleCooldown.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/particles/particle_emitter.h"
#include "framework/pool.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class BlockParticlesManager : public Movrelle::Helpers::Singletons::SingletonBehaviour<BlockParticlesManager> {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.BlockParticlesManager";

    class Particle : public Common::Pool::Poolable<engine::ParticleEmitter> {};
    class ParticlesPool : public Common::Pool::Pool<engine::ParticleEmitter, Particle> {
    public:
        using Pool::Pool;
        glm::vec3 spawnLocalScale{1.0f};
        const glm::vec3& SpawnLocalScale() const { return spawnLocalScale; }
    };

    // --- authored; only the first pool is used
    std::vector<ParticlesPool> particlesPool;
    float allowedHoldingDeltaTime = 0.2f;
    float spawnStepParticleCooldown = 0.1f;

    bool Destroyable() const override { return true; }
    bool IsHolding() const;
    bool IsReadyToSpawnStep() const;
    int BurstsSpawned() const { return burstsSpawned; }

    // Starts listening to landing bricks.
    void Init();
    void OnStepDone(const glm::vec3& point);
    // One burst at a world point.
    void SpawnStep(const glm::vec3& point);

private:
    double lastStepDoneTime = -1e9;
    double lastStepSpawnTime = 0;
    int burstsSpawned = 0;
    std::vector<Particle*> finishedScratch;  // bursts looked at while spawning, kept for its memory
};

}  // namespace Gameplay
