// The computations of the design analyses from the sheet's cell texts to the report: the 2^k
// analysis (effects, sums of squares, F tests, report) and the one-way and two-way analyses of
// design sheets (tables and intervals).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/design_sheet/design_numbers.h"
#include "app/doe/oneway_design.h"
#include "app/doe/twoway_design.h"
#include "app/factorial/factorial_compute.h"
#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace {

// Called inside each timed loop, so whatever libraryStatFunctions costs is part of the measured
// time.
tarvo::StatFunctions library() { return tarvo::libraryStatFunctions(); }

// Reproducible responses around 10, written as a sheet's cells would hold them.
class Responses {
public:
    // The top 24 bits of the new state, divided by 2^24, give a fraction in [0, 1), so each value
    // lies in [10, 11) before it is rounded half-even to 3 decimals and formatted as text.
    std::string next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double v = 10.0 + static_cast<double>(state_ >> 40) / static_cast<double>(1ULL << 24);
        return tarvo::numtext::formatGeneral(tarvo::numtext::roundHalfEven(v, 3));
    }

private:
    // A fixed seed, so every Responses object yields the same sequence and each benchmark analyses
    // identical inputs on every run.
    std::uint64_t state_ = 12345;
};

void BM_Factorial(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const int reps = static_cast<int>(state.range(1));
    tarvo::factorial::FactorialInput in;
    in.factors = k;
    in.reps = reps;
    Responses responses;
    // Runs are numbered 1 … 2^k, so k = 5 gives 32 runs; each run gets reps response texts and,
    // for each factor, the high or low sign that factorHigh picks.
    for (int run = 1; run <= (1 << k); ++run) {
        tarvo::factorial::FactorialInput::Run r;
        for (int c = 0; c < reps; ++c) r.dataTexts.push_back(responses.next());
        for (int f = 1; f <= k; ++f)
            r.signTexts.push_back(tarvo::doe::factorHigh(run, f) ? tarvo::doe::kHighSign
                                                                 : tarvo::doe::kLowSign);
        in.runs.push_back(std::move(r));
    }
    // The input is built once, above this loop, so only the analysis itself is timed.
    for (auto _ : state) {
        auto result = tarvo::factorial::computeFactorial(in, library());
        benchmark::DoNotOptimize(result);
    }
    // Items are response cells: for Args {5, 100} that is 32 × 100 = 3200 per iteration.
    state.SetItemsProcessed(state.iterations() * (int64_t{1} << k) * reps);
}
BENCHMARK(BM_Factorial)->Args({3, 2})->Args({5, 100})->Unit(benchmark::kMillisecond);

void BM_OneWayDesign(benchmark::State& state) {
    tarvo::doe::OneWayDesignInput in;
    in.levels = static_cast<int>(state.range(0));
    in.reps = static_cast<int>(state.range(1));
    Responses responses;
    // One flat list of levels × reps texts; {100, 1000} gives 100,000 texts.
    for (int i = 0; i < in.levels * in.reps; ++i) in.cellTexts.push_back(responses.next());
    for (auto _ : state) {
        auto result = tarvo::doe::computeOneWayDesign(in, library());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * in.levels * in.reps);
}
BENCHMARK(BM_OneWayDesign)->Args({3, 3})->Args({100, 1000})->Unit(benchmark::kMillisecond);

void BM_TwoWayDesign(benchmark::State& state) {
    tarvo::doe::TwoWayDesignInput in;
    in.levelsA = static_cast<int>(state.range(0));
    // Both factors take range(0), so the grid is square: {100, 10} gives 100 × 100 × 10 = 100,000
    // cells.
    in.levelsB = static_cast<int>(state.range(0));
    in.reps = static_cast<int>(state.range(1));
    Responses responses;
    for (int i = 0; i < in.levelsA * in.levelsB * in.reps; ++i)
        in.cellTexts.push_back(responses.next());
    for (auto _ : state) {
        auto result = tarvo::doe::computeTwoWayDesign(in, library());
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * in.levelsA * in.levelsB * in.reps);
}
BENCHMARK(BM_TwoWayDesign)->Args({2, 2})->Args({100, 10})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
