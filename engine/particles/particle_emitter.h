#pragma once
// A particle emitter: emits particles over time and in bursts from a shape, moves them (velocity,
// gravity) and ends them at the end of their lifetime, or keeps them frozen where they stopped until the
// emitter is cleared (keepEndedParticles; laid bricks are such particles).
//
// Live particles always move while the component is enabled on an active object; Play and Stop only
// start and stop emitting. The simulation runs in the late per-frame hook, after routines and
// animations, with game time (or unscaled time). Particle order is emission order, also when ended
// particles are removed, so indices read back with GetParticles are stable for kept particles.
// Steady frames allocate nothing: the particle and instance buffers are sized to maxParticles.

#include <optional>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/math/gradient.h"
#include "engine/math/random.h"
#include "engine/particles/emission_shape.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_value.h"
#include "engine/render/frame_list.h"
#include "engine/math/bounds.h"

namespace engine {

enum class SimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted when the emitter moves
};

class ParticleEmitter : public Cloneable<ParticleEmitter> {
public:
    struct Burst {
        float time = 0;  // seconds into the emitter's cycle
        int count = 1;
        int cycles = 1;  // how often it repeats within one cycle
        float interval = 0.01f;
    };

    // --- settings (change them before playing; maxParticles takes effect on the next Play or Clear)
    float duration = 5;  // one cycle, seconds
    bool looping = true;
    bool playOnEnable = true;
    ParticleValue startLifetime = 5;
    ParticleValue startSpeed = 5;
    glm::vec3 startSize{1.0f};
    Color startColor;
    // When set, each particle's start colour is picked at random along it, times startColor.
    std::optional<Gradient> startColorRange;
    float gravityModifier = 0;  // times 9.81 downward, in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    bool keepEndedParticles = false;
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    EmissionShape shape;
    // Multiplies the start colour over each particle's normalised age.
    std::optional<Gradient> colorOverLifetime;
    // Multiplies the start size over each particle's normalised age.
    std::optional<AnimationCurve> sizeOverLifetime;

    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& other);

    // --- control
    // Starts emitting from the beginning of a cycle (a paused emitter goes on where it was).
    void Play();
    // Stops emitting; particles in flight live on.
    void Stop();
    // Removes every particle now.
    void Clear();
    // Emitting, or particles of its emission still alive.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Seconds into the current cycle.
    float CycleTime() const { return cycleTime_ < 0 ? 0 : cycleTime_; }
    void SetSeed(uint32_t seed) { random_.InitState(seed); }

    // --- particles
    // Emits `count` particles now from the shape with the emitter's settings (count dropped beyond
    // maxParticles); with params, the given fields replace the emitter's.
    void Emit(int count);
    void Emit(const EmitParams& params, int count = 1);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Copies particles from `offset` on into `out`; returns how many were copied.
    int GetParticles(std::span<Particle> out, int offset = 0) const;
    // Overwrites particles from `offset` on with `in` (only particles that exist); returns how many.
    int SetParticles(std::span<const Particle> in, int offset = 0);

    // One simulation step (the late hook calls it with the frame time).
    void Simulate(float dt);

    // For drawing: a world matrix and colour per particle, refreshed by each simulation step and by
    // every emission or write. Valid until the next change of the emitter.
    std::span<const InstanceData> Instances() const { return instances_; }
    // World box around the particles' centres, grown by their largest size (empty without particles).
    const Bounds& InstanceBounds() const { return bounds_; }
    void RefreshInstances();

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void EmitOne(const EmitParams* params);
    void RunEmission(float from, float to);
    void Reserve();

    Random random_;
    std::vector<Particle> particles_;
    std::vector<InstanceData> instances_;
    Bounds bounds_;
    float cycleTime_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    bool everEnabled_ = false;
};

}  // namespace engine
