/*
 * Tests buildChartHalf on a five-point input and the two table writers that put a chart half into
 * a ResultGrid. The first test checks that the limit lines are copied into their series, which
 * points are marked out of limit, and which decision codes they get. Further tests cover the
 * run-rule code, series left empty when plotting is switched off, and the grid's header texts and
 * cell styles.
 */
#include "app/ctlchart/control_chart_half.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

// Limits 0 and 10 around 5: point 2 lies on the UCL, point 3 above it, point 5 below the LCL.
ChartHalfInput input() {
    ChartHalfInput s;
    s.statistic = {6, 10, 11, 4, -1};
    // Read by the assertions below as UCL 10, CL 5, LCL 0, upper 2σ 8 and lower 2σ 2.
    s.lines = {10, 5, 0, 8, 2};
    return s;
}

TEST(ControlChartHalf, LimitsStatisticAndOutOfLimitMarks) {
    const ChartHalf h = buildChartHalf(input());
    EXPECT_EQ(h.series[ControlSeries::Ucl][0], 10);
    EXPECT_EQ(h.series[ControlSeries::Lcl][4], 0);
    EXPECT_EQ(h.series[ControlSeries::Cl][2], 5);
    EXPECT_EQ(h.series[ControlSeries::Statistic][2], 11);
    EXPECT_EQ(h.series[ControlSeries::UpperTwoSigma][1], 8);
    EXPECT_EQ(h.series[ControlSeries::LowerTwoSigma][1], 2);

    // Index 1 (value 10, equal to the UCL) stays inside, so a point on a limit is not out of
    // limit; index 2 (11) and index 4 (−1) are.
    const bool expectedOut[] = {false, false, true, false, true};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(h.outOfLimit[k], expectedOut[k]);
        // The three out-of-limit mark series have a value exactly at the marked points and NaN at
        // every other point.
        for (ControlSeries s : {ControlSeries::OutOfLimitDot, ControlSeries::OutOfLimitOuter,
                                ControlSeries::OutOfLimitInner})
            EXPECT_EQ(std::isnan(h.series[s][k]), !expectedOut[k]);
    }
    // Points 1-3 (6, 10, 11): 10 lies in the upper zone, 11 in none: no G.
    EXPECT_EQ(h.codes[2], "* ");
    // A point inside the limits gets the empty code.
    EXPECT_EQ(h.codes[1], "");
}

TEST(ControlChartHalf, RunRuleCodesFollowTheOutOfLimitCode) {
    ChartHalfInput s = input();
    s.statistic = {9, 11, 9};  // two points in the upper zone around one beyond the UCL
    const ChartHalf h = buildChartHalf(s);
    // With zone tests on, the point beyond the UCL gets both codes, "*" first.
    EXPECT_EQ(h.codes[1], "* G ");
    EXPECT_EQ(h.series[ControlSeries::RunRuleOuter][1], 11);
    EXPECT_EQ(h.series[ControlSeries::RunRuleInner][0], 9);

    // With zone tests off, only the out-of-limit code is left.
    s.zoneTests = false;
    EXPECT_EQ(buildChartHalf(s).codes[1], "* ");
}

TEST(ControlChartHalf, SeriesLeftWithoutValues) {
    ChartHalfInput s = input();
    s.plotLcl = false;
    s.plotTwoSigma = false;
    const ChartHalf h = buildChartHalf(s);
    for (int k = 0; k < 5; ++k) {
        // With LCL and 2σ plotting off, these series are NaN at every point.
        EXPECT_TRUE(std::isnan(h.series[ControlSeries::Lcl][k]));
        EXPECT_TRUE(std::isnan(h.series[ControlSeries::UpperTwoSigma][k]));
        EXPECT_TRUE(std::isnan(h.series[ControlSeries::LowerTwoSigma][k]));
        EXPECT_TRUE(h.outOfLimit[4]);  // the LCL still counts
    }
}

TEST(ControlChartHalf, TableColumns) {
    const ChartHalfInput s = input();
    const ChartHalf h = buildChartHalf(s);
    ResultGrid grid(10, 5);
    writeChartHalfHeaders(grid, 6, "R");
    writeChartHalfRows(grid, 6, s, h);
    // headers is 0-based, so headers[5] is column 6, where the statistic written from column 6
    // starts; the limit and code columns follow in columns 7 to 10.
    EXPECT_EQ(grid.headers[5], "R");
    EXPECT_EQ(grid.headers[6], "관리상한");
    EXPECT_EQ(grid.headers[7], "중심선");
    EXPECT_EQ(grid.headers[8], "관리하한");
    EXPECT_EQ(grid.headers[9], "관리도 판정코드");
    // Row 3 is point index 2 (value 11). It is a number cell, so it is right-aligned and its text
    // is the number's general form.
    EXPECT_EQ(grid.at(3, 6).text, "11");
    EXPECT_EQ(grid.at(3, 6).number, 11);
    EXPECT_EQ(grid.at(3, 6).align, CellAlign::Right);
    EXPECT_EQ(grid.at(1, 7).text, "10");
    EXPECT_EQ(grid.at(1, 9).text, "0");
    EXPECT_EQ(grid.at(3, 10).text, "* ");
    EXPECT_EQ(grid.at(3, 10).color, CellColor::Red);
    EXPECT_EQ(grid.at(3, 10).align, CellAlign::Left);
    EXPECT_EQ(grid.at(1, 10).color, CellColor::Default);
    // Column 1 lies before the written columns and stays empty.
    EXPECT_EQ(grid.at(1, 1).text, "");
}

}  // namespace
}  // namespace tarvo
