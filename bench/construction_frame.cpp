// A frame of the gameplay scene with the largest landmark (the Colosseum): finished and standing, and
// while 50 steps a second are bought. CPU time per frame headless, heap allocations per frame, and what
// the frame list would draw (batches, instances).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "content/content.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "startup/loading.h"
#include "gameplay/gameplay_controller.h"

using bench::allocations;

namespace {

constexpr double frame = 1.0 / 60;
constexpr const char* landmark = "Colosseum";

// The gameplay scene up with the landmark, as the start-up leaves it.
Gameplay::Building* EnterGameplay(engine::Engine& e) {
    content::RegisterContent(e);
    Data::Progress* progress = Data::Progress::Instance();
    for (int i = 0; i < 120 && !Common::InitFramework::IsInitialized(progress); ++i) e.Step(frame);
    progress->OwnBuilding(landmark, 0);
    UI::Loading::BuildingName = landmark;
    e.LoadScene("Gameplay");
    for (int i = 0; i < 600; ++i) {
        Gameplay::GameplayController* c = Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
        if (c && Common::InitFramework::IsInitialized(c)) return c->CurrentBuilding();
        e.Step(frame);
    }
    return nullptr;
}

void Report(benchmark::State& state, engine::Engine& e, uint64_t allocationsBefore) {
    const auto frames = static_cast<double>(state.iterations());
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - allocationsBefore) / frames;
#else
    (void)allocationsBefore;
    (void)frames;
#endif
    const auto& stats = e.GetRenderWorld().Stats();
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["renderers"] = stats.renderers;
}

void FinishedLandmark(benchmark::State& state) {
    engine::Engine e;
    Gameplay::Building* building = EnterGameplay(e);
    if (!building) return state.SkipWithError("the gameplay scene did not come up");
    building->AddSteps(building->StepsCount(), true, true);
    for (int i = 0; i < 600; ++i) e.Step(frame);  // every play-out and fly-in done
    const uint64_t before = allocations.load();
    for (auto _ : state) e.Step(frame);
    Report(state, e, before);
}

void BuyingFiftyStepsASecond(benchmark::State& state) {
    engine::Engine e;
    Gameplay::Building* building = EnterGameplay(e);
    if (!building) return state.SkipWithError("the gameplay scene did not come up");
    for (int i = 0; i < 60; ++i) e.Step(frame);
    double owed = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        owed += 50 * frame;
        if (owed >= 1) {
            building->AddSteps(1, true, true);
            owed -= 1;
        }
        e.Step(frame);
    }
    Report(state, e, before);
    state.counters["steps_built"] = building->Step();
}

BENCHMARK(FinishedLandmark)->Unit(benchmark::kMicrosecond)->Iterations(600);
// 400 frames of buying stay within the landmark's 480 steps.
BENCHMARK(BuyingFiftyStepsASecond)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
