/*
 * Tests for ChartData, ChartGroup and Chart2D that build small charts through the public setters
 * and check what the reads derive from them. The data tests cover holes, the shared x row of the
 * array layout against each series' own x in the general layout, and refused bad indices and
 * counts. The axis tests check the measured data extents and the automatic ranges fed from them,
 * including that every change to the data, a copied chart and moved-away data show in the next
 * answer. They also cover how bar, candle and pie groups move or leave the axes, and the one "X"
 * marker a chart always has.
 */
#include "platform/chart/chart2d.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarvo::chart {
namespace {

TEST(ChartDataTest, PointsNeverGivenAreHolesAndXIsShared) {
    ChartData d;
    ASSERT_TRUE(d.SetNumSeries(3));
    ASSERT_TRUE(d.SetNumPoints(1, 4));
    ASSERT_TRUE(d.SetNumPoints(2, 4));
    d.SetX(1, 2, 10.5);
    d.SetY(1, 2, 7.0);
    // Writing kHoleValue makes point 3 of series 2 as much a hole as a point never given.
    d.SetY(2, 3, kHoleValue);

    EXPECT_EQ(d.X(2, 2), 10.5) << "x written through series 1 serves every series";
    EXPECT_EQ(d.X(1, 3), 3.0) << "an x never given is the point number";
    EXPECT_EQ(d.Y(1, 2), 7.0);
    EXPECT_TRUE(d.IsHole(1, 1));
    EXPECT_EQ(d.Y(1, 1), kHoleValue);
    EXPECT_TRUE(d.IsHole(2, 3)) << "the hole value written explicitly";
    // Series 3 is counted by SetNumSeries but was given no points.
    EXPECT_EQ(d.NumPoints(3), 0);
}

// In the general layout each series keeps x values of its own: a vertical line and a curve of
// one group, each numbered from point 1.
TEST(ChartDataTest, SeriesCarryTheirOwnXInTheGeneralLayout) {
    Chart2D chart;
    ChartData& d = chart.ChartGroups(2).Data;
    d.SetNumSeries(2);
    d.SetNumPoints(1, 3);
    d.SetX(1, 2, 8.0);
    // 7 is no layout code, so the call is refused and the group stays in the array layout.
    EXPECT_FALSE(d.SetLayout(7));
    ASSERT_TRUE(d.SetLayout(kDataLayoutGeneral));
    EXPECT_EQ(d.Layout(), kDataLayoutGeneral);
    EXPECT_EQ(d.X(1, 2), 8.0) << "the shared row becomes each series' own";
    // Series 2 gets only two points, so its own x row has two entries: X(2, 3) reads kHoleValue
    // and SetX(2, 3, ...) is refused below.
    d.SetNumPoints(2, 2);
    d.SetX(2, 1, 74.0);
    d.SetX(2, 2, 74.0);
    d.SetY(2, 1, 0.0);
    d.SetY(2, 2, 5.0);
    d.SetX(1, 1, 73.9);
    d.SetX(1, 2, 74.0);
    d.SetX(1, 3, 74.1);
    for (int p = 1; p <= 3; ++p) d.SetY(1, p, p);
    EXPECT_EQ(d.X(1, 1), 73.9);
    EXPECT_EQ(d.X(2, 1), 74.0) << "series 2 keeps its own first x";
    EXPECT_EQ(d.X(2, 3), kHoleValue) << "beyond the series' own points";
    EXPECT_FALSE(d.SetX(2, 3, 1.0));
    // Axis 1 spans the own x of both series of group 2: series 1 at 73.9, 74.0, 74.1 and series 2
    // twice at 74.0, so 73.9 to 74.1.
    EXPECT_DOUBLE_EQ(chart.AxisDataMin(1), 73.9);
    EXPECT_DOUBLE_EQ(chart.AxisDataMax(1), 74.1);

    // Back to the array layout: series 1's x values are the group's.
    ASSERT_TRUE(d.SetLayout(kDataLayoutArray));
    // Series 1's x values (73.9, 74.0, 74.1) become the shared row, so series 2 now reads 73.9 at
    // point 1.
    EXPECT_EQ(d.X(2, 1), 73.9);
}

TEST(ChartDataTest, BadIndicesAndCountsAreRefusedWithoutHarm) {
    Chart2D chart;
    ChartData& d = chart.ChartGroups(1).Data;
    EXPECT_FALSE(d.SetNumSeries(-1));
    EXPECT_FALSE(d.SetNumSeries(kMaxNumSeries + 1));
    d.SetNumSeries(1);
    EXPECT_FALSE(d.SetNumPoints(1, -5));
    // With one series there is no series 2 to size.
    EXPECT_FALSE(d.SetNumPoints(2, 5));
    EXPECT_FALSE(d.SetNumPoints(1, kMaxNumPoints + 1));
    d.SetNumPoints(1, 2);
    EXPECT_FALSE(d.SetY(0, 1, 1.0));
    // Series 1 has only points 1 and 2.
    EXPECT_FALSE(d.SetY(1, 3, 1.0));
    EXPECT_FALSE(d.SetX(1, 0, 1.0));
    EXPECT_EQ(d.Y(7, 7), kHoleValue);
    EXPECT_EQ(d.X(-1, 1), kHoleValue);

    // Writes through a bad group, axis or style go to a scratch object and are forgotten.
    chart.ChartGroups(3).ChartType = kChartTypePie;
    // Group 3 does not exist; the test expects the pie written through it to be gone on the next
    // read.
    EXPECT_EQ(chart.ChartGroups(3).ChartType, kChartTypePlot);
    chart.Axes(0).Title.Text = "lost";
    EXPECT_TRUE(chart.Axes(4).Title.Text.isEmpty());
    // Group 1 has one series, so Styles(2) hands out the scratch style and nothing is stored.
    chart.ChartGroups(1).Styles(2).Line.Pattern = kLineDot;
    EXPECT_FALSE(chart.ChartGroups(1).HasStyle(2));
    EXPECT_EQ(chart.ChartGroups(1).StyleOf(2).Line.Pattern, kLineSolid);
}

TEST(ChartGroupTest, StylesExistForTheSeriesTheGroupHasAndSurviveAShrink) {
    ChartGroup g;
    // Eleven series give eleven stored styles, none for series 12.
    g.Data.SetNumSeries(11);
    EXPECT_TRUE(g.HasStyle(11));
    EXPECT_FALSE(g.HasStyle(12));
    g.Styles(10).Line.Pattern = kLineDot;
    // Shrinking to one series keeps the stored styles, so series 10's dotted line returns when the
    // group grows again.
    g.Data.SetNumSeries(1);
    EXPECT_TRUE(g.HasStyle(10));
    g.Data.SetNumSeries(14);
    EXPECT_EQ(g.Styles(10).Line.Pattern, kLineDot);
    // Series 14 lies beyond the eleven stored styles and gets its palette default.
    EXPECT_EQ(g.Styles(14).Line.Color, DefaultStyle(14).Line.Color);
}

// Group 1: series 1 with a hole at point 2 and a large value at point 3.
Chart2D ChartWithHole() {
    Chart2D chart;
    ChartData& d = chart.ChartGroups(1).Data;
    d.SetNumSeries(2);
    d.SetNumPointsAll(3);
    // Series 1 is 2, hole, 17; series 2 is holes only: points 1 and 3 were never given and point 2
    // is the hole value.
    d.SetY(1, 1, 2.0);
    d.SetY(1, 3, 17.0);
    d.SetY(2, 2, kHoleValue);
    return chart;
}

TEST(Chart2DAxisTest, DataExtentsSkipHolesAndFeedTheAutomaticRange) {
    const Chart2D chart = ChartWithHole();
    EXPECT_EQ(chart.AxisDataMin(2), 2.0);
    EXPECT_EQ(chart.AxisDataMax(2), 17.0);
    // No x was given, so each x is its point number, 1 to 3.
    EXPECT_EQ(chart.AxisDataMin(1), 1.0);
    EXPECT_EQ(chart.AxisDataMax(1), 3.0);
    // The data span 2 to 17; the expected automatic range keeps 2 at the bottom and takes the top
    // to 18 with a step of 2.
    EXPECT_EQ(chart.AxisMin(2), 2.0);
    EXPECT_EQ(chart.AxisMax(2), 18.0);
    EXPECT_EQ(chart.AxisNumberStep(2), 2.0);
}

// The extents are measured once for data as they stand: every way the data can change, and a
// chart copied or given other data, shows in the next answer.
TEST(Chart2DAxisTest, DataExtentsFollowEveryChangeOfTheData) {
    Chart2D chart;
    ChartData& d = chart.ChartGroups(1).Data;
    d.SetNumSeries(1);
    d.SetNumPointsAll(3);
    for (int p = 1; p <= 3; ++p) d.SetY(1, p, p);
    // Points 1, 2, 3 with y = p give a top of 3.
    EXPECT_EQ(chart.AxisDataMax(2), 3);
    d.SetY(1, 2, 7);
    EXPECT_EQ(chart.AxisDataMax(2), 7);
    // Point 3 is dropped, so the x extents end at point 2.
    d.SetNumPointsAll(2);
    EXPECT_EQ(chart.AxisDataMax(1), 2);
    d.SetX(1, 2, 40);
    EXPECT_EQ(chart.AxisDataMax(1), 40);
    d.SetNumSeries(2);
    d.SetNumPoints(2, 2);
    d.SetY(2, 1, -5);
    EXPECT_EQ(chart.AxisDataMin(2), -5);
    // In the general layout series 2 takes its own x values, so its x of 90 extends axis 1.
    d.SetLayout(kDataLayoutGeneral);
    d.SetX(2, 1, 90);
    EXPECT_EQ(chart.AxisDataMax(1), 90);

    // The copy answers with the extents of the data it copied; its later change moves only its
    // own, and the original's y top stays 7.
    Chart2D copy = chart;
    EXPECT_EQ(copy.AxisDataMax(1), 90);
    copy.ChartGroups(1).Data.SetY(1, 2, 100);
    EXPECT_EQ(copy.AxisDataMax(2), 100);
    EXPECT_EQ(chart.AxisDataMax(2), 7);  // the original keeps its own

    ChartData other;
    other.SetNumSeries(1);
    other.SetNumPointsAll(1);
    other.SetY(1, 1, 55);
    chart.ChartGroups(1).Data = other;
    EXPECT_EQ(chart.AxisDataMax(2), 55);
    // Moved-away data lose their revision, so extents measured on them are not reused for the
    // empty data left behind.
    const ChartData taken = std::move(chart.ChartGroups(1).Data);  // what is left has no points
    EXPECT_FALSE(chart.AxisHasData(2));
    chart.ChartGroups(1).Data = taken;
    EXPECT_EQ(chart.AxisDataMax(2), 55);
    // The data top is 55, yet a bar group brings the automatic bottom down to 0.
    chart.ChartGroups(1).ChartType = kChartTypeBar;  // bars stand on 0
    EXPECT_EQ(chart.AxisMin(2), 0);
    // A pie group puts none of its values on the axes.
    chart.ChartGroups(1).ChartType = kChartTypePie;
    EXPECT_FALSE(chart.AxisHasData(2));
}

TEST(Chart2DAxisTest, SecondYAxisWithoutDataFollowsTheFirst) {
    Chart2D chart = ChartWithHole();
    chart.ChartGroups(2).Data.SetNumSeries(1);
    // Group 2's only point is a hole, so axis 3 has no data and takes axis 2's scale and extents
    // (top 17).
    chart.ChartGroups(2).Data.SetNumPoints(1, 1);  // one point, never given a value
    EXPECT_FALSE(chart.AxisHasData(3));
    EXPECT_EQ(chart.Scale(3), chart.Scale(2));
    EXPECT_EQ(chart.AxisDataMax(3), 17.0);
}

// A second y axis that only mirrors the first shows its range, the first's fixed top included
// (a histogram's headroom above the tallest bar): the same height reads the same on both.
TEST(Chart2DAxisTest, AMirroringAxisShowsTheRangeOfTheOtherOne) {
    Chart2D chart;
    ChartGroup& bars = chart.ChartGroups(1);
    bars.ChartType = kChartTypeBar;
    bars.Data.SetNumSeries(1);
    bars.Data.SetNumPoints(1, 3);
    const double heights[] = {12, 27, 5};
    for (int p = 1; p <= 3; ++p) bars.Data.SetY(1, p, heights[p - 1]);
    // Axis 3 has no data of its own and shows axis 2's range, the fixed top of 33.75 included,
    // until its own Max is fixed at 40.
    chart.Axes(2).Max.Fix(33.75);
    EXPECT_DOUBLE_EQ(chart.AxisMax(3), 33.75);
    EXPECT_DOUBLE_EQ(chart.AxisMin(3), chart.AxisMin(2));
    EXPECT_DOUBLE_EQ(chart.AxisNumberStep(3), chart.AxisNumberStep(2));
    chart.Axes(3).Max.Fix(40);
    EXPECT_DOUBLE_EQ(chart.AxisMax(3), 40);
}

TEST(Chart2DAxisTest, TakingABoundOffAutomaticFreezesTheValueInForce) {
    Chart2D chart = ChartWithHole();
    // Both bounds freeze at the values in force, 2 and 18, and the new point of 100 no longer
    // moves them.
    chart.SetMaxIsDefault(2, false);
    chart.SetMinIsDefault(2, false);
    chart.ChartGroups(1).Data.SetY(1, 1, 100.0);
    EXPECT_EQ(chart.AxisMax(2), 18.0);
    EXPECT_EQ(chart.Axes(2).Max.FixedValue, 18.0);
    EXPECT_EQ(chart.AxisMin(2), 2.0);
    // Back on automatic, the top follows the new data maximum of 100.
    chart.SetMaxIsDefault(2, true);
    EXPECT_EQ(chart.AxisMax(2), 100.0);

    chart.Axes(2).NumberStep.Fix(0.5);
    EXPECT_EQ(chart.AxisNumberStep(2), 0.5);
    chart.Axes(2).NumberStep.Fix(-1.0);  // a useless step falls back to the chart's choice
    EXPECT_GT(chart.AxisNumberStep(2), 0.0);
}

TEST(Chart2DAxisTest, DataExtentsCanBeOverridden) {
    Chart2D chart = ChartWithHole();
    // An overridden data top of 40 also becomes the automatic top.
    chart.Axes(2).DataMax.Fix(40.0);
    EXPECT_EQ(chart.AxisDataMax(2), 40.0);
    EXPECT_EQ(chart.AxisMax(2), 40.0);
}

TEST(Chart2DAxisTest, BarsStandOnZeroAndKeepRoomForTheirWidth) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypeBar;
    // At a cluster width of 100 each bar is one x step wide, so the x range must reach at least
    // half a step beyond points 1 and 3.
    g.ClusterWidth = 100.0;
    g.Data.SetNumSeries(1);
    g.Data.SetNumPoints(1, 3);
    for (int p = 1; p <= 3; ++p) g.Data.SetY(1, p, 10.0 + p);
    EXPECT_EQ(chart.AxisDataMin(2), 11.0) << "the data extent itself is unchanged";
    EXPECT_EQ(chart.AxisMin(2), 0.0);
    EXPECT_LE(chart.AxisMin(1), 0.5);
    EXPECT_GE(chart.AxisMax(1), 3.5);
}

