// What one line of the local analytics file costs: a user property as the per-second report and every
// bought step set it (bytes_per_line, the time of the write with its flush), and an event with two
// parameters. Holding a buy button buys up to 50 steps a second, two properties each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "services/analytics/local_analytics.h"

namespace {

void UserPropertyLine(benchmark::State& state) {
    engine::Engine engine;  // a fresh temporary data folder holds the file
    int64_t value = 0;
    for (auto _ : state) Utils::LocalAnalytics::UserProperty("blocks_built_overall", ++value);
    // 20000 lines stay well within one file, so its size is all of them.
    const auto bytes = std::filesystem::file_size(Utils::LocalAnalytics::FilePath());
    state.counters["bytes_per_line"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}
BENCHMARK(UserPropertyLine)->Iterations(20000);

void EventLine(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state)
        Utils::LocalAnalytics::Event("element_started", {{"element", std::string("Stone")}, {"building", std::string("EiffelTower")}}, {});
}
BENCHMARK(EventLine)->Iterations(20000);

}  // namespace
