// Choosing the next landmark: painting a landmark's picture for the selection panel (each is painted
// once a run, on first use), and a frame of the gameplay scene while the finished landmark's show runs
// (the fireworks in flight, the camera flying, the marker following it). CPU time, heap allocations
// per frame, and what the frame list would draw.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "content/content.h"
#include "content/landmarks/landmark_builder.h"
#include "content/selection/building_picture.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"
#include "gameplay/gameplay_controller.h"
#include "startup/loading.h"
#include "ui/new_buildings/new_buildings.h"

using bench::allocations;

namespace {

constexpr double frame = 1.0 / 60;

void PaintPicture(benchmark::State& state, const char* landmark) {
    engine::Engine e;
    content::RegisterContent(e);
    const Data::Buildings::BuildingInfo* info = (*Data::Buildings::Instance())[landmark];
    if (!info) return state.SkipWithError("no such landmark");
    bool clean = true;
    const auto pieces = content::landmarks::LandmarkBuilder::LoadPieces(landmark, clean);
    for (auto _ : state) benchmark::DoNotOptimize(content::selection::BuildingPicture::Paint(e.GetAssets(), *info, pieces));
    state.counters["pieces"] = static_cast<double>(pieces.size());
}

void ShowFrame(benchmark::State& state) {
    engine::Engine e;
    content::RegisterContent(e);
    Data::Progress* progress = Data::Progress::Instance();
    for (int i = 0; i < 120 && !Common::InitFramework::IsInitialized(progress); ++i) e.Step(frame);
    progress->OwnBuilding("EiffelTower", 0);
    UI::Loading::BuildingName = "EiffelTower";
    e.LoadScene("Gameplay");
    Gameplay::GameplayController* controller = nullptr;
    for (int i = 0; i < 600 && !(controller && Common::InitFramework::IsInitialized(controller)); ++i) {
        controller = Gameplay::GameplayController::IsInstanced() ? Gameplay::GameplayController::Instance() : nullptr;
        e.Step(frame);
    }
    Gameplay::Building* building = controller ? controller->CurrentBuilding() : nullptr;
    if (!building) return state.SkipWithError("the gameplay scene did not come up");
    building->AddSteps(building->StepsCount(), false, true);
    UI::NewBuildings* marker = e.FindComponent<UI::NewBuildings>();
    for (int i = 0; i < 40; ++i) e.Step(frame);  // the first shells have burst
    const uint64_t before = allocations.load();
    int frames = 0;
    for (auto _ : state) {
        // The show lasts four seconds: start it again before it ends, so every frame measured is one of it.
        if (++frames % 180 == 0) {
            state.PauseTiming();
            marker->SetIsAvailable(false);
            marker->SetIsAvailable(true);
            for (int i = 0; i < 40; ++i) e.Step(frame);
            state.ResumeTiming();
        }
        e.Step(frame);
    }
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
#else
    (void)before;
#endif
    const auto& stats = e.GetRenderWorld().Stats();
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
}

}  // namespace

BENCHMARK_CAPTURE(PaintPicture, EiffelTower, "EiffelTower")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, Colosseum, "Colosseum")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowFrame)->Unit(benchmark::kMicrosecond);
