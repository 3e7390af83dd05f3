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

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

constexpr int buildingCount = 20;

std::string BuildingName(int i) { return "Landmark" + std::to_string(i); }

void RegisterWorld(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterData(Data::Elements::AssetPath(), [] {
        std::vector<std::unique_ptr<Data::Element>> definitions;
        definitions.push_back(std::make_unique<Data::Element>("Stone"));
        auto elements = std::make_unique<Data::Elements>();
        elements->SetElements(std::move(definitions));
        return elements;
    });
    assets.RegisterData(Data::Buildings::AssetPath(), [] {
        using Info = Data::Buildings::BuildingInfo;
        std::vector<Info> list;
        for (int b = 0; b < buildingCount; ++b)
            list.emplace_back(BuildingName(b), "", Common::EnvironmentInfo{},
                              std::vector<Info::ElementInfo>{{(*Data::Elements::Instance())["Stone"], Common::Color{}, 50}});
        auto buildings = std::make_unique<Data::Buildings>();
        buildings->SetBuildings(std::move(list));
        return buildings;
    });
    Data::Balance::Register(assets);
    Data::Progress::Register(assets);
}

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
