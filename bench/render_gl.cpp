// Drawing bricks with the OpenGL renderer at 540 x 960, as a player would see a big landmark: a solid
// tower of 1,000, 10,000 or 100,000 bricks, about three times as tall as wide, its layers of 2 : 1
// bricks turned a quarter from one to the next, every brick a little off its place, in six colours,
// against the sky, in fog that reaches the tower, under one light, seen whole by a perspective camera
// that circles it; every frame swapped to the window. Blocks of about 1,000 bricks are one instanced
// renderer each, as blocks are laid.
//
// Per frame: wall time (the time column: engine step, frame list, drawing, glFinish and the swap), CPU
// time of the main thread and of the whole process (the software renderer's threads included), draw
// calls, and the bricks drawn. cull_hidden 0 draws every brick, 1 leaves out those that cannot be seen
// (engine/render/box_occlusion.h). Needs a display; with Mesa's software renderer, state its threads:
//     LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/bench_render_gl
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/engine.h"
#include "engine/gl/render3d_renderer.h"
#include "engine/gl/window.h"
#include "engine/math/random.h"
#include "engine/render/box_occlusion.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/material.h"

namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

const glm::vec4 Colours[6] = {{0.80f, 0.36f, 0.28f, 1}, {0.86f, 0.62f, 0.34f, 1}, {0.88f, 0.80f, 0.52f, 1},
                              {0.55f, 0.62f, 0.44f, 1}, {0.52f, 0.58f, 0.70f, 1}, {0.66f, 0.52f, 0.62f, 1}};

// A brick is 2 x 0.6 x 1 (long along x) in layers that alternate with bricks long along z; a layer
// is `width` x `width` brick widths. Laid bricks keep the game's hairline gap.
constexpr float brickHeight = 0.6f, brickFill = 0.92f;

struct Tower {
    int width = 0;      // of a layer, in brick widths (even)
    int layers = 0;
    float height = 0;
};

// The layer size for n bricks with a tower about three times as tall as wide.
Tower Measure(int bricks) {
    Tower t;
    t.width = 2;
    while (true) {
        const int perLayer = t.width * t.width / 2;
        const int layers = (bricks + perLayer - 1) / perLayer;
        if (layers * brickHeight <= 3.0f * static_cast<float>(t.width)) {
            t.layers = layers;
            break;
        }
        t.width += 2;
    }
    t.height = static_cast<float>(t.layers) * brickHeight;
    return t;
}

struct Brick {
    glm::mat4 cell;  // the brick's whole cell, for finding what it hides
    glm::vec4 colour;
};

