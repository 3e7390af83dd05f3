// A frame of the gameplay scene with the largest landmark (the Colosseum): finished and standing, and
// while 50 steps a second are bought. CPU time per frame headless, heap allocations per frame, and what
// the frame list would draw (batches, instances).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/frame_report.h"
#include "bench/gameplay_scene.h"
#include "engine/render/render_world.h"

using bench::allocations;

namespace {

constexpr double frame = bench::gameplayFrame;
using bench::EnterGameplay;

void FinishedLandmark(benchmark::State& state) {
    engine::Engine e(bench::AsTheGameRuns());
    Gameplay::Building* building = EnterGameplay(e);
    if (!building) return state.SkipWithError("the gameplay scene did not come up");
    building->AddSteps(building->StepsCount(), true, true);
    for (int i = 0; i < 600; ++i) e.Step(frame);  // every play-out and fly-in done
    const uint64_t before = allocations.load();
    for (auto _ : state) e.Step(frame);
    bench::ReportFrames(state, e, before);
}

void BuyingFiftyStepsASecond(benchmark::State& state) {
    engine::Engine e(bench::AsTheGameRuns());
    Gameplay::Building* building = EnterGameplay(e);
    if (!building) return state.SkipWithError("the gameplay scene did not come up");
    for (int i = 0; i < 60; ++i) e.Step(frame);
    double owed = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        bench::BuyFiftyStepsASecond(*building, owed, frame);
        e.Step(frame);
    }
    bench::ReportFrames(state, e, before);
    state.counters["steps_built"] = building->Step();
}

BENCHMARK(FinishedLandmark)->Unit(benchmark::kMicrosecond)->Iterations(600);
// 400 frames of buying stay within the landmark's 480 steps.
BENCHMARK(BuyingFiftyStepsASecond)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
