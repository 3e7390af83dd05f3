// Saving the progress of a player with twenty buildings: a save with one dirty slot writes only that
// file (files_per_save), and what a save of all slots costs next to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "engine/engine.h"

namespace {

constexpr int buildingCount = 20;
constexpr int elementsPerBuilding = 6;

std::string BuildingName(int i) { return "Landmark" + std::to_string(i); }

void RegisterWorld(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterData(Data::Elements::AssetPath(), [] {
        std::vector<std::unique_ptr<Data::Element>> definitions;
        for (int i = 0; i < elementsPerBuilding; ++i)
            definitions.push_back(std::make_unique<Data::Element>("Element" + std::to_string(i)));
        auto elements = std::make_unique<Data::Elements>();
        elements->SetElements(std::move(definitions));
        return elements;
    });
    assets.RegisterData(Data::Buildings::AssetPath(), [] {
        using Info = Data::Buildings::BuildingInfo;
        std::vector<Info> list;
        for (int b = 0; b < buildingCount; ++b) {
            std::vector<Info::ElementInfo> elements;
            for (const Data::Element* e : Data::Elements::Instance()->All()) elements.emplace_back(e, Common::Color{}, 50);
            list.emplace_back(BuildingName(b), "", Common::EnvironmentInfo{}, std::move(elements));
        }
        auto buildings = std::make_unique<Data::Buildings>();
        buildings->SetBuildings(std::move(list));
        return buildings;
    });
    Data::Balance::Register(assets);
    Data::Progress::Register(assets);
}

// A player far into the game: every building owned, every element of every building built a bit.
Data::Progress& FullProgress() {
    Data::Progress& progress = *Data::Progress::Instance();
    for (int b = 0; b < buildingCount; ++b) {
        progress.OwnBuilding(BuildingName(b), b);
        for (const Data::Element* e : Data::Elements::Instance()->All()) progress.AddElementSteps(BuildingName(b), e, 7);
    }
    progress.Save(true);
    return progress;
}

void SaveOneDirtySlot(benchmark::State& state) {
    engine::Engine engine;
    RegisterWorld(engine);
    Data::Progress& progress = FullProgress();
    const Data::Element* element = Data::Elements::Instance()->All()[2];
    const size_t before = progress.SlotFilesWritten();
    for (auto _ : state) {
        progress.AddElementSteps(BuildingName(7), element, 1);
        progress.Save(false);
    }
    state.counters["files_per_save"] = benchmark::Counter(
        static_cast<double>(progress.SlotFilesWritten() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(SaveOneDirtySlot)->Unit(benchmark::kMicrosecond);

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
