#include "app/ctlchart/axis_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

AxisRangeInput upperInput(double autoMin, double autoMax, double dataMin, double dataMax,
                          int points = 5) {
    AxisRangeInput in;
    in.kind = AxisRangeKind::Upper;
    in.left = {autoMin, autoMax, dataMin, dataMax};
    in.pointCount = points;
    return in;
}

TEST(AxisRange, FractionDecimals) {
    const struct {
        double v;
        int d;
    } cases[] = {{12.375, 3}, {12.3, 1}, {40, 0}, {0.25, 2}, {-12.375, 3}, {0, 0}, {1.5e-8, 9}};
    for (const auto& c : cases) EXPECT_EQ(fractionDecimals(c.v), c.d) << c.v;
}

TEST(AxisRange, TopOnTheLargestValueGetsTheNextRoundValue) {
    const struct {
        double top, expected;
    } cases[] = {
        {12.375, 12.38}, {12.371, 12.38},   {40, 40.4},
        {20, 20.2},      {12.3456, 12.346}, {12.3454, 12.346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        const AxisRanges r = controlChartAxisRanges(upperInput(0, c.top, 1, c.top));
        EXPECT_NEAR(r.yMax, c.expected, 1e-12);
        EXPECT_EQ(r.y2Max, r.yMax);
    }
}

TEST(AxisRange, XAxisSpansThePoints) {
    const AxisRanges r = controlChartAxisRanges(upperInput(0, 10, 1, 9, 7));
    EXPECT_DOUBLE_EQ(r.xMin, 0.95);
    EXPECT_DOUBLE_EQ(r.xMax, 7.05);
}

// A bound with decimals steps down one unit of its last decimal but one; a whole bound leaves a
// hundredth of the range shown below it (10 on a chart spanning 10 … 20 becomes 9.9).
TEST(AxisRange, BottomOnTheSmallestValue) {
    const struct {
        double autoMin, autoMax, expected;
    } cases[] = {
        {10, 20, 9.9},   {3, 6, 2.97},  {40, 50, 39.9}, {12.34, 50, 12.24},
        {0.25, 5, 0.15}, {1.5, 5, 0.5}, {0, 50, 0},  // a minimum of 0 on the data stays 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoMin);
        const AxisRanges r =
            controlChartAxisRanges(upperInput(c.autoMin, c.autoMax, c.autoMin, c.autoMax - 1));
        EXPECT_NEAR(r.yMin, c.expected, 1e-12);
    }
    // The varying-size x̄ chart leaves a tenth below a whole minimum on its lowest mean, and the
    // usual hundredth below one that only a lower limit step touches.
    AxisRangeInput varying = upperInput(10, 20, 10, 15);
    varying.wholeMinimumRoom = 0.1;
    EXPECT_NEAR(controlChartAxisRanges(varying).yMin, 9, 1e-12);
    varying.left = {4, 8, 6, 7};
    varying.right = AxisExtent{4, 8, 4, 7};
    EXPECT_NEAR(controlChartAxisRanges(varying).yMin, 3.96, 1e-12);
    varying.right.reset();
    varying.left = {0, 50, 0, 45};
    EXPECT_EQ(controlChartAxisRanges(varying).yMin, 0);
    // The lower chart keeps its automatic minimum.
    AxisRangeInput lower = upperInput(0, 50, 3, 45);
    lower.kind = AxisRangeKind::Lower;
    EXPECT_EQ(controlChartAxisRanges(lower).yMin, 0);
}

// Bounds are widened away from the data, so negative data stay inside too.
TEST(AxisRange, NegativeBoundsWidenAwayFromTheData) {
    const AxisRanges r = controlChartAxisRanges(upperInput(-60, -40, -60, -40));
    EXPECT_NEAR(r.yMax, -39.8, 1e-12);
    EXPECT_NEAR(r.yMin, -60.2, 1e-12);
}

// Whole bounds far from 0 get room by the range shown, not by their own size: means of
// diameters near 74 mm with a whole top of 74 keep their spread on the chart.
TEST(AxisRange, WholeBoundsFarFromZeroKeepTheDataSpread) {
    const AxisRanges r = controlChartAxisRanges(upperInput(73, 74, 73, 74));
    EXPECT_NEAR(r.yMax, 74.01, 1e-12);
    EXPECT_NEAR(r.yMin, 72.99, 1e-12);
}

// A largest value above the automatic maximum is rounded up, never down past itself.
TEST(AxisRange, MaximumRoundsUpOverTheData) {
    const AxisRanges r = controlChartAxisRanges(upperInput(0, 12, 1, 12.3441));
    EXPECT_GE(r.yMax, 12.3441);
    EXPECT_NEAR(r.yMax, 12.345, 1e-12);
    const AxisRanges whole = controlChartAxisRanges(upperInput(-100, -50, -90, -41));
    EXPECT_GE(whole.yMax, -41);
}

TEST(AxisRange, EveryValueInsideAndSpanNeverEmpty) {
    const struct {
        AxisRangeKind kind;
        double autoMin, autoMax, dataMin, dataMax;
    } cases[] = {
        {AxisRangeKind::Lower, 0, 0, 0, 0},
        {AxisRangeKind::Upper, 0, 0, 0, 0},
        {AxisRangeKind::Lower, 0, 5, 0, 5.0000001},
        {AxisRangeKind::Upper, -3, 2, -3.0004, 2.0009},
        {AxisRangeKind::Lower, 1, 2, 0.5, 2.5},
        {AxisRangeKind::Upper, 2, 4, 1.99999, 4.00001},
        {AxisRangeKind::Upper, -1e-9, 1e-9, -1e-9, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataMax);
        AxisRangeInput in = upperInput(c.autoMin, c.autoMax, c.dataMin, c.dataMax);
        in.kind = c.kind;
        const AxisRanges r = controlChartAxisRanges(in);
        EXPECT_LE(r.yMin, c.dataMin);
        EXPECT_GE(r.yMax, c.dataMax);
        EXPECT_LT(r.yMin, r.yMax);
    }
}

TEST(AxisRange, RangeWithoutAutomaticValues) {
    const double nan = std::nan("");
    const AxisRanges r = controlChartAxisRanges(upperInput(nan, nan, 2, 3));
    EXPECT_LE(r.yMin, 2);
    EXPECT_GE(r.yMax, 3);
    AxisRangeInput empty;
    empty.left = {nan, nan, std::nullopt, std::nullopt};
    const AxisRanges e = controlChartAxisRanges(empty);
    EXPECT_LT(e.yMin, e.yMax);
}

TEST(AxisRange, BothAxesShareTheLargerRange) {
    AxisRangeInput in = upperInput(2, 10, 3, 8);
    in.right = AxisExtent{1, 12, std::nullopt, std::nullopt};
    const AxisRanges r = controlChartAxisRanges(in);
    EXPECT_EQ(r.yMax, 12);
    EXPECT_EQ(r.yMin, 1);
    EXPECT_EQ(r.y2Max, r.yMax);
    EXPECT_EQ(r.y2Min, r.yMin);
}

}  // namespace
}  // namespace tarvo
