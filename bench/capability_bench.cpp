// Speed of the capability study and the descriptive statistics on a typical block, from the
// numbers the selection reader gives: every analysis of up to 10,000 values should feel instant
// (goal: under 50 ms).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/capability/capability_compute.h"
#include "app/capability/descriptive_stats.h"
#include "platform/numtext/numtext.h"
#include "statlib/tarvolib.h"

namespace {

// The numbers of cells holding values to 3 decimals, as the selection reader gives them.
std::vector<double> cellValues(std::size_t n) {
    std::mt19937 rng(12345);
    std::normal_distribution<double> normal(10.0, 0.2);
    std::vector<double> values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(
            tarvo::numtext::leadingNumber(tarvo::numtext::formatFixed(normal(rng), 3)));
    return values;
}

void CapabilityStudy(benchmark::State& state) {
    using namespace tarvo::capability;
    CapabilityInput input;
    input.values = cellValues(static_cast<std::size_t>(state.range(0)));
    input.limits = {LimitKind::TwoSided, 10.5, 9.5};
    input.hasSubgroups = state.range(1) != 0;
    input.subgroupSize = 5;
    input.normalCdf = &GetDFNormal;
    for (auto _ : state) {
        CapabilityResult result = computeCapability(input);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CapabilityStudy)
    ->ArgsProduct({benchmark::CreateRange(100, 1000000, 100), {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BasicStatistics(benchmark::State& state) {
    const std::vector<double> values = cellValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto result = tarvo::capability::computeBasicStatistics(values);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BasicStatistics)
    ->RangeMultiplier(100)
    ->Range(100, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
