// Speed and peak memory of the control-chart computations on large blocks: the x̄-R computation
// (goal: 100,000 subgroups of 5 under 50 ms, its peak under 200 bytes per subgroup) and the p
// chart's (1,000,000 samples under 300 MB at the peak).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/attribute/p_chart_compute.h"
#include "app/xbar_r/xbar_r_compute.h"
#include "bench/peak_memory.h"

namespace {

// A small linear congruential generator: reproducible data.
struct Lcg {
    std::uint64_t state = 12345;
    double next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24);
    }
};

tarvo::CellBlock subgroupBlock(std::size_t rows, std::size_t columns) {
    tarvo::CellBlock block(rows, columns);
    Lcg lcg;
    for (auto& cell : block.cells) cell = 10.0 + lcg.next() - 0.5;
    return block;
}

void BM_XbarRCompute(benchmark::State& state) {
    tarvo::XbarRInput input;
    input.kind = tarvo::XbarRChartKind::XbarR;
    input.block = subgroupBlock(static_cast<std::size_t>(state.range(0)), 5);
    for (auto _ : state) {
        tarvo::XbarRResult result = tarvo::computeXbarR(input);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XbarRCompute)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The peak of the computation beyond its input, per subgroup (counter B_per_subgroup).
void BM_XbarRComputePeakMemory(benchmark::State& state) {
    tarvo::XbarRInput input;
    input.kind = tarvo::XbarRChartKind::XbarR;
    input.block = subgroupBlock(static_cast<std::size_t>(state.range(0)), 5);
    double grown = 0;
    for (auto _ : state)
        grown = tarvo::bench::peakGrowth([&input] {
            tarvo::XbarRResult result = tarvo::computeXbarR(input);
            benchmark::DoNotOptimize(result);
        });
    state.counters["B_per_subgroup"] = grown / static_cast<double>(state.range(0));
}
BENCHMARK(BM_XbarRComputePeakMemory)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The p chart of samples of 50 to 99 items: limits p̄ ± 3σ of each sample's size.
void BM_PChartComputePeakMemory(benchmark::State& state) {
    tarvo::PChartInput input;
    const auto samples = static_cast<std::size_t>(state.range(0));
    input.samples.resize(samples);
    Lcg lcg;
    for (tarvo::PChartSample& s : input.samples) {
        s.size = 50.0 + std::floor(lcg.next() * 50.0);
        s.count = std::floor(lcg.next() * 6.0);
    }
    input.upperLimit = [](double pbar, double n) {
        return std::optional<double>(pbar + 3 * std::sqrt(pbar * (1 - pbar) / n));
    };
    input.lowerLimit = [](double pbar, double n) {
        return std::optional<double>(pbar - 3 * std::sqrt(pbar * (1 - pbar) / n));
    };
    double grown = 0;
    for (auto _ : state)
        grown = tarvo::bench::peakGrowth([&input] {
            tarvo::PChartResult result = tarvo::computePChart(input);
            benchmark::DoNotOptimize(result);
        });
    state.counters["peak_MB"] = grown / 1e6;
}
BENCHMARK(BM_PChartComputePeakMemory)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
