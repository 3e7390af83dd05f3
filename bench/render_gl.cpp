// Drawing bricks with the OpenGL renderer at 540 x 960: wall and CPU time per frame and draw calls,
// for 1,000, 10,000 and 100,000 bricks in blocks of 1,000 (one instanced renderer each, as bricks are
// laid). Bricks are "Meshes/Brick" (8 shared corners, flat shaded) unless brick_mesh is 0 ("Meshes/Box",
// 24 corners). Needs a display; with Mesa's software renderer, state its threads:
//     LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_render_gl
// The time column is wall time of a whole frame (engine step, frame list, drawing, glFinish).
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cstdlib>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/window.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/instanced_renderer.h"

namespace {

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

const glm::vec4 Colours[6] = {{0.9f, 0.3f, 0.25f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.95f, 0.85f, 0.3f, 1},
                              {0.3f, 0.75f, 0.4f, 1}, {0.3f, 0.5f, 0.9f, 1},  {0.65f, 0.4f, 0.85f, 1}};

// Blocks of 10 x 10 x 10 bricks side by side on a square grid, filling the view.
void AddBricks(engine::Engine& e, int bricks, benchmark::State& state) {
    const int blocks = bricks / 1000;
    int side = 1;
    while (side * side < blocks) ++side;
    const float blockSize = 1.0f, brick = blockSize / 10;
    for (int b = 0; b < blocks; ++b) {
        engine::SceneObject* o = e.CreateObject("Block");
        o->SetLocalPosition({(b % side - side * 0.5f) * blockSize * 1.1f, 0, (b / side - side * 0.5f) * blockSize * 1.1f});
        auto* r = o->AddComponent<engine::InstancedRenderer>();
        r->SetMesh(e.GetAssets().LoadMesh(state.range(3) ? "Meshes/Brick" : "Meshes/Box"));
        r->SetSharedMaterial(e.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        for (int i = 0; i < 1000; ++i) {
            const glm::vec3 cell(i % 10, i / 100, (i / 10) % 10);
            const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), cell * brick), glm::vec3(brick * 0.92f));
            r->Instances().push_back({m, Colours[(b + i / 100) % 6]});
        }
        r->InstancesChanged();
    }
    // The camera frames the whole field from above and in front.
    const float extent = static_cast<float>(side) * blockSize * 1.1f;
    engine::SceneObject* eye = e.CreateObject("Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFarClipPlane(extent * 4 + 20);
    eye->SetLocalPosition({0, extent * 0.9f + 1, -extent * 1.1f - 1});
    eye->LookAt({0, 0, 0});
    e.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->Owner().SetLocalEulerAngles({50, -30, 0});
    e.ActiveScene()->Environment().skyMaterial = e.GetAssets().LoadMaterial("Materials/Sky");
}

void DrawBricks(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    engine::Engine e;
    engine::gl::Window window;
    std::string error;
    if (!window.Open(540, 960, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        engine::gl::SceneRenderer renderer;
        const auto path = state.range(2) ? engine::gl::SceneRenderer::InstancePath::Fetched
                                         : engine::gl::SceneRenderer::InstancePath::Attributes;
        if (!renderer.Init(static_cast<int>(state.range(1)), &error, path, true)) {  // msaa as asked, software or not
            state.SkipWithError(error.c_str());
            return;
        }
        e.GetScreen().SetSize(window.DrawableSize());
        AddBricks(e, static_cast<int>(state.range(0)), state);
        e.SetRenderCallback([&] {
            renderer.Render(e.GetRenderWorld(), window.DrawableSize());
            glFinish();  // the software renderer works when it is made to; count that in the frame
        });
        for (int i = 0; i < 3; ++i) e.Step(1 / 60.0);  // uploads and warm caches
        // The camera turns a little every frame, as the gameplay camera drifts: a still scene would only
        // show its kept picture again.
        engine::SceneObject& eye = e.GetRenderWorld().CameraAt(0)->Owner();
        double cpu = 0;
        for (auto _ : state) {
            eye.SetLocalRotation(glm::angleAxis(glm::radians(0.01f), glm::vec3(0, 1, 0)) * eye.LocalRotation());
            const double start = ThreadCpuMs();
            e.Step(1 / 60.0);
            cpu += ThreadCpuMs() - start;
        }
        const double n = static_cast<double>(state.iterations());
        const engine::FrameStats& stats = e.GetRenderWorld().Stats();
        state.counters["cpu_ms_per_frame"] = cpu / n;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["instances"] = stats.instances;
        state.counters["frame_list_ms"] = stats.frameListMs;
        state.counters["msaa"] = renderer.Samples();
        e.SetRenderCallback(nullptr);
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
}
BENCHMARK(DrawBricks)
    ->Args({1000, 0, 1, 1})
    ->Args({10000, 0, 1, 1})
    ->Args({100000, 0, 1, 1})
    ->Args({10000, 4, 1, 1})
    ->Args({10000, 0, 0, 1})
    ->Args({10000, 0, 1, 0})
    ->Args({10000, 0, 0, 0})
    ->ArgNames({"bricks", "msaa", "fetched", "brick_mesh"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
