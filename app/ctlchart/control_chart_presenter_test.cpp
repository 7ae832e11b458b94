/*
 * Tests fillControlChart and writeResultGrid against a Chart2D and a Sheet. smallPanel builds
 * three points with constant limits 12.5, 10.5 and 8.5, a statistic, one out-of-limit mark, x
 * labels and right-axis labels, and then computes the data extent. The tests check the series and
 * their holes, the axis annotations and titles, the fixed ranges for both range kinds, that a
 * refill leaves no old labels or points, and how the grid's texts, formats, sizes and hidden
 * columns reach the sheet.
 */
#include "app/ctlchart/control_chart_presenter.h"

#include <gtest/gtest.h>

#include "app/ctlchart/control_chart_half.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"

namespace tarvo {
namespace {

using chart::Chart2D;

// Three points with a hole in the statistic's marks: series 7 to 9 only at point 2.
ControlChartPanel smallPanel(AxisRangeKind kind) {
    ControlChartPanel p;
    p.shown = true;
    // resize(3) gives every series three holes; only set() fills a point.
    p.series.resize(3);
    const double stat[] = {10.25, 13.5, 9.75};
    for (int k = 0; k < 3; ++k) {
        p.series[ControlSeries::Ucl].set(k, 12.5);
        p.series[ControlSeries::Lcl].set(k, 8.5);
        p.series[ControlSeries::Cl].set(k, 10.5);
        p.series[ControlSeries::Statistic].set(k, stat[k]);
    }
    // Only index 1 (point 2) is marked: 13.5 lies above the UCL of 12.5.
    p.series[ControlSeries::OutOfLimitDot].set(1, 13.5);
    p.xLabels = {{1, "a"}, {2, ""}, {3, "2024-01-03"}};
    p.rightAxisShown = true;
    p.rightAxisLabels = {{12.5, "UCL= 12.5"}, {8.5, "LCL= 8.5"}, {10.5, "CL= 10.5"}};
    p.yTitle = "xbar";
    p.rangeKind = kind;
    // Called last, so the extent covers every series: 8.5 to 13.5 here.
    computeDataExtent(p);
    return p;
}

TEST(ControlChartFill, SeriesHolesLabelsAndTitles) {
    Chart2D chart;
    fillControlChart(chart, smallPanel(AxisRangeKind::Upper), 90);
    const chart::ChartData& d = chart.ChartGroups(1).Data;
    // All 11 series are present although only five have values.
    EXPECT_EQ(d.NumSeries(), 11);
    for (int s = 1; s <= 11; ++s) EXPECT_EQ(d.NumPoints(s), 3) << s;
    // No x was written: point 3 of the statistic stands at x = 3.
    EXPECT_EQ(d.X(4, 3), 3);
    EXPECT_EQ(d.Y(4, 2), 13.5);
    // Series 7 has a value only at point 2; series 5 and 10 were never set and are holes.
    EXPECT_FALSE(d.IsHole(7, 2));
    EXPECT_TRUE(d.IsHole(7, 1));
    EXPECT_TRUE(d.IsHole(5, 1));
    EXPECT_TRUE(d.IsHole(10, 3));

    const chart::ChartData& labelGroup = chart.ChartGroups(2).Data;
    EXPECT_EQ(labelGroup.NumSeries(), 1);
    EXPECT_EQ(labelGroup.NumPoints(1), 1);
    // Without limit steps, group 2 keeps its single valueless point.
    EXPECT_TRUE(labelGroup.IsHole(1, 1));

    const chart::Axis& x = chart.Axes(1);
    EXPECT_EQ(x.AnnotationMode, chart::kAnnotateValueLabels);
    EXPECT_EQ(x.AnnotationAngle, 90);
    ASSERT_EQ(x.ValueLabels.size(), 3u);
    // An empty label text stays in the list as an empty QString, so the list still has three
    // labels.
    EXPECT_EQ(x.ValueLabels[1].Text, QString());
    EXPECT_EQ(x.ValueLabels[2].Text, QStringLiteral("2024-01-03"));
    EXPECT_EQ(x.ValueLabels[2].Value, 3);

    const chart::Axis& y2 = chart.Axes(3);
    EXPECT_TRUE(y2.AxisShowing);
    EXPECT_EQ(y2.AnnotationMode, chart::kAnnotateValueLabels);
    ASSERT_EQ(y2.ValueLabels.size(), 3u);
    EXPECT_EQ(y2.ValueLabels[0].Text, QStringLiteral("UCL= 12.5"));

    EXPECT_EQ(chart.Axes(2).Title.Text, QStringLiteral("xbar"));
    EXPECT_EQ(chart.Axes(2).TitleRotation, chart::kRotate90);
    EXPECT_EQ(chart.Axes(2).Title.Font.Size, 11);
}

TEST(ControlChartFill, RangesSpanThePointsAndEveryValueOnBothYAxes) {
    for (AxisRangeKind kind : {AxisRangeKind::Upper, AxisRangeKind::Lower}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Chart2D chart;
        fillControlChart(chart, smallPanel(kind), 0);
        EXPECT_FALSE(chart.Axes(1).Min.IsDefault);
        // Points 1 to 3 with 0.05 of room on either side.
        EXPECT_DOUBLE_EQ(chart.AxisMin(1), 0.95);
        EXPECT_DOUBLE_EQ(chart.AxisMax(1), 3.05);
        for (int axis : {2, 3}) {
            EXPECT_FALSE(chart.Axes(axis).Min.IsDefault);
            EXPECT_FALSE(chart.Axes(axis).Max.IsDefault);
            // Both y axes cover the data extent 8.5 to 13.5. With no limit steps, the right axis
            // ends up with the left axis's range.
            EXPECT_LE(chart.AxisMin(axis), 8.5);
            EXPECT_GT(chart.AxisMax(axis), 13.5);
        }
        EXPECT_EQ(chart.AxisMin(2), chart.AxisMin(3));
        EXPECT_EQ(chart.AxisMax(2), chart.AxisMax(3));
    }
}

TEST(ControlChartFill, ARefilledChartKeepsNoOldLabelsOrPoints) {
    Chart2D chart;
    ControlChartPanel big = smallPanel(AxisRangeKind::Upper);
    fillControlChart(chart, big, 45);
    ControlChartPanel one;
    one.shown = true;
    one.series.resize(1);
    one.series[ControlSeries::Statistic].set(0, 2);
    one.xLabels = {{1, "1"}};
    computeDataExtent(one);
    fillControlChart(chart, one, 0);
    // A one-point refill shrinks the series and the label list, and hides the right axis, since
    // rightAxisShown defaults to false.
    EXPECT_EQ(chart.ChartGroups(1).Data.NumPoints(4), 1);
    EXPECT_EQ(chart.Axes(1).ValueLabels.size(), 1u);
    EXPECT_FALSE(chart.Axes(3).AxisShowing);
    EXPECT_DOUBLE_EQ(chart.AxisMax(1), 1.05);
}

TEST(ResultGridWrite, TextsFormatsSizesAndHiddenColumns) {
    ResultGrid g(10, 2);
    g.headers = {"", "", "", "", "", "R", "관리상한", "중심선", "관리하한", "관리도 판정코드"};
    // Eleven widths: column 0 (row numbers) through column 10.
    g.columnWidths = {7, 0, 0, 0, 0, 0, 10, 10, 12, 10, 13};
    g.hiddenColumns = {1, 2, 3, 4, 5};
    g.setNumber(1, 6, 1.5);
    g.setText(2, 10, "* A ", CellStyle{CellAlign::Left, CellColor::Red});
    // Grows the grid from 2 to 4 rows, so row 4 can take a text.
    g.appendRows(2);
    g.setText(4, 6, " [관리도 판정코드] ", CellStyle{CellAlign::Default, CellColor::Blue});

    grid::Sheet sheet;
    sheet.setText(1, 30, "old");
    writeResultGrid(sheet, g);
    EXPECT_EQ(sheet.MaxCols(), 10);
    EXPECT_EQ(sheet.MaxRows(), 4);
    // Row 30 lies beyond the new extent of 4 rows and reads empty after the write.
    EXPECT_EQ(sheet.text(1, 30), "");
    EXPECT_EQ(sheet.text(6, 0), "R");
    EXPECT_EQ(sheet.text(10, 0), "관리도 판정코드");
    // The grid's default header row height.
    EXPECT_EQ(sheet.RowHeight(0), 15);
    EXPECT_EQ(sheet.ColWidth(0), 7);
    EXPECT_EQ(sheet.ColWidth(8), 12);
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(sheet.ColHidden(c)) << c;
    EXPECT_FALSE(sheet.ColHidden(6));
    // 1.5 was written as a number, shown as "1.5" and right-aligned.
    EXPECT_EQ(sheet.text(6, 1), "1.5");
    EXPECT_EQ(sheet.format(6, 1).TypeHAlign, grid::kAlignRight);
    EXPECT_EQ(sheet.text(10, 2), "* A ");
    EXPECT_EQ(sheet.format(10, 2).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(sheet.format(10, 2).ForeColor, grid::rgbColor(255, 0, 0));
    // The blue text keeps the sheet's alignment, because its style leaves alignment at Default.
    EXPECT_EQ(sheet.format(6, 4).ForeColor, grid::rgbColor(0, 0, 255));
}

}  // namespace
}  // namespace tarvo
