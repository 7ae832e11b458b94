/*
 * Checks computeNpChart's computed and typed limits, its upper-panel output and its refusals of
 * data the np formulas cannot chart.
 */
#include "app/attribute/np_chart_compute.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using Cells = std::vector<std::optional<double>>;

CChartResult npChart(Cells cells, double n, std::optional<CChartLimits> typed = std::nullopt) {
    NpChartInput in;
    in.cells = std::move(cells);
    in.subgroupSize = n;
    in.typed = typed;
    return computeNpChart(in);
}

// Counts summing to 10 with n = 50 give CL 2, variance 2×(1 − 10/250) = 1.92, sd ≈ 1.3856 and UCL
// ≈ 6.1569. The lower 2σ line, 2 − 2×sd, stays negative, while the LCL is raised to 0.
TEST(NpChartCompute, ComputedLimitsKeepANegativeLowerTwoSigmaLine) {
    const CChartResult r = npChart({2, 3, 1, 4, 0}, 50);
    ASSERT_FALSE(r.refusal);
    EXPECT_EQ(r.windowKind, 6);
    EXPECT_DOUBLE_EQ(r.lines.cl, 2);
    EXPECT_DOUBLE_EQ(r.lines.ucl, 6.156921938165);
    EXPECT_DOUBLE_EQ(r.lines.lcl, 0);
    EXPECT_DOUBLE_EQ(r.lines.upper2s, 4.77128129211);
    EXPECT_DOUBLE_EQ(r.lines.lower2s, -0.77128129);
    EXPECT_EQ(r.grid.headers[0], "np");
    EXPECT_EQ(r.grid.at(1, 2).text, "6.156921938165");
    ASSERT_EQ(r.upper.rightAxisLabels.size(), 2u);
    EXPECT_EQ(r.upper.rightAxisLabels[0].text, "UCL= 6.15692194");
    EXPECT_DOUBLE_EQ(r.upper.series[ControlSeries::LowerTwoSigma][0], -0.77128129);
}

TEST(NpChartCompute, TypedLimitsUseTheDecimalTwoThirds) {
    // The subgroup size 0 is ignored with typed limits: 4 ± 0.6666666666×4 gives 6.6666666664 and
    // 1.3333333336.
    const CChartResult r = npChart({3, 5}, 0, CChartLimits{8, 4, 0});
    ASSERT_FALSE(r.refusal);
    EXPECT_DOUBLE_EQ(r.lines.upper2s, 6.6666666664);
    EXPECT_DOUBLE_EQ(r.lines.lower2s, 1.3333333336);
}

TEST(NpChartCompute, UnfitDataAreRefused) {
    const std::string unfit = "관리도를 작성하기에 적합하지 않습니다";
    // All zero; every subgroup wholly nonconforming; no subgroup size; a count above the size.
    for (const auto& [cells, n] : {std::pair{Cells{0, 0}, 50.0}, std::pair{Cells{5, 5}, 5.0},
                                   std::pair{Cells{1, 2}, 0.0}, std::pair{Cells{9, 9}, 5.0}}) {
        // All-zero counts and counts of 5 of 5 give zero variance, so UCL equals CL. Size 0 is
        // refused before any limit. Counts of 9 of 5 give a negative variance whose NaN root fails
        // the comparisons.
        const CChartResult r = npChart(cells, n);
        ASSERT_TRUE(r.refusal);
        EXPECT_EQ(r.refusal->message, unfit);
    }
}

}  // namespace
}  // namespace tarvo
