// One frame with 1,000 live particles and 250 running tweens: CPU time and heap allocations per frame.
// Steady frames should allocate nothing (particles are born and end every frame here).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/particles/particle_emitter.h"
#include "engine/tween/tweens.h"

using bench::allocations;

namespace {

// Measures the cost of stepping an engine loaded with particles, tweens or both. Run builds a new
// engine on each call, fills it as its two flags ask, steps it until the load is steady, and only
// then reads the allocation count and enters the timed loop. The counters are read after the loop,
// from the engine in its final state.
class Host : public engine::Component {};

constexpr double kFrame = 1.0 / 60;

// Ten looping emitters, 100 particles each once warm: one second of lifetime at 100 per second.
void AddParticles(engine::Engine& e) {
    for (int i = 0; i < 10; ++i) {
        auto* emitter = e.CreateObject("Emitter")->AddComponent<engine::ParticleEmitter>();
        emitter->SetSeed(static_cast<uint32_t>(i + 1));
        emitter->startLifetime = 1;
        emitter->rateOverTime = 100;
        // Rate times lifetime gives 100 live particles, and the burst adds 10 that also live one
        // second, so the expected 110 stay under this cap and no birth is refused.
        emitter->maxParticles = 120;
        emitter->gravityModifier = 0.5f;
        emitter->colorOverLifetime = engine::Gradient::TwoColors({1, 1, 1, 1}, {1, 1, 1, 0});
        emitter->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.2f);
        emitter->bursts = {{0.5f, 10}};
        emitter->duration = 1;
    }
}

// 250 tweens that never end: moves, scales, rotations and plain values, back and forth.
void AddTweens(engine::Engine& e, std::vector<float>& values) {
    auto* host = e.CreateObject("Host")->AddComponent<Host>();
    // Sized in one go before any tween is made: growing the vector later would move the floats
    // already handed to Value.
    values.assign(50, 0.0f);
    for (int i = 0; i < 50; ++i) {
        auto* o = e.CreateObject("Moved");
        const float f = static_cast<float>(i);
        // Five endless tweens per pass make 250. Their lengths differ, so loop ends are spread
        // over frames: 1.3 s is 78 frames, 0.7 s is 42.
        engine::Tweens::MoveLocal(*host, *o, {f, 1, 0}, 1.3f).SetLoops(-1, engine::LoopMode::Yoyo);
        engine::Tweens::ScaleLocal(*host, *o, {2, 2, 2}, 0.7f).SetLoops(-1, engine::LoopMode::Yoyo);
        engine::Tweens::RotateLocal(*host, *o, glm::angleAxis(f, glm::vec3(0, 1, 0)), 0.9f)
            .SetLoops(-1, engine::LoopMode::Restart)
            .SetEase(engine::Ease::OutBack);
        engine::Tweens::Move(*host, *o, {0, f, 2}, 1.1f).SetLoops(-1, engine::LoopMode::Yoyo);
        engine::Tweens::Value(*host, values[static_cast<size_t>(i)], 1.0f, 0.5f).SetLoops(-1).SetUnscaled();
    }
}

void Run(benchmark::State& state, bool particles, bool tweens) {
    engine::Engine e;
    std::vector<float> values;
    if (particles) AddParticles(e);
    if (tweens) AddTweens(e, values);
    // 180 frames are three seconds, longer than two loops of the slowest tween.
    for (int i = 0; i < 180; ++i) e.Step(kFrame);  // warm: emitters full, buffers grown
    const uint64_t before = allocations.load();
    for (auto _ : state) e.Step(kFrame);
    const auto frames = static_cast<double>(state.iterations());
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
#else
    (void)before;
    (void)frames;
#endif
    if (particles) {
        int live = 0;
        // A count at the last frame, not an average over the run.
        for (auto* emitter : e.FindComponents<engine::ParticleEmitter>()) live += emitter->ParticleCount();
        state.counters["live_particles"] = live;
    }
    if (tweens) state.counters["running_tweens"] = static_cast<double>(e.Tweens().RunningCount());
}

void ParticlesAndTweens(benchmark::State& state) { Run(state, true, true); }
void ParticlesOnly(benchmark::State& state) { Run(state, true, false); }
void TweensOnly(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(ParticlesAndTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(ParticlesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
