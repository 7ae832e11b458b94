// Speed of the two-column tests on long columns: the pooled and unequal-variance t tests of two
// columns of 1,000,000 values each should take under 50 ms of computation. The paired test and
// the variance-ratio interval (with the exact F quantiles of large degrees of freedom) beside
// them, and the chi-square interval of one long column past the tables.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/inference/one_sample.h"
#include "app/inference/two_sample.h"
#include "app/libbind/library_stat_functions.h"

namespace {

using namespace tarvo::inference;

// Each column is seeded, so every run and every benchmark that passes the same seed gets the same
// values. Seeds 1 and 2 give the two columns, and their standard deviation is 0.2 around the given
// mean.
std::vector<double> column(std::size_t n, double mean, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> normal(mean, 0.2);
    std::vector<double> values(n);
    for (double& v : values) v = normal(rng);
    return values;
}

// Both columns are built before the timed loop, so only the call to twoSampleTTests is measured.
// Their means differ by 0.01, a twentieth of the spread.
void TwoSampleTTests(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> a = column(n, 10.0, 1);
    const std::vector<double> b = column(n, 10.01, 2);
    const tarvo::StatFunctions lib = tarvo::libraryStatFunctions();
    for (auto _ : state) {
        // The labels and 0.05 are the same on every iteration, so each iteration repeats identical
        // work on identical input.
        Outcome out = twoSampleTTests(a, b, {"1", "2"}, 0.05, lib);
        benchmark::DoNotOptimize(out);
    }
    // Items count the values of both columns: with n = 1,000,000, each iteration processes
    // 2,000,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
// A multiplier of 100 from 100 to 1,000,000 runs the sizes 100, 10,000 and 1,000,000.
BENCHMARK(TwoSampleTTests)
    ->RangeMultiplier(100)
    ->Range(100, 1000000)
    ->Unit(benchmark::kMillisecond);

void PairedTTest(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> a = column(n, 10.0, 1);
    const std::vector<double> b = column(n, 10.01, 2);
    std::vector<PairedRow> rows(n);
    // Both flags are true in every row, and each row pairs the i-th values of the two columns.
    for (std::size_t i = 0; i < n; ++i) rows[i] = {true, true, a[i], b[i]};
    const tarvo::StatFunctions lib = tarvo::libraryStatFunctions();
    for (auto _ : state) {
        Outcome out = pairedTTest(rows, 0, 0.05, lib);
        benchmark::DoNotOptimize(out);
    }
    // Each pair counts as one item, unlike the two-column benchmarks, which count 2n.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PairedTTest)->RangeMultiplier(100)->Range(100, 1000000)->Unit(benchmark::kMillisecond);

void VarianceRatioInterval(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::vector<double> a = column(n, 10.0, 1);
    const std::vector<double> b = column(n, 10.01, 2);
    const tarvo::StatFunctions lib = tarvo::libraryStatFunctions();
    for (auto _ : state) {
        Outcome out = varianceRatioInterval(a, b, lib);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(VarianceRatioInterval)
    ->RangeMultiplier(100)
    ->Range(100, 1000000)
    ->Unit(benchmark::kMillisecond);

// A single column is used, with sizes 1,000, 100,000 and 1,000,000, since Range always ends at its
// upper bound.
void VarianceIntervalPastTheTables(benchmark::State& state) {
    const std::vector<double> a = column(static_cast<std::size_t>(state.range(0)), 10.0, 1);
    const tarvo::StatFunctions lib = tarvo::libraryStatFunctions();
    for (auto _ : state) {
        Outcome out = varianceInterval(a, lib);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(VarianceIntervalPastTheTables)
    ->RangeMultiplier(100)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