TEST(Chart2DAxisTest, CandlesKeepHalfAStepOnEitherSide) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    // The four series are high, low, open and close; the lowest value is 10 * 1 + 1 = 11.
    g.ChartType = kChartTypeCandle;
    g.Data.SetNumSeries(4);
    g.Data.SetNumPointsAll(3);
    for (int s = 1; s <= 4; ++s)
        for (int p = 1; p <= 3; ++p) g.Data.SetY(s, p, 10.0 * s + p);
    // Half a step on either side of points 1 and 3 gives exactly 0.5 and 3.5.
    EXPECT_EQ(chart.AxisMin(1), 0.5);
    EXPECT_EQ(chart.AxisMax(1), 3.5);
    EXPECT_EQ(chart.AxisDataMin(2), 11.0) << "candles do not pull the value axis to 0";
}

TEST(Chart2DAxisTest, PieDataStaysOffTheAxes) {
    Chart2D chart;
    ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = kChartTypePie;
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(1);
    // Even a value of 500 leaves both axes without data.
    g.Data.SetY(1, 1, 500.0);
    EXPECT_FALSE(chart.AxisHasData(2));
    EXPECT_FALSE(chart.AxisHasData(1));
}

TEST(Chart2DTest, MarkerXIsAlwaysThere) {
    Chart2D chart;
    ASSERT_NE(chart.FindMarker("X"), nullptr);
    EXPECT_FALSE(chart.FindMarker("X")->IsShowing);
    // Marker("X") returns the existing marker, so the change shows through FindMarker and no
    // second marker is added.
    chart.Marker("X").AttachDataIndex.Series = 3;
    EXPECT_EQ(chart.FindMarker("X")->AttachDataIndex.Series, 3);
    EXPECT_EQ(chart.Markers.size(), 1u);
}

}  // namespace
}  // namespace tarvo::chart
