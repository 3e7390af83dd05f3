// A frame of the gameplay scene in a 540 x 960 window, as the game draws it: the largest landmark (the
// Colosseum) finished, and while 50 steps a second are bought; 3D scene and UI, then glFinish, so that
// the software renderer's work is in the frame. Per frame: CPU time of the main thread and of the
// whole process (the software renderer's threads included), draw calls, material changes, heap
// allocations (ours; the driver allocates with malloc), and the share of frames whose 3D picture was
// kept from the frame before. msaa_on_software 1 draws with four samples even on a software renderer
// (what the game did before it learned to leave them out there). Needs a display:
//     xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_gameplay_gl
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdlib>
#include <ctime>

#include "bench/allocation_counter.h"
#include "bench/gameplay_scene.h"
#include "engine/gl/canvas_renderer.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/window.h"
#include "engine/render/render_world.h"
#include "engine/ui/ui_system.h"

using bench::allocations;

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void GameplayFrameInAWindow(benchmark::State& state) {
    const bool buying = state.range(0) != 0;
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run -a");
    engine::Engine e(bench::AsTheGameRuns());
    engine::gl::Window window;
    std::string error;
    if (!window.Open(engine::gl::Window::DefaultWidth, engine::gl::Window::DefaultHeight, &error))
        return state.SkipWithError(error.c_str());
    {
        engine::gl::SceneRenderer scene;
        engine::gl::CanvasRenderer ui;
        if (!scene.Init(4, &error, engine::gl::SceneRenderer::InstancePath::Auto, state.range(1) != 0) || !ui.Init("", &error))
            return state.SkipWithError(error.c_str());
        e.GetScreen().SetSize(window.DrawableSize());
        uint64_t drawingAllocations = 0;  // of them, made while the frame was drawn
        e.SetRenderCallback([&] {
            const uint64_t start = allocations.load();
            const bool drew = scene.Render(e.GetRenderWorld(), window.DrawableSize());
            ui.Render(e.Ui().GetDrawList(), window.DrawableSize(), drew ? nullptr : &e.Ui().clearColor);
            glFinish();
            drawingAllocations += allocations.load() - start;
        });
        Gameplay::Building* building = bench::EnterGameplay(e);
        if (!building) return state.SkipWithError("the gameplay scene did not come up");
        if (!buying) {
            building->AddSteps(building->StepsCount(), true, true);
            for (int i = 0; i < 600; ++i) e.Step(bench::gameplayFrame);  // every play-out and fly-in done
        }
        double owed = 0, mainCpu = 0, allCpu = 0;
        uint64_t drawCalls = 0, materialChanges = 0, kept = 0;
        const uint64_t before = allocations.load();
        drawingAllocations = 0;
        for (auto _ : state) {
            if (buying) bench::BuyFiftyStepsASecond(*building, owed, bench::gameplayFrame);
            const double main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
            e.Step(bench::gameplayFrame);
            mainCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0;
            allCpu += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0;
            const engine::FrameStats& stats = e.GetRenderWorld().Stats();
            drawCalls += stats.drawCalls;
            materialChanges += stats.materialChanges;
            kept += stats.sceneReused ? 1 : 0;
        }
        const double frames = static_cast<double>(state.iterations());
#ifdef COUNTS_ALLOCATIONS
        state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / frames;
        state.counters["drawing_allocs_per_frame"] = static_cast<double>(drawingAllocations) / frames;
#else
        (void)before;
        (void)drawingAllocations;
#endif
        state.counters["main_cpu_ms"] = mainCpu / frames;
        state.counters["process_cpu_ms"] = allCpu / frames;
        state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
        state.counters["material_changes"] = static_cast<double>(materialChanges) / frames;
        state.counters["kept_3d_share"] = static_cast<double>(kept) / frames;
        state.counters["instances"] = e.GetRenderWorld().Stats().instances;
        state.counters["msaa"] = scene.Samples();
        e.SetRenderCallback(nullptr);
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
// 400 frames of buying stay within the landmark's 480 steps.
BENCHMARK(GameplayFrameInAWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"buying", "msaa_on_software"})
    ->Iterations(400)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
