// Saving the progress of a player with twenty buildings: a save with one dirty slot writes only that
// file (files_per_save), and what a save of all slots costs next to it. The background variant is what
// the game does: the save only hands the slot to the writer's thread; its CPU column is the main
// thread's share (the wait for the write before, a second earlier in the game, is left out).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/owned_buildings.h"
#include "data/progress.h"
#include "engine/engine.h"

namespace {

using bench::BuildingName;

const bench::OwnedBuildings world{20, 6, {}};

void RegisterWorld(engine::Engine& engine) { world.Register(engine); }

engine::EngineConfig InTheBackground(bool background) { return engine::EngineConfig{{}, {}, background}; }

// A player far into the game: every building owned, every element of every building built a bit.
Data::Progress& FullProgress() {
    Data::Progress& progress = *Data::Progress::Instance();
    world.OwnAll(progress, 7);
    progress.Save(true);
    return progress;
}

void SaveOneDirtySlot(benchmark::State& state) {
    const bool background = state.range(0) != 0;
    engine::Engine engine(InTheBackground(background));
    RegisterWorld(engine);
    Data::Progress& progress = FullProgress();
    progress.FinishSaving();
    const Data::Element* element = Data::Elements::Instance()->All()[2];
    const size_t before = progress.SlotFilesWritten();
    for (auto _ : state) {
        progress.AddElementSteps(BuildingName(7), element, 1);
        progress.Save(false);
        if (!background) continue;
        state.PauseTiming();
        progress.FinishSaving();
        state.ResumeTiming();
    }
    state.counters["files_per_save"] = benchmark::Counter(
        static_cast<double>(progress.SlotFilesWritten() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(SaveOneDirtySlot)->Arg(0)->Arg(1)->ArgName("background")->Iterations(2000)->Unit(benchmark::kMicrosecond);

void SaveAllSlotsForced(benchmark::State& state) {
    engine::Engine engine;
    RegisterWorld(engine);
    Data::Progress& progress = FullProgress();
    const size_t before = progress.SlotFilesWritten();
    for (auto _ : state) progress.Save(true);
    state.counters["files_per_save"] = benchmark::Counter(
        static_cast<double>(progress.SlotFilesWritten() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(SaveAllSlotsForced)->Unit(benchmark::kMillisecond);

// A save with nothing dirty, as the save routine does most seconds.
void SaveNothingDirty(benchmark::State& state) {
    engine::Engine engine;
    RegisterWorld(engine);
    Data::Progress& progress = FullProgress();
    for (auto _ : state) progress.Save(false);
}
BENCHMARK(SaveNothingDirty);

}  // namespace
