// Speed of the time-weighted charts' computations on many subgroups, and of the CV chart's
// limit search as the chart runs it.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/libbind/library_stat_functions.h"
#include "app/timeweighted/find_cv_limits.h"
#include "app/timeweighted/time_weighted_charts.h"

namespace {

// Builds rows × size values in one flat vector, with subgroups.size giving the subgroup size, so
// rows = 10000 and size = 5 yields 50 000 values; the fixed seed makes every call produce the same
// data.
tarvo::TimeWeightedInput subgroupInput(std::size_t rows, std::size_t size) {
    tarvo::TimeWeightedInput in;
    in.subgroups.size = size;
    in.subgroups.values.resize(rows * size);
    std::uint64_t state = 12345;
    for (double& v : in.subgroups.values) {
        // A small linear congruential generator: reproducible data around 10.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 24 bits of the state divided by 2^24 fall in [0, 1); subtracting 0.5 and adding
        // 10 keeps each value in [9.5, 10.5).
        v = 10.0 + static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24) - 0.5;
    }
    in.target = 10;
    in.sigma = 0.3;
    in.caption = "chart";
    return in;
}

using Compute = tarvo::TimeWeightedResult (*)(const tarvo::TimeWeightedInput&);

// The input is built before the timed loop, so only the compute call is measured; items processed
// count subgroups, range(0) per iteration.
void BM_Compute(benchmark::State& state, Compute compute, double weight, double width) {
    tarvo::TimeWeightedInput in = subgroupInput(static_cast<std::size_t>(state.range(0)), 5);
    in.weight = weight;
    in.width = width;
    for (auto _ : state) {
        tarvo::TimeWeightedResult result = compute(in);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each chart passes its own weight and width into the same input, timed at 10 000 and 100 000
// subgroups of 5.
BENCHMARK_CAPTURE(BM_Compute, Cusum, &tarvo::computeCusum, 0.5, 5)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compute, Ewma, &tarvo::computeEwma, 0.1, 2.7)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Compute, MovingAverage, &tarvo::computeMovingAverage, 3, 0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Times only the sigma estimate for 100 000 subgroups of 5, with the chart kind fixed to Ewma and
// the flag false.
void BM_SigmaEstimate(benchmark::State& state) {
    const tarvo::TimeWeightedInput in = subgroupInput(static_cast<std::size_t>(state.range(0)), 5);
    for (auto _ : state) {
        tarvo::SigmaEstimate e =
            tarvo::estimateSigma(in.subgroups, tarvo::TimeWeightedChart::Ewma, false);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SigmaEstimate)->Arg(100000)->Unit(benchmark::kMillisecond);

// Both limits for subgroups of 5 at the CV in thousandths (the start values, then the search).
void BM_CvLimits(benchmark::State& state) {
    const int n = 5;
    // The argument is the CV in thousandths: 100 gives 0.1, 106 gives 0.106 and 300 gives 0.3.
    const double gamma = static_cast<double>(state.range(0)) / 1000;
    // The statistics functions are fetched once, outside the timed loop, so only FindCVLimits is
    // measured.
    const tarvo::StatFunctions f = tarvo::libraryStatFunctions();
    for (auto _ : state) {
        tarvo::CvLimits limits = tarvo::FindCVLimits(n, gamma, f);
        benchmark::DoNotOptimize(limits);
    }
}
BENCHMARK(BM_CvLimits)->Arg(100)->Arg(106)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
