/*
 * Checks computePChart with 3σ limit functions standing in for the statistics library. The tests
 * cover per-sample limits in the grid and in the step series, and the judging of each sample by
 * its own limits. They also cover the rounding that keeps the run rules quiet on the centre line,
 * the order of the refusals, and the binding failure.
 */
#include "app/attribute/p_chart_compute.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

using Samples = std::vector<PChartSample>;
// Marks an expected hole in a series.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Binomial 3σ limits of a sample of size n. The lower one may come back negative, and
// computePChart raises it to 0.
std::optional<double> upper3(double pbar, double n) {
    return pbar + 3 * std::sqrt(pbar * (1 - pbar) / n);
}
std::optional<double> lower3(double pbar, double n) {
    return pbar - 3 * std::sqrt(pbar * (1 - pbar) / n);
}

// Both limit functions are set here, so bindingFailed can only arise in the test that builds its
// own input.
PChartResult pChart(Samples samples) {
    PChartInput in;
    in.samples = std::move(samples);
    in.upperLimit = upper3;
    in.lowerLimit = lower3;
    return computePChart(in);
}

std::vector<std::string> columnTexts(const ResultGrid& g, int column, int rows) {
    std::vector<std::string> out;
    for (int r = 1; r <= rows; ++r) out.push_back(g.at(r, column).text);
    return out;
}

// Holes compare equal to holes.
void expectSeries(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(want[i]))
            EXPECT_TRUE(std::isnan(got[i]));
        else
            EXPECT_DOUBLE_EQ(got[i], want[i]);
    }
}

TEST(PChartCompute, SamplesOfDifferentSizesGetTheirOwnLimitsAndSteps) {
    // p̄ = 10/200 = 0.05. Size 50 gives σ = √(0.05×0.95/50) ≈ 0.030822 and UCL 0.14246621, size
    // 100 gives σ ≈ 0.021794 and UCL 0.11538348, and every LCL is negative, so it becomes 0.
    const PChartResult r = pChart({{50, 2}, {50, 3}, {100, 5}});
    ASSERT_FALSE(r.refusal);
    ASSERT_FALSE(r.bindingFailed);
    EXPECT_DOUBLE_EQ(r.centre, 0.05);
    const ResultGrid& g = r.grid;
    EXPECT_EQ(g.rowCount(), 3 + 13);
    EXPECT_EQ(g.hiddenColumns, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(g.headers[5], "p");
    EXPECT_EQ(columnTexts(g, 6, 3), (std::vector<std::string>{"0.04", "0.06", "0.05"}));
    EXPECT_EQ(columnTexts(g, 7, 3),
              (std::vector<std::string>{"0.14246621", "0.14246621", "0.11538348"}));
    EXPECT_EQ(columnTexts(g, 8, 3), (std::vector<std::string>(3, "0.05")));
    EXPECT_EQ(columnTexts(g, 9, 3), (std::vector<std::string>(3, "0")));

    // Each sample's step spans its x ± 0.5, which gives two points per sample.
    expectSeries(r.steps.x, {0.5, 1.5, 1.5, 2.5, 2.5, 3.5});
    expectSeries(r.steps.series[0],
                 {0.14246621, 0.14246621, 0.14246621, 0.14246621, 0.11538348, 0.11538348});
    // An LCL of 0 leaves the left end of its step a hole.
    expectSeries(r.steps.series[1], {kNan, 0, kNan, 0, kNan, 0});
    expectSeries(r.steps.series[2],
                 {0.11164414, 0.11164414, 0.11164414, 0.11164414, 0.09358899, 0.09358899});
    // The lower 2σ steps are not raised to 0, so the two samples of 50 keep −0.01164414.
    expectSeries(r.steps.series[3],
                 {-0.01164414, -0.01164414, -0.01164414, -0.01164414, 0.00641101, 0.00641101});

    // lastLines take the third sample's limits, those of size 100.
    EXPECT_DOUBLE_EQ(r.lastLines.ucl, 0.11538348);
    EXPECT_DOUBLE_EQ(r.lastLines.lower2s, 0.00641101);
    ASSERT_EQ(r.lower.rightAxisLabels.size(), 1u);
    EXPECT_EQ(r.lower.rightAxisLabels[0].text, "CL= 0.05");
    EXPECT_EQ(r.lower.yTitle, "p");
    // The UCL series is all holes because the per-sample limits are drawn as steps, and only CL
    // gets a label.
    expectSeries(r.lower.series[ControlSeries::Ucl].values(), {kNan, kNan, kNan});
    expectSeries(r.lower.series[ControlSeries::Statistic].values(), {0.04, 0.06, 0.05});
    EXPECT_EQ(r.logLines, (std::vector<std::string>{"p 관리도 작성이 시작되었습니다"}));
    EXPECT_EQ(r.completionLine, "p 관리도 작성이 완료되었습니다");
}

TEST(PChartCompute, EachSampleIsJudgedByItsOwnLimits) {
    // p̄ = 0.1: the sample of 20 with 6 (0.3) stays below its UCL 0.30124612, while the sample
    // of 200 with 35 (0.175) lies above its own UCL 0.16363961.
    Samples s{{20, 6}, {200, 35}};
    for (int i = 0; i < 17; ++i) s.push_back({200, 18});
    s.push_back({200, 35});  // 382 of 3820
    const PChartResult r = pChart(s);
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.centre, 0.1);
    // The first sample, at 0.3, lies above the last sample's UCL 0.16363961, yet it carries no
    // mark. Its own UCL is 0.1 + 3×√(0.1×0.9/20) = 0.30124612.
    EXPECT_EQ(r.grid.at(1, 7).text, "0.30124612");
    EXPECT_EQ(r.grid.at(2, 7).text, "0.16363961");
    EXPECT_EQ(r.grid.at(1, 10).text.find("* "), std::string::npos);
    EXPECT_EQ(r.grid.at(2, 10).text.substr(0, 2), "* ");
    // A sample beyond its own limits is coded "* ", coloured red and drawn as an out-of-limit dot
    // at its proportion.
    EXPECT_EQ(r.grid.at(2, 10).color, CellColor::Red);
    EXPECT_DOUBLE_EQ(r.lower.series[ControlSeries::OutOfLimitDot][1], 0.175);
}

