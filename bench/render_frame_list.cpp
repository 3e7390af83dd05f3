// Building the 3D frame list: 2,000 mesh renderers (pieces of a landmark, a few meshes and materials,
// many colours), and the allocations a steady frame makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Counts every allocation of the program, so a benchmark can report how many its loop made. (GCC sees
// the inlined free of a replaced operator new as a mismatch; it is the matching pair.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BuildFrameList(benchmark::State& state) {
    engine::Engine e;
    engine::SceneObject* eye = e.CreateObject("Camera");
    eye->AddComponent<engine::Camera>()->SetMain(true);
    eye->SetLocalPosition({0, 20, -60});
    eye->LookAt({0, 10, 0});
    const char* meshes[] = {"Meshes/Box", "Meshes/Cylinder", "Meshes/Wedge", "Meshes/Cone"};
    const char* materials[] = {"Materials/SolidOpaque", "Materials/SolidTransparent"};
    std::vector<std::shared_ptr<engine::MaterialPropertyBlock>> colours;
    for (int i = 0; i < 12; ++i) {
        colours.push_back(std::make_shared<engine::MaterialPropertyBlock>());
        colours.back()->SetColor("_Color", {i / 12.0f, 0.6f, 0.4f, 1});
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = e.CreateObject("Piece");
        o->SetLocalPosition({(i % 20) - 10, (i / 400) * 2, ((i / 20) % 20) - 10});
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(e.GetAssets().LoadMesh(meshes[i % 4]));
        r->SetSharedMaterial(e.GetAssets().LoadMaterial(materials[i % 10 == 0 ? 1 : 0]));  // a tenth transparent
        r->SetPropertyBlock(colours[i % 12]);
    }
    engine::RenderWorld& world = e.GetRenderWorld();
    const engine::RenderEnvironment& env = e.ActiveScene()->Environment();
    world.BuildFrameList(env);  // reaches the high-water mark
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        world.BuildFrameList(env);
        benchmark::DoNotOptimize(world.GetFrameList().instances.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / iterations;
    state.counters["batches"] = world.Stats().batches;
    state.counters["instances"] = world.Stats().instances;
}
BENCHMARK(BuildFrameList)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
