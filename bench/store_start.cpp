// The whole game's start, headless, up to the gameplay screen with its left-over purchases handed out:
// on a plain saved game, and with a crafted purchases file of an earlier version that lists 20,000
// boosts for one purchase (each start reads it into a fresh copy of the folder). The second must cost
// about what the first does: a purchase hands out what its product holds, and nothing is written per
// listed boost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "data/progress.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/store/pending_purchases.h"
#include "ui/modals/boost_modals.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("landmarks-bench-store-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

bool GameplayShown() {
    return Gameplay::GameplayController::IsInstanced() &&
           Common::InitFramework::IsInitialized(Gameplay::GameplayController::Instance());
}

// Starts the game on dir and runs it until the gameplay screen is up and nothing waits to be handed out.
void StartOnce(const fs::path& dir, benchmark::State& state) {
    engine::Engine e(engine::EngineConfig{dir});
    engine::HeadlessDriver driver(e);
    content::RegisterContent(e);
    e.GetScreen().SetSize({540, 960});
    e.LoadScene("Loading");
    if (!driver.RunUntil(GameplayShown, 1800)) state.SkipWithError("the gameplay screen never came up");
    driver.Step(2);
    // The boost windows the start opened: one per boost handed out.
    state.counters["boost_windows"] = static_cast<double>(e.FindComponents<UI::Modals::BoostMoneyHardModal>().size() +
                                                          e.FindComponents<UI::Modals::BoostIncomeRateModal>().size() +
                                                          e.FindComponents<UI::Modals::BoostPassiveIncomeModal>().size());
}

void Run(benchmark::State& state, bool crafted) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    Folder base;
    {
        // A saved game first, made by a start of its own.
        engine::Engine e(engine::EngineConfig{base.path});
        engine::HeadlessDriver driver(e);
        content::RegisterContent(e);
        e.LoadScene("Loading");
        driver.RunUntil(GameplayShown, 1800);
        driver.RunSeconds(2);
    }
    nlohmann::json boosts = nlohmann::json::array();
    for (int i = 0; i < 20000; ++i) boosts.push_back("GemsPouch");
    const std::string file =
        nlohmann::json{{"version", 1}, {"pending", {{{"transaction", "big"}, {"product", "landmarks.starter_pack"}, {"boosts", boosts}}}}}.dump();
    for (auto _ : state) {
        state.PauseTiming();
        Folder run;
        fs::copy(base.path, run.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (crafted) engine::DataFolder(run.path).WriteText(Store::PendingPurchases::fileName, file);
        state.ResumeTiming();
        StartOnce(run.path, state);
    }
}

void StartOnAPlainSave(benchmark::State& state) { Run(state, false); }
void StartWithAPurchaseOfTwentyThousandBoosts(benchmark::State& state) { Run(state, true); }
BENCHMARK(StartOnAPlainSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartWithAPurchaseOfTwentyThousandBoosts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
