// What the gameplay camera's framing costs: fitting the rings of the largest landmark (the Colosseum)
// to the free screen, whole (on every new panel height) and half built (on every purchase), and a
// gameplay frame right after a purchase, which fits again, beside one that does not.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/allocation_counter.h"
#include "bench/frame_report.h"
#include "bench/gameplay_scene.h"
#include "gameplay/camera_framing.h"
#include "gameplay/gameplay_camera.h"

namespace {

namespace Framing = Gameplay::CameraFraming;
constexpr double frame = bench::gameplayFrame;

// The landmark's piece boxes and a lens like the rig's above a minimised panel.
struct Scene {
    engine::Engine e;
    Gameplay::Building* building = bench::EnterGameplay(e);
    Framing::Lens lens{0.279f, 90, 0.77f, {0.5f, 0.3f}};
    glm::vec4 rect{0.02f, 0.02f, 0.96f, 0.56f};
};

void FitWholeLandmark(benchmark::State& state) {
    Scene scene;
    if (!scene.building) return state.SkipWithError("the gameplay scene did not come up");
    std::vector<Gameplay::Box> boxes;
    for (auto _ : state) {
        scene.building->GetPieceBounds(boxes, false);
        const Framing::Profile profile = Framing::Around({0, 0, 0}, boxes);
        benchmark::DoNotOptimize(Framing::Solve(profile, scene.lens, scene.rect, {1, 1e9f}));
    }
}

void FitHalfBuilt(benchmark::State& state) {
    Scene scene;
    if (!scene.building) return state.SkipWithError("the gameplay scene did not come up");
    scene.building->AddSteps(scene.building->StepsCount() / 2, false, true);
    std::vector<Gameplay::Box> boxes;
    for (auto _ : state) {
        scene.building->GetPieceBounds(boxes, true);
        const Framing::Profile profile = Framing::Around({0, 0, 0}, boxes);
        benchmark::DoNotOptimize(Framing::Solve(profile, scene.lens, scene.rect, {1, 1e9f}));
    }
}

// A frame with a purchase in it (the framing fits again) and, for comparison, a frame without.
void FrameAfterAPurchase(benchmark::State& state) {
    Scene scene;
    if (!scene.building) return state.SkipWithError("the gameplay scene did not come up");
    const bool buying = state.range(0) != 0;
    for (int i = 0; i < 120; ++i) scene.e.Step(frame);
    const uint64_t before = bench::allocations.load();
    for (auto _ : state) {
        if (buying) scene.building->AddSteps(1, false, true);
        scene.e.Step(frame);
    }
    bench::ReportFrames(state, scene.e, before);
    state.counters["framing"] = Gameplay::GameplayCamera::Instance()->IsFraming() ? 1 : 0;
}

BENCHMARK(FitWholeLandmark)->Unit(benchmark::kMicrosecond);
BENCHMARK(FitHalfBuilt)->Unit(benchmark::kMicrosecond);
// 400 purchases stay within the landmark's 480 steps.
BENCHMARK(FrameAfterAPurchase)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace
