// Speed of the x̄-R computation on a large block; the goal is well under 20 ms for 10,000
// subgroups of 5.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/xbar_r/xbar_r_compute.h"

namespace {

tarvo::CellBlock subgroupBlock(std::size_t rows, std::size_t columns) {
    tarvo::CellBlock block(rows, columns);
    std::uint64_t state = 12345;
    for (auto& cell : block.cells) {
        // A small linear congruential generator: reproducible data around 10.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        cell = 10.0 + static_cast<double>(state >> 40) / static_cast<double>(1ULL << 24) - 0.5;
    }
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
BENCHMARK(BM_XbarRCompute)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
