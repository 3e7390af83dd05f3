// Start-up on a data folder: loading the progress of a player with twenty owned buildings, and of the
// largest global save the data folder still reads (just under its size limit, hundreds of thousands of
// owned entries, mostly repeats and names the catalogue does not know), which must stay linear.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/owned_buildings.h"
#include "data/progress.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using bench::BuildingName;

constexpr int buildingCount = 20;

void RegisterWorld(engine::Engine& engine) { bench::OwnedBuildings{buildingCount, 1, {}}.Register(engine); }

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("landmarks-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// global.slot with `owned` entries; entries past the catalogue repeat it or name unknown buildings.
size_t WriteGlobal(const std::filesystem::path& dir, size_t owned) {
    nlohmann::json global = {{"version", 2}, {"time", 1700000000}, {"money", {1e6, 10}}};
    global["ownedBuildings"] = nlohmann::json::array();
    for (size_t i = 0; i < owned; ++i) {
        std::string name = i < buildingCount ? BuildingName(static_cast<int>(i))
                           : i % 2                ? BuildingName(static_cast<int>(i % buildingCount))
                                                  : "Unknown" + std::to_string(i);
        global["ownedBuildings"].push_back({{"name", name}, {"slotId", i}});
    }
    std::string text = global.dump();
    engine::DataFolder(dir).WriteText("global.slot", text);
    return text.size();
}

void LoadOnce(const std::filesystem::path& dir, benchmark::State& state) {
    engine::Engine engine(engine::EngineConfig{dir});
    RegisterWorld(engine);
    Data::Progress* progress = Data::Progress::Instance();
    if (!progress || !progress->IsLoaded()) state.SkipWithError("the progress did not load");
    benchmark::DoNotOptimize(progress->OwnedBuildings().size());
}

void StartUpWithTwentyOwnedBuildings(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    Folder folder;
    WriteGlobal(folder.path, buildingCount);
    for (auto _ : state) LoadOnce(folder.path, state);
}
BENCHMARK(StartUpWithTwentyOwnedBuildings)->Unit(benchmark::kMillisecond);

void StartUpWithTheLargestSaveAccepted(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    Folder folder;
    // About 37 bytes an entry: fill the file to just under the limit.
    size_t owned = engine::DataFolder::MaxFileBytes / 37;
    size_t bytes = WriteGlobal(folder.path, owned);
    while (bytes > engine::DataFolder::MaxFileBytes) bytes = WriteGlobal(folder.path, owned = owned * 95 / 100);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["owned_entries"] = static_cast<double>(owned);
    for (auto _ : state) LoadOnce(folder.path, state);
}
BENCHMARK(StartUpWithTheLargestSaveAccepted)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