std::vector<Brick> LayBricks(int count, const Tower& tower) {
    engine::Random random(7);
    std::vector<Brick> bricks;
    bricks.reserve(static_cast<size_t>(count));
    const float half = static_cast<float>(tower.width) * 0.5f;
    for (int layer = 0; layer < tower.layers && static_cast<int>(bricks.size()) < count; ++layer) {
        const bool turned = layer % 2 == 1;
        for (int row = 0; row < tower.width && static_cast<int>(bricks.size()) < count; ++row)
            for (int along = 0; along < tower.width / 2 && static_cast<int>(bricks.size()) < count; ++along) {
                // Long side along x, or along z in a turned layer; a jitter of a few hundredths.
                glm::vec3 centre(static_cast<float>(along) * 2 + 1 - half, (static_cast<float>(layer) + 0.5f) * brickHeight,
                                 static_cast<float>(row) + 0.5f - half);
                if (turned) std::swap(centre.x, centre.z);
                centre += glm::vec3(random.Range(-0.02f, 0.02f), random.Range(-0.01f, 0.01f), random.Range(-0.02f, 0.02f));
                const float yaw = (turned ? 90.0f : 0.0f) + random.Range(-1.0f, 1.0f);
                glm::mat4 m = glm::translate(glm::mat4(1), centre) * glm::mat4_cast(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
                m = glm::scale(m, glm::vec3(2, brickHeight, 1));
                bricks.push_back({m, Colours[(layer / 3 + row / 4) % 6]});
            }
    }
    return bricks;
}

// Blocks of about 1,000 bricks, each an instanced renderer; with `hideUnseen`, the bricks that other
// bricks cover on every side are left out. Returns the bricks drawn.
size_t AddTower(engine::Engine& e, const std::vector<Brick>& bricks, bool hideUnseen, bool fewCorners) {
    constexpr size_t perBlock = 1000;
    engine::BoxOcclusion occlusion;
    if (hideUnseen) {
        for (size_t i = 0; i < bricks.size(); ++i) occlusion.Add(static_cast<uint32_t>(i / perBlock), bricks[i].cell);
        occlusion.Build();
        occlusion.SetOccluding(0, static_cast<uint32_t>(bricks.size()), true);
    }
    const auto mesh = e.GetAssets().LoadMesh(fewCorners ? "Meshes/Brick" : "Meshes/Box");
    const auto material = e.GetAssets().LoadMaterial("Materials/SolidOpaque");
    size_t drawn = 0;
    for (size_t first = 0; first < bricks.size(); first += perBlock) {
        auto* r = e.CreateObject("Block")->AddComponent<engine::InstancedRenderer>();
        r->SetMesh(mesh);
        r->SetSharedMaterial(material);
        for (size_t i = first; i < std::min(first + perBlock, bricks.size()); ++i) {
            if (hideUnseen && occlusion.IsHidden(static_cast<engine::BoxOcclusion::BoxId>(i))) continue;
            r->Instances().push_back({glm::scale(bricks[i].cell, glm::vec3(brickFill)), bricks[i].colour});
        }
        drawn += r->Instances().size();
        r->InstancesChanged();
    }
    return drawn;
}

// Sky, fog from just before the tower to well behind it, one light; the camera far enough to see all
// of the tower from every side.
engine::SceneObject& SetTheScene(engine::Engine& e, const Tower& tower) {
    engine::RenderEnvironment& env = e.ActiveScene()->Environment();
    env.skyMaterial = e.GetAssets().LoadMaterial("Materials/Sky");
    env.skyMaterial->SetColor("_Color1", {0.74f, 0.82f, 0.78f, 1});
    env.skyMaterial->SetColor("_Color2", {0.45f, 0.65f, 0.92f, 1});
    const float fov = 45;
    const float distance = tower.height * 0.62f / std::tan(glm::radians(fov * 0.5f)) + static_cast<float>(tower.width);
    env.fog = true;
    env.fogColor = {0.74f, 0.82f, 0.78f, 1};
    env.fogStart = distance * 0.6f;
    env.fogEnd = distance * 2.5f;
    e.CreateObject("Sun")->AddComponent<engine::DirectionalLight>()->Owner().SetLocalEulerAngles({50, -30, 0});

    engine::SceneObject* pivot = e.CreateObject("Orbit");
    pivot->SetLocalPosition({0, tower.height * 0.5f, 0});
    engine::SceneObject* eye = e.CreateObject("Camera", pivot);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(fov);
    camera->SetNearClipPlane(0.5f);
    camera->SetFarClipPlane(distance * 3);
    eye->SetLocalPosition({0, tower.height * 0.15f, -distance});
    eye->LookAt(pivot->WorldPosition());
    return *pivot;
}

void DrawTower(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display: run under xvfb-run -a");
    engine::Engine e;
    engine::gl::Window window;
    std::string error;
    if (!window.Open(540, 960, &error)) return state.SkipWithError(error.c_str());
    {
        engine::gl::SceneRenderer renderer;
        if (!renderer.Init(4, &error)) return state.SkipWithError(error.c_str());  // as the game sets it up
        e.GetScreen().SetSize(window.DrawableSize());
        const int count = static_cast<int>(state.range(0));
        const Tower tower = Measure(count);
        const size_t drawn = AddTower(e, LayBricks(count, tower), state.range(1) != 0, state.range(2) != 0);
        engine::SceneObject& orbit = SetTheScene(e, tower);
        e.SetRenderCallback([&] {
            renderer.Render(e.GetRenderWorld(), window.DrawableSize());
            glFinish();  // the software renderer works when it is made to; count that in the frame
            window.SwapBuffers();
        });
        for (int i = 0; i < 3; ++i) e.Step(1 / 60.0);  // uploads and warm caches
        double mainCpu = 0, allCpu = 0;
        uint64_t drawCalls = 0;
        for (auto _ : state) {
            // Half a degree a frame: a turn in twelve seconds at 60 frames a second.
            orbit.SetLocalRotation(glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0)) * orbit.LocalRotation());
            const double main0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
            e.Step(1 / 60.0);
            mainCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - main0;
            allCpu += CpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0;
            drawCalls += e.GetRenderWorld().Stats().drawCalls;
        }
        const double n = static_cast<double>(state.iterations());
        state.counters["main_cpu_ms"] = mainCpu / n;
        state.counters["process_cpu_ms"] = allCpu / n;
        state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
        state.counters["bricks_drawn"] = static_cast<double>(drawn);
        state.counters["instances"] = e.GetRenderWorld().Stats().instances;
        e.SetRenderCallback(nullptr);
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) + ", LP_NUM_THREADS=" + (threads ? threads : "unset"));
}
BENCHMARK(DrawTower)
    ->Args({1000, 1, 1})
    ->Args({10000, 1, 1})
    ->Args({100000, 1, 1})
    ->Args({10000, 0, 1})
    ->Args({100000, 0, 1})
    ->Args({10000, 1, 0})
    ->ArgNames({"bricks", "cull_hidden", "brick_mesh"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
