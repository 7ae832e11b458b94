// Speed of the normality test, the correlation, the simple regression and the analyses of
// variance on columns already read from the worksheet (goal: 1,000,000 rows of the regression
// and of the one-way analysis in under 100 ms each).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/anova/oneway_anova.h"
#include "app/anova/twoway_anova.h"
#include "app/libbind/library_stat_functions.h"
#include "app/regression/correlation.h"
#include "app/regression/normality.h"
#include "app/regression/simple_regression.h"

namespace {

using tarvo::CellValue;

// Built once at namespace scope before main, and shared by every benchmark, so its cost never
// falls inside a timed loop.
const tarvo::StatFunctions kLib = tarvo::libraryStatFunctions();

// x = 1, 2, …; y a line with normal noise, far from zero as measurements often are.
void linearColumns(std::size_t n, std::vector<CellValue>& x, std::vector<CellValue>& y) {
    // A fixed seed gives the regression, the correlation and the normality test the same columns.
    std::mt19937 rng(12345);
    std::normal_distribution<double> noise(0.0, 2.0);
    // Clearing first makes the vectors hold exactly n pairs, even if they come in non-empty.
    x.clear();
    y.clear();
    for (std::size_t i = 0; i < n; ++i) {
        x.push_back({true, static_cast<double>(i + 1)});
        // The trend repeats every 1000 rows. For example, i = 1500 gives 1000 + 0.5 * 500 = 1250
        // before the noise (sd 2), so y climbs like a sawtooth across x, not along one line.
        y.push_back({true, 1000.0 + 0.5 * static_cast<double>(i % 1000) + noise(rng)});
    }
}

void SimpleRegression(benchmark::State& state) {
    std::vector<CellValue> x, y;
    linearColumns(static_cast<std::size_t>(state.range(0)), x, y);
    for (auto _ : state) {
        auto result = tarvo::regression::fitRegression(x, y, kLib);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SimpleRegression)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void Correlation(benchmark::State& state) {
    tarvo::regression::CorrelationInput in;
    linearColumns(static_cast<std::size_t>(state.range(0)), in.x, in.y);
    // The null correlation is zero, given as a float literal.
    in.rho0 = 0.0f;
    for (auto _ : state) {
        auto result = tarvo::regression::analyseCorrelation(in, kLib);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Correlation)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void NormalityTest(benchmark::State& state) {
    std::vector<CellValue> x, y;
    linearColumns(static_cast<std::size_t>(state.range(0)), x, y);
    std::vector<double> values;
    // The normality test takes plain doubles, so only the values of y are copied out, and x is not
    // used.
    for (const CellValue& c : y) values.push_back(c.value);
    for (auto _ : state) {
        auto result = tarvo::regression::testNormality(values, std::nullopt, kLib);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(NormalityTest)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Ten levels in the order a sheet often has them, the response far from zero.
void OnewayAnova(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<CellValue> factor, response;
    for (std::size_t i = 0; i < n; ++i) {
        // Integer division puts the levels in contiguous blocks. With n = 10,000, rows 0–999 get
        // level 1, rows 1000–1999 get level 2, and so on up to level 10.
        const double level = static_cast<double>(i * 10 / n + 1);
        factor.push_back({true, level});
        // The level shifts the mean by only 0.1 per step, against noise with sd 1.
        response.push_back({true, 500.0 + 0.1 * level + noise(rng)});
    }
    for (auto _ : state) {
        auto result = tarvo::anova::analyseOneway(factor, response, kLib);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OnewayAnova)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// A 10 x 10 design with equal replication in standard order.
void TwowayAnova(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    // r is the number of replicates per cell: n = 1,000,000 gives r = 10,000. Only 100 * r rows
    // are made, so any remainder of n is dropped.
    const std::size_t r = n / 100;
    std::mt19937 rng(9);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<CellValue> a, b, y;
    for (std::size_t k = 0; k < 100 * r; ++k) {
        // a changes every 10r rows, and b cycles 1 to 10 every r rows. With r = 2, rows 0–1 are
        // (1,1), rows 2–3 are (1,2), and row 20 is (2,1).
        a.push_back({true, static_cast<double>(k / (10 * r) + 1)});
        b.push_back({true, static_cast<double>(k / r % 10 + 1)});
        // The response has no factor effect at all, only 50 plus noise.
        y.push_back({true, 50.0 + noise(rng)});
    }
    for (auto _ : state) {
        auto result = tarvo::anova::analyseTwoway(a, b, y, kLib);
        benchmark::DoNotOptimize(result);
    }
    // Items come from state.range(0), not from the 100 * r rows actually built.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TwowayAnova)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
