// Income of a player far into the game (twenty buildings of eight elements, all owned and partly
// built): one second of passive income, the offline income of a return, and landmarks-sim playing
// the first landmark of the shipped content.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/owned_buildings.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "sim/scripted_player.h"

namespace {

using bench::BuildingName;
using bench::ElementName;

constexpr int buildingCount = 20;
constexpr int elementsPerBuilding = 8;

std::string Table() {
    std::string text = "notes\nnotes\nbankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t10\nbankRate\t\t\t\t0.5\n";
    for (int b = 0; b < buildingCount; ++b) {
        text += "building\t" + BuildingName(b) + "\nmoneySoftIncrement\t\t\t\t1\t1.15\t0\t200\t1.45\t0\t20\n";
        for (int e = 0; e < elementsPerBuilding; ++e) text += ElementName(e) + "\t40\t1.1\t0\t0.5\t1.2\t0\t150\t1.6\t0\t10\n";
    }
    return text;
}

const bench::OwnedBuildings world{buildingCount, elementsPerBuilding, Table()};

void RegisterWorld(engine::Engine& engine) { world.Register(engine); }

// Every building owned, every element built and upgraded a bit; income running.
Gameplay::IncomeController& FarIntoTheGame() {
    Data::Progress& progress = *Data::Progress::Instance();
    world.OwnAll(progress, 30, 3);
    Gameplay::BoostsController::Instance()->Init(&progress);
    Gameplay::IncomeController& income = *Gameplay::IncomeController::Instance();
    income.Init();
    return income;
}

// What the income routine does once a second: the boosted element sum, paid.
void IncomeSecond(benchmark::State& state) {
    engine::Engine engine;
    RegisterWorld(engine);
    Gameplay::IncomeController& income = FarIntoTheGame();
    Data::Progress& progress = *Data::Progress::Instance();
    for (auto _ : state) {
        progress.AddMoney(Common::Currency::Soft, income.GetIncomeForDuration(1, false));
        benchmark::DoNotOptimize(progress.GetMoney(Common::Currency::Soft));
    }
}
BENCHMARK(IncomeSecond);

// A return after an hour away: the absence, the bank cap and the sum at the bank rate.
void OfflineIncome(benchmark::State& state) {
    engine::Engine engine;
    RegisterWorld(engine);
    Gameplay::IncomeController& income = FarIntoTheGame();
    Data::Progress& progress = *Data::Progress::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        progress.SetOfflineIncomeStartTime(Common::SyncTime::SyncedTime() - 3600);
        state.ResumeTiming();
        income.UpdateOfflineIncome();
        benchmark::DoNotOptimize(income.OfflineIncome().Amount);
    }
}
BENCHMARK(OfflineIncome);

// landmarks-sim's first landmark at 3 taps a second: a fresh game played through about half an hour.
void SimFirstLandmark(benchmark::State& state) {
    Sim::PlayerSettings settings;
    settings.buildingsToPlay = 1;
    for (auto _ : state) {
        auto results = Sim::ScriptedPlayer(settings).Run();
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(SimFirstLandmark)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
