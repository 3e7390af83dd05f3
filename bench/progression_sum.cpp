// The price of any number of steps is a closed form: the cost must not grow with the count.
#include <benchmark/benchmark.h>

#include "data/balance.h"

namespace {

void Sum(benchmark::State& state) {
    const Data::Balance::Progression price(37.5, 1.0 + double(state.range(1)) * 0.155, 0.25, 1);
    const int count = int(state.range(0));
    int from = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(price.Sum(from, count));
        from = (from + 1) & 1023;
    }
}
// Counts of 10 and a million steps, with a geometric rate (1.155) and with rate 1 (arithmetic form).
BENCHMARK(Sum)->ArgsProduct({{10, 1'000'000}, {1, 0}})->ArgNames({"count", "geometric"});

}  // namespace
