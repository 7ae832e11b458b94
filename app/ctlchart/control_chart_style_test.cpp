/*
 * Checks FormatChartOne and FormatChartTwo by filling every series style with sentinel values,
 * running the formatter, and comparing all 11 series against an expected table. A field that still
 * holds its sentinel shows the formatter left it alone; any other value shows the formatter wrote
 * it. Both tests also check the frame, axis and background settings the two charts share. They
 * check that each chart keeps the caption text, header or footer that it does not own.
 */
#include "app/ctlchart/control_chart_style.h"

#include <gtest/gtest.h>

#include "platform/chart/chart2d.h"

namespace tarvo {
namespace {

using namespace chart;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
// A colour no row of the styling writes: where it survives, the styling left the value alone.
const QColor kUntouched(12, 34, 56);
constexpr double kUntouchedSize = 4.5;
constexpr int kUntouchedFill = kFill50;

// Writes the sentinels into all 11 series, then drops the series count to 3. The later check for
// 11 series then shows that the formatter sets the count itself. The expectations for series 4 to
// 11 rely on their styles being kept while the count is lowered.
Chart2D preset() {
    Chart2D chart;
    chart.ChartGroups(1).Data.SetNumSeries(11);
    for (int s = 1; s <= 11; ++s) {
        ChartStyle& st = chart.ChartGroups(1).Styles(s);
        st.Line.Color = kUntouched;
        st.SymBol.Color = kUntouched;
        st.SymBol.Size = kUntouchedSize;
        st.Fill.Pattern = kUntouchedFill;
    }
    chart.ChartGroups(1).Data.SetNumSeries(3);
    return chart;
}

// One series' expected style. A sentinel colour, size or fill means the field must not have been
// written.
struct Row {
    int series;
    int pattern;
    QColor lineColor;
    int shape;
    QColor symbolColor;
    double symbolSize;
    int fill;
};

// The upper chart's series: limits dashed red, CL solid red, the statistic blue dots, the rings
// and dots of the marks without lines, the 2σ lines dotted red.
const Row kUpper[] = {
    {1, kLineShortDash, kRed, kSymbolNone, kUntouched, kUntouchedSize, kUntouchedFill},
    {2, kLineShortDash, kRed, kSymbolNone, kUntouched, kUntouchedSize, kUntouchedFill},
    {3, kLineSolid, kRed, kSymbolNone, kUntouched, kUntouchedSize, kFillSolid},
    {4, kLineSolid, kBlue, kSymbolFillCircle, kBlue, 9, kUntouchedFill},
    {5, kLineNone, kUntouched, kSymbolCircle, kBlue, 13, kUntouchedFill},
    {6, kLineNone, kUntouched, kSymbolCircle, kWhite, 11, kUntouchedFill},
    {7, kLineNone, kUntouched, kSymbolFillCircle, kRed, 9, kUntouchedFill},
    {8, kLineNone, kUntouched, kSymbolCircle, kRed, 13, kUntouchedFill},
    {9, kLineNone, kUntouched, kSymbolCircle, kWhite, 11, kUntouchedFill},
    {10, kLineDot, kRed, kSymbolNone, kUntouched, kUntouchedSize, kUntouchedFill},
    {11, kLineDot, kRed, kSymbolNone, kUntouched, kUntouchedSize, kUntouchedFill},
};

// SCOPED_TRACE names the series in any failure, since the same checks run for every row.
void expectRow(const Chart2D& chart, const Row& r) {
    SCOPED_TRACE(r.series);
    const ChartStyle st = chart.ChartGroups(1).StyleOf(r.series);
    EXPECT_EQ(st.Line.Pattern, r.pattern);
    EXPECT_EQ(st.Line.Color, r.lineColor);
    EXPECT_EQ(st.SymBol.Shape, r.shape);
    EXPECT_EQ(st.SymBol.Color, r.symbolColor);
    EXPECT_EQ(st.SymBol.Size, r.symbolSize);
    EXPECT_EQ(st.Fill.Pattern, r.fill);
}

// Settings both formatters must produce, whatever the chart held before.
void expectSharedLook(const Chart2D& chart) {
    EXPECT_EQ(chart.Border.Width, 0);
    EXPECT_EQ(chart.Border.Type, 0);
    EXPECT_EQ(chart.ChartGroups(1).Data.NumSeries(), 11);
    EXPECT_EQ(chart.ChartGroups(1).ChartType, kChartTypePlot);
    EXPECT_EQ(chart.Axes(1).Font.Size, 9);
    EXPECT_FALSE(chart.Axes(1).Font.Bold);
    EXPECT_TRUE(chart.Axes(1).AxisShowing);
    EXPECT_FALSE(chart.Axes(3).AxisShowing);
    EXPECT_EQ(chart.Axes(1).AnnotationMode, kAnnotateValues);
    for (int axis : {1, 2}) {
        EXPECT_FALSE(chart.Axes(axis).MajorGrid.IsShowing);
        EXPECT_EQ(chart.Axes(axis).MajorGrid.Style.Pattern, kLineNone);
    }
    EXPECT_EQ(chart.ChartArea.PlotArea.Interior.BackgroundColor, kWhite);
    EXPECT_EQ(chart.ChartArea.Interior.BackgroundColor, kWhite);
}

// Turns on the third axis and the x grid so the test shows that formatting turns them off. The
// footer text must survive, since the upper chart writes only its header.
TEST(ControlChartStyle, UpperChartSeriesHeaderAndBackground) {
    Chart2D chart = preset();
    chart.Footer.Text = QStringLiteral("kept");
    chart.Axes(3).AxisShowing = true;
    chart.Axes(1).MajorGrid.IsShowing = true;
    FormatChartOne(chart, QStringLiteral("xbar-R 관리도"));
    for (const Row& r : kUpper) expectRow(chart, r);
    expectSharedLook(chart);
    EXPECT_EQ(chart.Header.Text, QStringLiteral("xbar-R 관리도"));
    EXPECT_EQ(chart.Header.Font.Size, 10);
    EXPECT_EQ(chart.Footer.Text, QStringLiteral("kept"));
}

// On the lower chart, UCL and LCL gain the solid fill, while CL keeps its sentinel fill because
// the lower chart clears CL's fill.
TEST(ControlChartStyle, LowerChartFillsTheLimitsAndHidesAZeroLcl) {
    struct Case {
        double lcl;
        int lclPattern;
    };
    // Only an LCL of exactly 0 hides the line; a negative one is drawn.
    for (const Case c :
         {Case{0.0, kLineNone}, Case{-0.5, kLineShortDash}, Case{1e-300, kLineShortDash}}) {
        SCOPED_TRACE(c.lcl);
        Chart2D chart = preset();
        chart.Header.Text = QStringLiteral("kept");
        FormatChartTwo(chart, c.lcl);
        Row ucl = kUpper[0];
        ucl.fill = kFillSolid;
        Row lcl = kUpper[1];
        lcl.fill = kFillSolid;
        lcl.pattern = c.lclPattern;
        Row cl = kUpper[2];
        cl.fill = kUntouchedFill;
        expectRow(chart, ucl);
        expectRow(chart, lcl);
        expectRow(chart, cl);
        // Indices 3 to 10 are series 4 to 11, styled as on the upper chart.
        for (int i = 3; i < 11; ++i) expectRow(chart, kUpper[i]);
        expectSharedLook(chart);
        EXPECT_EQ(chart.Footer.Text, QStringLiteral("Sample"));
        EXPECT_EQ(chart.Footer.Font.Size, 12);
        EXPECT_EQ(chart.Header.Text, QStringLiteral("kept"));
    }
}

// FormatChartOne takes no LCL, so series 2 is dashed even on a chart that was never preset.
TEST(ControlChartStyle, UpperChartDrawsItsLclWhateverItsValue) {
    Chart2D chart;
    FormatChartOne(chart, QString());
    EXPECT_EQ(chart.ChartGroups(1).StyleOf(2).Line.Pattern, kLineShortDash);
}

}  // namespace
}  // namespace tarvo
