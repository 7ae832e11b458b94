#include "app/ctlchart/control_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tarvo {
namespace {

struct PrintedRow {
    int n;
    double A2, D3, D4;
};

TEST(RangeChartFactors, PrintedTableForSizesUpTo25) {
    const PrintedRow rows[] = {
        {2, 1.880, 0, 3.267},      {3, 1.023, 0, 2.575},      {4, 0.729, 0, 2.282},
        {6, 0.483, 0, 2.004},      {7, 0.419, 0.076, 1.924},  {11, 0.285, 0.256, 1.744},
        {12, 0.266, 0.284, 1.716}, {20, 0.180, 0.414, 1.586}, {25, 0.153, 0.459, 1.541},
    };
    for (const PrintedRow& r : rows) {
        SCOPED_TRACE(r.n);
        const auto f = rangeChartFactors(r.n);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->A2, r.A2);
        EXPECT_EQ(f->D3, r.D3);
        EXPECT_EQ(f->D4, r.D4);
    }
}

TEST(RangeChartFactors, NoFactorsBelowTwo) {
    for (int n : {-3, 0, 1}) {
        EXPECT_FALSE(rangeChartFactors(n).has_value());
        EXPECT_TRUE(std::isnan(rangeMeanD2(n)));
        EXPECT_TRUE(std::isnan(rangeSdD3(n)));
    }
}

TEST(RangeMoments, ExactValuesForSmallSizes) {
    // The range of two normals is |X1 − X2| with X1 − X2 ~ N(0, 2).
    EXPECT_NEAR(rangeMeanD2(2), 2 / std::sqrt(std::numbers::pi), 1e-8);
    EXPECT_NEAR(rangeSdD3(2), std::sqrt(2 - 4 / std::numbers::pi), 1e-8);
    EXPECT_NEAR(rangeMeanD2(3), 3 / std::sqrt(std::numbers::pi), 1e-8);
}

// d2 and d3 as published to three decimals (ASTM Manual on Presentation of Data and Control
// Chart Analysis; Montgomery, Appendix VI), and the printed factors they give.
TEST(RangeMoments, AgreeWithPublishedTableAndPrintedFactors) {
    const struct {
        int n;
        double d2, d3;
    } published[] = {
        {2, 1.128, 0.853},  {3, 1.693, 0.888},  {4, 2.059, 0.880},  {5, 2.326, 0.864},
        {6, 2.534, 0.848},  {7, 2.704, 0.833},  {8, 2.847, 0.820},  {9, 2.970, 0.808},
        {10, 3.078, 0.797}, {11, 3.173, 0.787}, {12, 3.258, 0.778}, {13, 3.336, 0.770},
        {14, 3.407, 0.763}, {15, 3.472, 0.756}, {16, 3.532, 0.750}, {17, 3.588, 0.744},
        {18, 3.640, 0.739}, {19, 3.689, 0.734}, {20, 3.735, 0.729}, {21, 3.778, 0.724},
        {22, 3.819, 0.720}, {23, 3.858, 0.716}, {24, 3.895, 0.712}, {25, 3.931, 0.708},
    };
    for (const auto& p : published) {
        SCOPED_TRACE(p.n);
        const double d2 = rangeMeanD2(p.n);
        const double d3 = rangeSdD3(p.n);
        EXPECT_NEAR(d2, p.d2, 0.0005 + 1e-9);
        EXPECT_NEAR(d3, p.d3, 0.001);  // the published d3 is off by one unit for some n
        const auto printed = rangeChartFactors(p.n);
        ASSERT_TRUE(printed.has_value());
        EXPECT_NEAR(3 / (d2 * std::sqrt(p.n)), printed->A2, 0.0005 + 1e-9);
        // The printed D3 and D4 were worked out from rounded d2 and d3, so they stand up to
        // 0.0015 away from the exact factors.
        EXPECT_NEAR(std::max(0.0, 1 - 3 * d3 / d2), printed->D3, 0.0015);
        EXPECT_NEAR(1 + 3 * d3 / d2, printed->D4, 0.0015);
    }
}

TEST(RangeChartFactors, LargeSubgroupsUseTheirOwnConstants) {
    // Published d2: 4.086 (n = 30), 4.498 (n = 50), 5.015 (n = 100).
    EXPECT_NEAR(rangeMeanD2(30), 4.086, 0.0006);
    EXPECT_NEAR(rangeMeanD2(50), 4.498, 0.0006);
    EXPECT_NEAR(rangeMeanD2(100), 5.015, 0.0006);

    const auto f26 = rangeChartFactors(26);
    ASSERT_TRUE(f26.has_value());
    EXPECT_NEAR(f26->A2, 3 / (rangeMeanD2(26) * std::sqrt(26.0)), 1e-12);
    // About a quarter of 3/√26 ≈ 0.588, and continuing the table below n = 25.
    EXPECT_NEAR(f26->A2, 0.148, 0.001);
    EXPECT_LT(f26->A2, 0.153);
    EXPECT_GT(f26->D3, 0.459);
    EXPECT_LT(f26->D4, 1.541);
    EXPECT_NEAR(f26->D3 + f26->D4, 2.0, 1e-12);

    double previousA2 = f26->A2;
    for (int n : {27, 30, 40, 60, 100, 200}) {
        SCOPED_TRACE(n);
        const auto f = rangeChartFactors(n);
        ASSERT_TRUE(f.has_value());
        EXPECT_LT(f->A2, previousA2);
        EXPECT_GT(f->D3, 0);
        EXPECT_LT(f->D4, 1.541);
        previousA2 = f->A2;
    }
}

}  // namespace
}  // namespace tarvo
