#include "app/ctlchart/control_chart_style.h"

#include <QColor>
#include <array>
#include <optional>

#include "app/ctlchart/control_chart_result.h"
#include "platform/chart/chart2d.h"

namespace tarvo {
namespace {

using namespace chart;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

// One row of the series styles; an empty field leaves the chart's value as it is.
struct SeriesStyleRow {
    int linePattern;
    std::optional<QColor> lineColor;
    int symbolShape;
    std::optional<QColor> symbolColor;
    std::optional<double> symbolSize;
    std::optional<int> fillPattern;
};

// The upper chart's styles, series 1 … 11.
const std::array<SeriesStyleRow, kControlSeriesCount>& upperStyles() {
    static const std::array<SeriesStyleRow, kControlSeriesCount> rows = {{
        {kLineShortDash, kRed, kSymbolNone, {}, {}, {}},       // 1 UCL
        {kLineShortDash, kRed, kSymbolNone, {}, {}, {}},       // 2 LCL
        {kLineSolid, kRed, kSymbolNone, {}, {}, kFillSolid},   // 3 CL
        {kLineSolid, kBlue, kSymbolFillCircle, kBlue, 9, {}},  // 4 statistic
        {kLineNone, {}, kSymbolCircle, kBlue, 13, {}},         // 5 run-rule mark, outer ring
        {kLineNone, {}, kSymbolCircle, kWhite, 11, {}},        // 6 run-rule mark, inner ring
        {kLineNone, {}, kSymbolFillCircle, kRed, 9, {}},       // 7 out-of-limit dot
        {kLineNone, {}, kSymbolCircle, kRed, 13, {}},          // 8 out-of-limit outer ring
        {kLineNone, {}, kSymbolCircle, kWhite, 11, {}},        // 9 out-of-limit inner ring
        {kLineDot, kRed, kSymbolNone, {}, {}, {}},             // 10 upper 2σ line
        {kLineDot, kRed, kSymbolNone, {}, {}, {}},             // 11 lower 2σ line
    }};
    return rows;
}

void applyStyle(ChartStyle& style, const SeriesStyleRow& row) {
    style.Line.Pattern = row.linePattern;
    if (row.lineColor) style.Line.Color = *row.lineColor;
    style.SymBol.Shape = row.symbolShape;
    if (row.symbolColor) style.SymBol.Color = *row.symbolColor;
    if (row.symbolSize) style.SymBol.Size = *row.symbolSize;
    if (row.fillPattern) style.Fill.Pattern = *row.fillPattern;
}

constexpr double kXAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
constexpr double kFooterFontSize = 12;

// Steps before the series styles: no frame, 11 series, the x axis in size 9, the second y axis
// hidden, a line-and-symbol plot.
void formatFrame(Chart2D& chart) {
    chart.Border.Width = 0;
    chart.Border.Type = 0;
    chart.ChartGroups(1).Data.SetNumSeries(kControlSeriesCount);
    chart.Axes(1).Font.Size = kXAxisFontSize;
    chart.Axes(1).Font.Bold = false;
    chart.Axes(1).AxisShowing = true;
    chart.Axes(3).AxisShowing = false;
    chart.ChartGroups(1).ChartType = kChartTypePlot;
}

// Steps after the header or footer: no grid lines, white plot and chart area.
void formatBackground(Chart2D& chart) {
    for (int axis : {1, 2}) {
        AxisGrid& grid = chart.Axes(axis).MajorGrid;
        grid.Spacing.IsDefault = false;
        grid.IsShowing = false;
    }
    for (int axis : {1, 2}) chart.Axes(axis).MajorGrid.Style.Pattern = kLineNone;
    chart.ChartArea.PlotArea.Interior.BackgroundColor = kWhite;
    chart.ChartArea.Interior.BackgroundColor = kWhite;
}

}  // namespace

void FormatChartOne(Chart2D& chart, const QString& windowCaption) {
    formatFrame(chart);
    ChartGroup& group = chart.ChartGroups(1);
    const auto& rows = upperStyles();
    for (int s = 1; s <= kControlSeriesCount; ++s)
        applyStyle(group.Styles(s), rows[static_cast<std::size_t>(s - 1)]);
    chart.Axes(1).AnnotationMode = kAnnotateValues;
    chart.Header.Text = windowCaption;
    chart.Header.Font.Size = kHeaderFontSize;
    formatBackground(chart);
}

void FormatChartTwo(Chart2D& chart, double lcl) {
    formatFrame(chart);
    ChartGroup& group = chart.ChartGroups(1);
    std::array<SeriesStyleRow, kControlSeriesCount> rows = upperStyles();
    // The fill goes to the limit lines here, not to the centre line; an LCL of exactly 0 (a
    // dispersion chart of small subgroups) draws no line.
    rows[0].fillPattern = kFillSolid;
    rows[1].fillPattern = kFillSolid;
    rows[1].linePattern = lcl == 0 ? kLineNone : kLineShortDash;
    rows[2].fillPattern.reset();
    for (int s = 1; s <= kControlSeriesCount; ++s)
        applyStyle(group.Styles(s), rows[static_cast<std::size_t>(s - 1)]);
    chart.Footer.Text = QStringLiteral("Sample");
    chart.Footer.Font.Size = kFooterFontSize;
    chart.Axes(1).AnnotationMode = kAnnotateValues;
    formatBackground(chart);
}

}  // namespace tarvo
