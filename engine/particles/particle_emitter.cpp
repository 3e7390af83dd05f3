/*
 * Each step moves the live particles, drops those that have ended, emits what the elapsed time
 * owes and rebuilds what drawing reads. Emission by rate, by burst and by direct call all goes
 * through EmitOne, which enforces the particle limit and draws from the emitter's own generator.
 * cycleTime_ and rateCarry_ carry unfinished emission from one step to the next. instances_
 * mirrors particles_ index by index, so code that edits particles has to rebuild it before
 * anything is drawn.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"
#include "engine/time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}  // namespace

ParticleEmitter::ParticleEmitter() : random_(Random::Shared().NextUint()) {}

// Settings are copied one by one, so a setting added to the class must be added here too, or
// copies get its default. The run state is left out: a copy of a playing emitter is not playing,
// and its own first enable can still start it.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable(other),
      duration(other.duration),
      looping(other.looping),
      playOnEnable(other.playOnEnable),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      startColorRange(other.startColorRange),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      useUnscaledTime(other.useUnscaledTime),
      maxParticles(other.maxParticles),
      keepEndedParticles(other.keepEndedParticles),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      random_(Random::Shared().NextUint()) {}  // a copy starts without particles, with its own randomness

// --- control --------------------------------------------------------------------------------------------

void ParticleEmitter::Reserve() {
    // A negative limit would turn into a huge size_t, so it counts as 0.
    const auto capacity = static_cast<size_t>(std::max(0, maxParticles));
    particles_.reserve(capacity);
    instances_.reserve(capacity);
}

void ParticleEmitter::Play() {
    Reserve();
    // Only an emitter that is not emitting starts a new cycle; calling Play during emission
    // changes neither the cycle time nor the carry.
    if (!emitting_) {
        // Just before 0, so that bursts at the very start of the cycle go off in the first step.
        cycleTime_ = -1e-7f;
        rateCarry_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

// playing_ stays set here; Simulate clears it once the last particle is gone.
void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() {
    particles_.clear();
    instances_.clear();
    Reserve();
}

void ParticleEmitter::OnEnable() {
    Reserve();
    // Only the first enable starts emission by itself. A later one leaves the emitter as it was,
    // so one that was stopped stays stopped.
    if (!everEnabled_ && playOnEnable) Play();
    everEnabled_ = true;
}

void ParticleEmitter::OnLateFrame() {
    Simulate(static_cast<float>(useUnscaledTime ? Time::UnscaledFrameTime() : Time::FrameTime()));
}

// --- emission -------------------------------------------------------------------------------------------

void ParticleEmitter::EmitOne(const EmitParams* params) {
    // Particles over the limit are dropped, not postponed: RunEmission has already taken them off
    // the carry.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    // Simulate stores the new cycleTime_ only after emitting, so all particles of one step read
    // their curves at the same point. At 2 s of a 5 s cycle that is 0.4.
    const float cycle = duration > 0 ? std::clamp(cycleTime_ / duration, 0.0f, 1.0f) : 0;
    Particle p;
    // The order of draws from random_ decides what a seed produces; adding or moving a draw
    // changes the result for the same SetSeed.
    p.randomSeed = random_.NextUint();
    const EmissionShape::Sample sample = shape.Pick(random_);
    p.position = params && params->position ? *params->position : sample.position;
    p.velocity = params && params->velocity ? *params->velocity
                                            : sample.direction * startSpeed.Evaluate(cycle, random_.Value());
    p.startSize = params && params->startSize ? *params->startSize : startSize;
    if (params && params->startColor) {
        p.startColor = *params->startColor;
    } else {
        p.startColor = startColor;
        if (startColorRange) {
            const glm::vec4 c = startColorRange->Evaluate(random_.Value());
            p.startColor = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, c.a * startColor.a};
        }
    }
    p.startLifetime = params && params->startLifetime ? *params->startLifetime
                                                      : startLifetime.Evaluate(cycle, random_.Value());
    p.remainingLifetime = p.startLifetime;
    // World-space particles leave the emitter's space at birth, while a position from params
    // counts as world space already. The 0 in the velocity's fourth component leaves out the
    // translation, but the object's scale still affects speed.
    if (simulationSpace == SimulationSpace::World && IsAlive() && !(params && params->position)) {
        const glm::mat4 world = Owner().WorldMatrix();
        p.position = glm::vec3(world * glm::vec4(p.position, 1));
        if (!(params && params->velocity)) p.velocity = glm::vec3(world * glm::vec4(p.velocity, 0));
    }
    particles_.push_back(p);
}

// Works without Play and leaves the cycle alone. The instances are rebuilt once after the loop, so
// the new particles can be drawn before the next step.
void ParticleEmitter::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i) EmitOne(nullptr);
    RefreshInstances();
}

void ParticleEmitter::Emit(const EmitParams& params, int count) {
    Reserve();
    for (int i = 0; i < count; ++i) EmitOne(&params);
    RefreshInstances();
}

// Emission owed for the cycle interval (from, to]; `to` does not pass the cycle's end.
void ParticleEmitter::RunEmission(float from, float to) {
    // The fraction left over waits for later steps: at 10 per second and steps of 0.016 s, each
    // adds 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12. The lower bound
    // of 0 keeps the tiny negative start time from counting.
    rateCarry_ += std::max(0.0f, rateOverTime) * (to - std::max(from, 0.0f));
    const int byRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= static_cast<float>(byRate);
    for (int i = 0; i < byRate; ++i) EmitOne(nullptr);
    for (const Burst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const float at = b.time + static_cast<float>(c) * b.interval;
            // Open at the start and closed at the end, so a burst at 1.0 goes off in the step
            // (0.9, 1.0] and not again in (1.0, 1.1].
            if (at > from && at <= to)
                for (int k = 0; k < b.count; ++k) EmitOne(nullptr);
        }
}

// --- simulation -----------------------------------------------------------------------------------------

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Move first, so that particles emitted in this step start where they were born.
    glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
    // Gravity points down in the world, so local particles need it turned into the emitter's
    // frame; otherwise it would tilt with the emitter.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0 && IsAlive())
        gravity = glm::inverse(Owner().WorldRotation()) * gravity;
    bool anyEnded = false;
    for (Particle& p : particles_) {
        if (p.remainingLifetime <= 0) continue;  // kept ended particles stay frozen
        // Never past the end of its lifetime, so a particle stops exactly where its flight ends.
        const float step = std::min(dt, p.remainingLifetime);
        // Velocity changes before position: from rest, with gravityModifier 1 and a step of 0.1 s,
        // the speed becomes 0.981 and the particle falls 0.0981.
        p.velocity += gravity * step;
        p.position += p.velocity * step;
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) {
            p.remainingLifetime = 0;
            anyEnded = true;
        }
    }
    if (anyEnded && !keepEndedParticles)  // order-keeping, so indices stay in emission order
        std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (playing_ && emitting_) {
        // A step may cross the end of a cycle. With duration 5, cycle time 4.9 and dt 0.3, the
        // first pass covers (4.9, 5] and the second (-0.1, 0.2]; a longer step goes round more
        // often.
        float from = cycleTime_, to = cycleTime_ + dt;
        while (true) {
            const float end = duration > 0 ? std::min(to, duration) : to;
            RunEmission(from, end);
            if (duration <= 0 || to < duration) break;
            if (!looping) {
                emitting_ = false;
                to = duration;
                break;
            }
            from -= duration;  // the next cycle; bursts at its time 0 go off too
            to -= duration;
            from = std::min(from, -1e-7f);
        }
        cycleTime_ = std::max(0.0f, to);
    }
    // With keepEndedParticles the list does not empty by itself, so the emitter counts as playing
    // until it is cleared and stepped again.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    RefreshInstances();
}

// Local particles take the emitter's matrix as it is at this call, so they follow a moved emitter
// only at the next refresh. World particles need no matrix of the emitter.
void ParticleEmitter::RefreshInstances() {
    instances_.resize(particles_.size());
    const glm::mat4 space =
        simulationSpace == SimulationSpace::Local && IsAlive() ? Owner().WorldMatrix() : glm::mat4(1.0f);
    glm::vec3 low(0.0f), high(0.0f);
    float largest = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float age = p.NormalizedAge();
        glm::vec3 size = p.startSize;
        if (sizeOverLifetime) size *= sizeOverLifetime->Evaluate(age);
        glm::vec4 c(p.startColor.r, p.startColor.g, p.startColor.b, p.startColor.a);
        if (colorOverLifetime) c *= colorOverLifetime->Evaluate(age);
        const glm::mat4 m = glm::scale(glm::translate(space, p.position), size);
        instances_[i] = {m, c};
        const glm::vec3 at(m[3]);
        // The first particle starts the box; starting from zero would stretch it to the world
        // origin.
        low = i == 0 ? at : glm::min(low, at);
        high = i == 0 ? at : glm::max(high, at);
        largest = std::max(largest, glm::length(glm::vec3(m[0])) + glm::length(glm::vec3(m[1])) + glm::length(glm::vec3(m[2])));
    }
    bounds_ = particles_.empty() ? Bounds() : Bounds::FromMinMax(low, high);
    bounds_.Expand(2 * largest);  // a mesh within the unit cube, turned any way, stays within this
}

// --- reading and writing --------------------------------------------------------------------------------

int ParticleEmitter::GetParticles(std::span<Particle> out, int offset) const {
    // This check also keeps the subtraction below from wrapping. With 10 particles, offset 8 and
    // room for 5, 2 are copied.
    if (offset < 0 || offset >= ParticleCount()) return 0;
    const size_t n = std::min(out.size(), particles_.size() - static_cast<size_t>(offset));
    std::copy_n(particles_.begin() + offset, n, out.begin());
    return static_cast<int>(n);
}

int ParticleEmitter::SetParticles(std::span<const Particle> in, int offset) {
    if (offset < 0 || offset >= ParticleCount()) return 0;
    const size_t n = std::min(in.size(), particles_.size() - static_cast<size_t>(offset));
    std::copy_n(in.begin(), n, particles_.begin() + offset);
    RefreshInstances();
    return static_cast<int>(n);
}

}  // namespace engine
