// Reading the balance table: cutting the text into cells, and reading the cells into the balance.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/balance.h"
#include "data/elements.h"

namespace {

// Used both for the element definitions and for the table's rows, so the names in the two agree.
const char* const elementNames[] = {"Stone", "Steel", "Wood", "Glass", "Marble", "Gold"};

std::unique_ptr<Data::Elements> MakeElements() {
    std::vector<std::unique_ptr<Data::Element>> definitions;
    for (const char* name : elementNames) definitions.push_back(std::make_unique<Data::Element>(name));
    auto elements = std::make_unique<Data::Elements>();
    elements->SetElements(std::move(definitions));
    return elements;
}

// About `rows` rows: the top-level values, then blocks of one building with six elements.
std::string MakeTable(int rows) {
    // These are six rows, which is where the row count below starts.
    std::string text = "notes\nnotes\nmoneyHardInitial\t10\nmoneySoftInitial\t1,000\n"
                       "bankTime\t\t\t\t3600\t1\t1800\t500\t2\t0\t10\nbankRate\t\t\t\t0.5\n";
    int row = 6;
    for (int building = 0; row < rows; ++building) {
        text += "\nbuilding\tLandmark" + std::to_string(building) + "\n";
        text += "moneySoftIncrement\t\t\t\t1\t1.15\t0\t200\t1.45\t0\t20\nstartBonusElementsCount\t10\n";
        for (const char* element : elementNames) {
            text += std::string(element) + "\t37.5\t1.155\t0\t0.5\t1.2\t0\t150\t1.6\t0\t10\n";
        }
        // One block is ten rows: the blank line, the building, its two values and six elements.
        // Blocks are kept whole, so 100 asked rows become 6 + 10 * 10 = 106.
        row += 10;
    }
    return text;
}

void SplitTable(benchmark::State& state) {
    const std::string text = MakeTable(int(state.range(0)));
    // Data:: is needed, as the plain name would mean this benchmark function. The text is made
    // before the loop, so only the cutting is timed, and DoNotOptimize keeps the unused result
    // from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(Data::SplitTable(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(SplitTable)->Arg(10'000)->Unit(benchmark::kMillisecond);

void ReadTable(benchmark::State& state) {
    const Data::Table table = Data::SplitTable(MakeTable(int(state.range(0))));
    auto elements = MakeElements();
    Data::Balance balance;
    // The table is cut once, outside the timing. The same Balance is filled again on each pass, so
    // later passes read into one that already holds data.
    for (auto _ : state) {
        balance.OnData(table, *elements);
        balance.Init();
    }
    // At 10,000 rows the table has 1,000 building blocks, a figure to hold this counter against.
    state.counters["buildings"] = double(balance.Buildings().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(table.size()));
}
BENCHMARK(ReadTable)->Arg(10'000)->Unit(benchmark::kMillisecond);

void SplitAndReadTable(benchmark::State& state) {
    const std::string text = MakeTable(int(state.range(0)));
    auto elements = MakeElements();
    Data::Balance balance;
    // The temporary table is built and destroyed within each pass, so both costs are part of the
    // time.
    for (auto _ : state) {
        balance.OnData(Data::SplitTable(text), *elements);
        balance.Init();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(state.range(0)));
}
BENCHMARK(SplitAndReadTable)->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
