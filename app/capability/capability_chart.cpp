/*
 * Copies a computed capability chart into a chart model, then reads drawn points back out of it.
 * Group 1 takes the histogram bars in one solid series. Group 2 takes six line series in general
 * layout, each with its own x values, styled before their points are written. A missing limit
 * becomes three points marked as holes, and labels are pinned to group-2 points. The x axis gets a
 * fixed data range and value labels. Both value axes get the same fixed range, and the second one
 * is hidden. drawnPoints walks a series and skips holes.
 */
#include "app/capability/capability_chart.h"

#include <array>
#include <span>

#include "platform/chart/chart2d.h"

namespace tarvo::capability {

namespace {

using chart::Chart2D;
using chart::ChartGroup;

// Cyan bars, red lines and blue single-value markers.
const QColor kBarColour(0, 255, 255);
const QColor kLineColour(255, 0, 0);
const QColor kValueColour(0, 0, 255);
constexpr double kAxisFontSize = 9;
constexpr double kTitleFontSize = 12;
constexpr double kValueSymbolSize = 5;
constexpr double kMeanLineWidth = 2;

// Each series of group 2 carries its own x values, numbered from point 1 as the chart
// property editor and the document address them.
void putSeries(ChartGroup& group, int series, std::span<const ChartPoint> points) {
    // The count is set first; points are numbered from 1, so element 0 becomes point 1.
    group.Data.SetNumPoints(series, static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        group.Data.SetX(series, p, points[i].x);
        group.Data.SetY(series, p, points[i].y);
    }
}

// A missing limit keeps its three points but draws nothing: x is the no-value mark, no y.
void putAbsentLine(ChartGroup& group, int series) {
    group.Data.SetNumPoints(series, 3);
    // Only x is written; y is left as the chart holds it.
    for (int p = 1; p <= 3; ++p) group.Data.SetX(series, p, chart::kHoleValue);
}

void styleLineSeries(ChartGroup& group) {
    // The curve, both limits and the centre share a red line without symbols; the centre's dash
    // pattern is set after the loop.
    for (int s : {kCurveSeries, kUslSeries, kLslSeries, kCentreSeries}) {
        chart::ChartStyle& style = group.Styles(s);
        style.SymBol.Shape = chart::kSymbolNone;
        style.Line.Color = kLineColour;
    }
    chart::ChartStyle& values = group.Styles(kValueSeries);
    values.SymBol.Shape = chart::kSymbolCircle;
    values.SymBol.Color = kValueColour;
    values.SymBol.Size = kValueSymbolSize;
    // No line pattern: the single values show as separate circles.
    values.Line.Pattern = chart::kLineNone;

    group.Styles(kCentreSeries).Line.Pattern = chart::kLineShortDash;
    // The mean mark is a solid red line twice the default width.
    chart::ChartStyle& mean = group.Styles(kMeanSeries);
    mean.Line.Pattern = chart::kLineSolid;
    mean.SymBol.Shape = chart::kSymbolNone;
    mean.Line.Color = kLineColour;
    mean.Line.Width = kMeanLineWidth;
}

void fixRange(chart::Axis& axis, double min, double max) {
    axis.Min.Fix(min);
    axis.Max.Fix(max);
}

}  // namespace

void FillCapabilityChart(Chart2D& chart, const CapabilityChart& data, const QString& caption) {
    ChartGroup& bars = chart.ChartGroups(1);
    bars.ChartType = chart::kChartTypeBar;
    bars.Data.SetNumSeries(1);
    bars.Data.SetNumPoints(1, static_cast<int>(data.bars.size()));
    bars.Styles(1).Fill.Pattern = chart::kFillSolid;
    bars.Styles(1).Fill.Color = kBarColour;
    for (std::size_t i = 0; i < data.bars.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        bars.Data.SetX(1, p, data.bars[i].x);
        bars.Data.SetY(1, p, data.bars[i].y);
    }

    ChartGroup& lines = chart.ChartGroups(2);
    lines.ChartType = chart::kChartTypePlot;
    lines.Data.SetLayout(chart::kDataLayoutGeneral);
    // The series count is set before styling and filling, which address series 1 to 6.
    lines.Data.SetNumSeries(kLineSeriesCount);
    styleLineSeries(lines);
    putSeries(lines, kCurveSeries, data.normalCurve);
    if (data.uslLine)
        putSeries(lines, kUslSeries, *data.uslLine);
    else
        putAbsentLine(lines, kUslSeries);
    if (data.lslLine)
        putSeries(lines, kLslSeries, *data.lslLine);
    else
        putAbsentLine(lines, kLslSeries);
    putSeries(lines, kCentreSeries, data.centreLine);
    putSeries(lines, kValueSeries, data.values);
    putSeries(lines, kMeanSeries, data.meanMark);

    for (const PointLabel& l : data.labels) {
        chart::ChartLabel& label = chart.AddChartLabel(QString::fromStdString(l.name));
        label.Text = QString::fromStdString(l.text);
        // The computation attaches the USL label to series 2, point 2, which is the middle point
        // of the line at 0.98 of the axis top.
        label.AttachDataIndex = {2, l.series, l.point};
        label.Anchor = l.placement;
        label.Border.Type = 0;
    }

    chart::Axis& x = chart.Axes(1);
    x.AxisShowing = true;
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AnnotationMode = chart::kAnnotateValueLabels;
    // Cleared first, so refilling a chart does not keep the value labels of an earlier one.
    x.ClearValueLabels();
    for (const AxisLabel& l : data.xLabels)
        x.AddValueLabel(l.value, QString::fromStdString(l.text));
    // The x range holds the curve and the lines; the chart rounds its bounds out from there.
    x.DataMin.Fix(data.xMin);
    x.DataMax.Fix(data.xMax);
    // The chart derives its shown bounds from the fixed data range.
    x.Min.IsDefault = true;
    x.Max.IsDefault = true;

    // Both value axes count the same: the lines of group 2 reach the top of the bars' axis.
    fixRange(chart.Axes(2), data.yMin, data.yMax);
    // Axis 3 is hidden but keeps the same range, so group 2 is scaled exactly like the bars.
    fixRange(chart.Axes(3), data.yMin, data.yMax);
    chart.Axes(3).AxisShowing = false;

    chart.Header.Text = caption;
    chart.Header.Font.Size = kTitleFontSize;
    chart.Footer.Text = QString::fromStdString(data.footer);
    chart.Footer.Font.Size = kTitleFontSize;
}

// An absent limit line yields an empty list here once its hole points are skipped.
std::vector<ChartPoint> drawnPoints(const Chart2D& chart, int group, int series) {
    std::vector<ChartPoint> points;
    const chart::ChartData& data = chart.ChartGroups(group).Data;
    for (int p = 1; p <= data.NumPoints(series); ++p) {
        if (data.IsHole(series, p)) continue;
        points.push_back({data.X(series, p), data.Y(series, p)});
    }
    return points;
}

}  // namespace tarvo::capability
