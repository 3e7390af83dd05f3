// Building the 3D frame list: 2,000 mesh renderers (pieces of a landmark, a few meshes and materials,
// many colours), and 10,000 and 100,000 bricks; with the allocations a steady frame makes (there
// should be none).
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/mesh_renderer.h"

using bench::allocations;

namespace {

// Times BuildFrameList on its own, for many separate mesh renderers and for a few instanced ones
// holding many bricks. Both benchmarks set up a main camera and a still scene, build the list once
// untimed, then take the allocation count and rebuild the same list in the timed loop. The engine
// is never stepped, so no other frame work enters the figures.
void BuildFrameList(benchmark::State& state) {
    engine::Engine e;
    engine::SceneObject* eye = e.CreateObject("Camera");
    eye->AddComponent<engine::Camera>()->SetMain(true);
    eye->SetLocalPosition({0, 20, -60});
    eye->LookAt({0, 10, 0});
    const char* meshes[] = {"Meshes/Box", "Meshes/Cylinder", "Meshes/Wedge", "Meshes/Cone"};
    const char* materials[] = {"Materials/SolidOpaque", "Materials/SolidTransparent"};
    std::vector<std::shared_ptr<engine::MaterialPropertyBlock>> colours;
    // Twelve blocks are shared by all the pieces. As 12 is a multiple of the 4 meshes, each mesh
    // meets just three colours: boxes get blocks 0, 4 and 8.
    for (int i = 0; i < 12; ++i) {
        colours.push_back(std::make_shared<engine::MaterialPropertyBlock>());
        colours.back()->SetColor("_Color", {i / 12.0f, 0.6f, 0.4f, 1});
    }
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = e.CreateObject("Piece");
        // Integer division stacks layers of 20 by 20 pieces, two units apart: piece 825 lands at
        // (-5, 4, -9).
        o->SetLocalPosition({(i % 20) - 10, (i / 400) * 2, ((i / 20) % 20) - 10});
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->SetMesh(e.GetAssets().LoadMesh(meshes[i % 4]));
        // Multiples of ten are even, so only meshes 0 and 2 are ever transparent, which makes six
        // mesh and material pairs in all.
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
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
#else
    (void)before;
#endif
    state.counters["batches"] = world.Stats().batches;
    state.counters["instances"] = world.Stats().instances;
}
BENCHMARK(BuildFrameList)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Bricks: blocks of 1,000 instances each (one instanced renderer per block), all one batch.
void BuildFrameListOfBricks(benchmark::State& state) {
    engine::Engine e;
    engine::SceneObject* eye = e.CreateObject("Camera");
    eye->AddComponent<engine::Camera>()->SetMain(true);
    eye->SetLocalPosition({0, 20, -40});
    eye->LookAt({0, 0, 0});
    // The division drops any remainder, so the argument should be a multiple of 1,000; below that
    // no block is made.
    const int blocks = static_cast<int>(state.range(0)) / 1000;
    for (int b = 0; b < blocks; ++b) {
        engine::SceneObject* o = e.CreateObject("Block");
        // Ten blocks to a row, 1.1 apart: block 23 sits at x = -1.7, z = -2.8.
        o->SetLocalPosition({(b % 10) * 1.1f - 5, 0, (b / 10) * 1.1f - 5});
        auto* r = o->AddComponent<engine::InstancedRenderer>();
        r->SetMesh(e.GetAssets().LoadMesh("Meshes/Brick"));
        r->SetSharedMaterial(e.GetAssets().LoadMaterial("Materials/SolidOpaque"));
        // The index splits into x, z and y digits: brick 357 is cell (7, 3, 5), placed at (0.7,
        // 0.3, 0.5) within its block.
        for (int i = 0; i < 1000; ++i)
            r->Instances().push_back({glm::translate(glm::mat4(1), glm::vec3(i % 10, i / 100, (i / 10) % 10) * 0.1f), glm::vec4(1)});
        // Called once the list is complete, since the bricks were pushed straight into it.
        r->InstancesChanged();
    }
    engine::RenderWorld& world = e.GetRenderWorld();
    const engine::RenderEnvironment& env = e.ActiveScene()->Environment();
    world.BuildFrameList(env);
    const uint64_t before = allocations.load();
    for (auto _ : state) world.BuildFrameList(env);
#ifdef COUNTS_ALLOCATIONS
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
#else
    (void)before;
#endif
    // Describes the last build only.
    state.counters["batches"] = world.Stats().batches;
    state.counters["instances"] = world.Stats().instances;
}
BENCHMARK(BuildFrameListOfBricks)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
