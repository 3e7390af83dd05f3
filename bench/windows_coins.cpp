// A frame of money feedback: a big payout of 250 coins in flight with its label, and two counters
// rolling toward their new amounts. Reports CPU time per frame and the heap allocations made per
// frame once the swarm is flying (the target is none).

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "content/content.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "ui/money/coin_swarm.h"
#include "ui/money/swarm.h"
#include "ui/money/rolling_counter.h"

using bench::allocations;

// Counting replaces the global allocator, which the address sanitizer owns in sanitized builds: there
// the counter reads -1 (measure with the release build of the README).
#ifdef COUNTS_ALLOCATIONS
constexpr bool countsAllocations = true;
#else
constexpr bool countsAllocations = false;
#endif

namespace {

void BM_CoinsInFlightFrame(benchmark::State& state) {
    UI::CoinSwarm swarm;
    swarm.swarmBigCountMax = 250;
    swarm.AddFlock("Soft", {0.15f, 0.95f}, 0.5f, 30);
    swarm.AddFlock("Hard", {0.85f, 0.95f}, 0.5f, 30);
    UI::Indicators::RollingCounter soft(UI::Indicators::RollingCounter::Style::Soft);
    UI::Indicators::RollingCounter hard(UI::Indicators::RollingCounter::Style::Hard);
    UI::CoinSwarm::Description payout;
    payout.positionNormalized = {0.5f, 0.5f};
    payout.amount = 1e300;  // the most coins a big swarm flies
    payout.big = true;

    long long frames = 0;
    uint64_t allocated = 0;
    for (auto _ : state) {
        // A fresh burst whenever the last one has landed, so every measured frame has 250 coins up.
        if (swarm.CoinsInFlight() < 250) {
            state.PauseTiming();
            while (swarm.Step(0.05f)) {}
            swarm.Spawn("Soft", payout);
            soft.Reset(0);
            soft.SetTarget(1e9);
            hard.Reset(0);
            hard.SetTarget(5000);
            state.ResumeTiming();
        }
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        swarm.Step(1 / 600.0f);  // short frames keep the coins up for many frames
        soft.Step(1 / 600.0f);
        hard.Step(1 / 600.0f);
        benchmark::DoNotOptimize(soft.Current());
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        !countsAllocations ? -1 : frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_CoinsInFlightFrame);

// The same burst shown by the effects layer in a running engine: the coin and label objects moved,
// the UI laid out and its draw list built, plus a counter text rolling, every frame.
void BM_SwarmLayerEngineFrame(benchmark::State& state) {
    engine::Engine e;
    content::RegisterContent(e);
    e.GetScreen().SetSize({540, 960});
    UI::Swarm* swarm = UI::Swarm::Instance();
    swarm->Flight().swarmBigCountMax = 250;
    engine::SceneObject* counterObject = e.CreateObject("Counter");
    engine::ui::RectTransform::Of(*counterObject).SetSizeDelta({200, 50});
    auto* counterText = counterObject->AddComponent<engine::ui::Text>();
    UI::Indicators::RollingCounter counter(UI::Indicators::RollingCounter::Style::Soft);
    UI::CoinSwarm::Description payout;
    payout.amount = 1e300;
    payout.big = true;

    long long frames = 0;
    uint64_t allocated = 0;
    for (auto _ : state) {
        if (swarm->CoinsInFlight() < 250) {
            state.PauseTiming();
            while (swarm->CoinsInFlight() > 0) e.Step(0.05);
            swarm->Spawn(Common::Currency::Soft, payout);
            counter.Reset(0);
            counter.SetTarget(1e12);
            e.Step(1 / 600.0);  // the pooled objects are made on the first frame of a burst
            state.ResumeTiming();
        }
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        if (counter.Step(1 / 600.0f)) counterText->SetText(counter.Text());
        e.Step(1 / 600.0);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        !countsAllocations ? -1 : frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_SwarmLayerEngineFrame);

// The counter's text is only made when the shown value changes; this is what one text costs.
void BM_RollingCounterText(benchmark::State& state) {
    UI::Indicators::RollingCounter soft(UI::Indicators::RollingCounter::Style::Soft);
    soft.Reset(123456789);
    for (auto _ : state) benchmark::DoNotOptimize(soft.Text());
}
BENCHMARK(BM_RollingCounterText);

}  // namespace