TEST(PChartCompute, HalfWithSizeTwoKeepsUclAboveOneAndClipsLcl) {
    // p̄ = 0.5 and σ = √(0.25/2) ≈ 0.353553, so UCL 0.5 + 1.06066 stays above 1 and the negative
    // LCL becomes 0.
    const PChartResult r = pChart({{2, 1}});
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.grid.at(1, 7).text, "1.56066017");
    EXPECT_EQ(r.grid.at(1, 9).text, "0");
}

TEST(PChartCompute, AllCountsZeroGiveZeroLinesAndNoAlarm) {
    // p̄ = 0 makes σ 0, so every limit is 0, and a proportion of 0 is never beyond a limit under
    // the strict comparisons.
    const PChartResult r = pChart(Samples(10, PChartSample{50, 0}));
    ASSERT_FALSE(r.refusal);
    for (const std::vector<double>& s : r.steps.series)
        for (double v : s)
            if (!std::isnan(v)) EXPECT_EQ(v, 0);
    // Zones of no width judge nothing.
    EXPECT_EQ(columnTexts(r.grid, 10, 10), std::vector<std::string>(10, ""));
}

// One in three everywhere: the proportions shown at 8 decimals lie on the centre line at the
// same precision, not below the unrounded 1/3.
TEST(PChartCompute, SamplesOnTheCentreLineRaiseNoRunAlarm) {
    const PChartResult r = pChart(Samples(8, PChartSample{3, 1}));
    ASSERT_FALSE(r.refusal);
    // The run rules compare the proportions and the centre line both at 8 decimals, so 0.33333333
    // equals the centre line instead of lying below the unrounded 1/3.
    EXPECT_EQ(r.grid.at(1, 6).text, "0.33333333");
    EXPECT_EQ(columnTexts(r.grid, 10, 8), std::vector<std::string>(8, ""));
}

TEST(PChartCompute, RefusalsInSampleOrderThenTheCountComparison) {
    struct Case {
        const char* name;
        Samples samples;
        std::string message;
    };
    const std::string above = "부적합품수가 시료 크기보다 적어야 합니다";
    const std::string empty = "유효한 자료가 없습니다.";
    const std::string unequal = "p 관리도는 유효한 자료수가 동일하여야 합니다";
    const std::string invalid = "유효한 자료를 입력하세요";
    // Each sample is checked in reading order: a count above the size first, then both zero, then
    // a non-positive size or a negative count. The equal-count check runs only after every sample
    // passes. So a count of 3 beside an empty size, taken as 0, is "above", while −3 beside it is
    // invalid.
    const Case cases[] = {
        {"count above size", {{50, 2}, {5, 6}}, above},
        {"count beside an empty size", {{std::nullopt, 3}}, above},
        {"both empty", {{50, 2}, {std::nullopt, std::nullopt}}, empty},
        {"both zero", {{0, 0}}, empty},
        {"empty count", {{50, 2}, {50, std::nullopt}}, unequal},
        // A negative count beside an empty size would divide by zero; a negative size has no
        // spread: both refused.
        {"negative count, no size", {{std::nullopt, -3}}, invalid},
        {"negative size", {{-5, -6}}, invalid},
        {"negative count", {{50, -1}}, invalid},
    };
    // Every refusal marks the window as created and logs the cancel line before its message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PChartResult r = pChart(c.samples);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, c.message);
        EXPECT_TRUE(r.refusal->windowCreated);
        EXPECT_EQ(r.refusal->logBeforeMessage,
                  (std::vector<std::string>{"p 관리도 작성이 취소되었습니다"}));
    }
}

TEST(PChartCompute, MissingLibraryEndsTheRunWithoutAWindow) {
    PChartInput in;
    in.samples = {{50, 2}};
    // An upper limit function that returns no value stands for a library that cannot give the
    // limit.
    in.upperLimit = [](double, double) { return std::optional<double>(); };
    in.lowerLimit = lower3;
    const PChartResult r = computePChart(in);
    // The returned result carries bindingFailed and no refusal, with every other field left at its
    // default.
    EXPECT_TRUE(r.bindingFailed);
    EXPECT_FALSE(r.refusal);
}

}  // namespace
}  // namespace tarvo
