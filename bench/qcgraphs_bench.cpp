// The histogram's classes on large columns: the QC graph's histogram and the capability study's
// (goal: 1,000,000 values under 100 ms, 10,000,000 under 1.2 s).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/analysis_common/histogram_classes.h"
#include "app/qcgraphs/histogram.h"
#include "platform/numtext/numtext.h"

namespace {

std::vector<double> normalValues(std::size_t n) {
    std::mt19937 rng(12345);
    std::normal_distribution<double> normal(10.0, 0.2);
    std::vector<double> values(n);
    for (double& v : values) v = normal(rng);
    return values;
}

// The QC graph's histogram of the numbers of cells holding values to 4 decimals.
void BM_QcHistogram(benchmark::State& state) {
    std::vector<double> values = normalValues(static_cast<std::size_t>(state.range(0)));
    for (double& v : values) v = tarvo::numtext::roundHalfEven(v, 4);
    for (auto _ : state) {
        tarvo::qcgraphs::HistogramResult result = tarvo::qcgraphs::computeHistogram(values);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QcHistogram)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_CapabilityHistogramClasses(benchmark::State& state) {
    const std::vector<double> values = normalValues(static_cast<std::size_t>(state.range(0)));
    double min = values.front(), max = values.front();
    for (double v : values) {
        min = std::min(min, v);
        max = std::max(max, v);
    }
    for (auto _ : state) {
        auto classes = tarvo::FormHistogramClasses(values, min, max);
        benchmark::DoNotOptimize(classes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CapabilityHistogramClasses)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
