#pragma once
// What a frame benchmark reports besides its time: heap allocations per frame (where the program counts
// them) and what the render world submitted in the last frame. For the one source file of a program
// that includes allocation_counter.h.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/allocation_counter.h"
#include "engine/engine.h"
#include "engine/render/render_world.h"

namespace bench {

inline void ReportFrames(benchmark::State& state, engine::Engine& e, uint64_t allocationsBefore) {
#ifdef COUNTS_ALLOCATIONS
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.load() - allocationsBefore) / frames;
#else
    (void)allocationsBefore;
#endif
    const auto& stats = e.GetRenderWorld().Stats();
    state.counters["batches"] = stats.batches;
    state.counters["instances"] = stats.instances;
    state.counters["renderers"] = stats.renderers;
}

}  // namespace bench
