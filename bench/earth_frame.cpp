// A frame of the globe while the player turns it with a finger (and, for comparison, while it only
// spins by itself): the first landmark finished in its slot, the others flagged. CPU time per frame
// headless, heap allocations per frame, and what the frame list would draw (batches are draw calls).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/allocation_counter.h"
#include "bench/frame_report.h"
#include "content/content.h"
#include "content/earth/earth_builder.h"
#include "data/buildings.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/render_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

using bench::allocations;

namespace {

constexpr double frame = 1.0 / 60;
const glm::ivec2 screen{540, 960};

// The globe as the "Earth" scene shows it, after its start-up, with the Eiffel Tower finished.
bool ShowGlobe(engine::Engine& e) {
    content::RegisterContent(e);
    e.GetScreen().SetSize(screen);
    Data::Progress* progress = Data::Progress::Instance();
    for (int i = 0; i < 120 && !Common::InitFramework::IsInitialized(progress); ++i) e.Step(frame);
    const auto* eiffel = (*Data::Buildings::Instance())["EiffelTower"];
    if (!eiffel) return false;
    progress->OwnBuilding("EiffelTower", 0);
    for (const auto& element : eiffel->EditorElements()) progress->SetElementStep("EiffelTower", element.Element(), element.Count());
    e.RegisterScene("Globe", [](engine::Scene& scene) {
        engine::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        content::earth::EarthBuilder::Build(scene, *canvas);
    });
    if (!e.LoadScene("Globe")) return false;
    for (int i = 0; i < 90; ++i) e.Step(frame);  // the camera has glided in
    return true;
}

void GlobeTurnedByAFinger(benchmark::State& state) {
    engine::Engine e;
    if (!ShowGlobe(e)) return state.SkipWithError("the globe did not come up");
    engine::input::Input& input = e.GetInput();
    input.Press(1, {270, 480});
    e.Step(frame);
    double t = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        // Back and forth across the screen, a full swing every two seconds.
        t += frame;
        input.Move(1, {270.0f + 200.0f * static_cast<float>(std::sin(t * 3.14159)), 480.0f});
        e.Step(frame);
    }
    bench::ReportFrames(state, e, before);
    input.Release(1, {270, 480});
}

void GlobeSpinningByItself(benchmark::State& state) {
    engine::Engine e;
    if (!ShowGlobe(e)) return state.SkipWithError("the globe did not come up");
    const uint64_t before = allocations.load();
    for (auto _ : state) e.Step(frame);
    bench::ReportFrames(state, e, before);
}

}  // namespace

BENCHMARK(GlobeTurnedByAFinger)->Unit(benchmark::kMicrosecond);
BENCHMARK(GlobeSpinningByItself)->Unit(benchmark::kMicrosecond);
