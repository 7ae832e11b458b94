/*
 * Turns a computed control-chart result into a shown window. presentControlChart sets the order:
 * it creates the window, writes the ResultGrid into the data sheet, styles and fills the upper and
 * then the lower chart, runs the window's finish hook, writes the log lines, shows the window and
 * writes the completion line. Filling a chart sets the group-1 series, the x labels, the
 * right-axis limit labels and the group-2 limit steps, and then fixes all axis ranges from
 * controlChartAxisRanges. The limit steps must be in the chart before the ranges are read. Two
 * charts whose labels share one list are also handed one shared QList.
 */
#include "app/ctlchart/control_chart_presenter.h"

#include <QColor>
#include <QList>
#include <cmath>
#include <optional>

#include "app/ctlchart/axis_range.h"
#include "app/ctlchart/control_chart_style.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_form_window.h"
#include "app/ctlchart/selection_walk.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/normalise_selection.h"
#include "app/shell/selection_values.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_codes.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int kTitleFontSize = 11;
// The chart group that carries the second y axis: one series of one point without a value.
constexpr int kLabelGroup = 2;

// Default falls through to black, as does any value not listed here.
grid::ColorRef gridColor(CellColor c) {
    switch (c) {
        case CellColor::Red:
            return grid::rgbColor(255, 0, 0);
        case CellColor::Blue:
            return grid::rgbColor(0, 0, 255);
        case CellColor::Default:
            break;
    }
    return grid::kBlack;
}

// NaN or infinity becomes no value, so a panel with no values passes no data extent to the range
// rules.
std::optional<double> finite(double v) {
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

void setAxisRanges(chart::Chart2D& chart, const ControlChartPanel& panel) {
    // The y axes go back to their default range first, so AxisMin/AxisMax below read the chart's
    // automatic range and not the range fixed by an earlier fill of the same chart.
    for (int axis : {2, 3}) {
        chart.Axes(axis).Min.IsDefault = true;
        chart.Axes(axis).Max.IsDefault = true;
    }
    AxisRangeInput in;
    in.kind = panel.rangeKind;
    in.wholeMinimumRoom = panel.wholeMinimumRoom;
    in.left.autoMin = chart.AxisMin(2);
    in.left.autoMax = chart.AxisMax(2);
    in.left.dataMin = finite(panel.dataMin);
    in.left.dataMax = finite(panel.dataMax);
    // The right axis passes its extents only when the chart reports data on axis 3; otherwise
    // in.right stays unset.
    if (chart.AxisHasData(3)) {
        AxisExtent right;
        right.autoMin = chart.AxisMin(3);
        right.autoMax = chart.AxisMax(3);
        right.dataMin = chart.AxisDataMin(3);
        right.dataMax = chart.AxisDataMax(3);
        in.right = right;
    }
    // The point count comes from the first (UCL) series, which fillPanel has used for every
    // series' length.
    in.pointCount = static_cast<int>(panel.series.y.front().size());
    const AxisRanges r = controlChartAxisRanges(in);
    // All six ends are fixed, so no axis keeps automatic scaling after a fill; for three points
    // the tests expect x from 0.95 to 3.05.
    chart.Axes(1).Min.Fix(r.xMin);
    chart.Axes(1).Max.Fix(r.xMax);
    chart.Axes(2).Min.Fix(r.yMin);
    chart.Axes(2).Max.Fix(r.yMax);
    chart.Axes(3).Min.Fix(r.y2Min);
    chart.Axes(3).Max.Fix(r.y2Max);
}

}  // namespace

void presentRefusal(TarvoMainMDI& main, const Refusal& refusal) {
    // Session lines before the message, then the warning box, then the lines after it.
    for (const std::string& line : refusal.logBeforeMessage) main.AppendSessionText(qs(line));
    ui::messageBox(qs(refusal.message), qs(refusal.title), ui::Icon::Warning, ui::Buttons::Ok);
    for (const std::string& line : refusal.logAfterMessage) main.AppendSessionText(qs(line));
}

void writeResultGrid(grid::Sheet& sheet, const ResultGrid& g) {
    const int rows = g.rowCount();
    // The sheet extent is set before anything is written; the tests show that text beyond the new
    // row count is gone afterwards.
    sheet.setMaxCols(g.columnCount);
    sheet.setMaxRows(rows);
    // Headers go into row 0. The loop stops at the column count or at the end of the header list,
    // whichever comes first.
    for (int c = 1; c <= g.columnCount && c <= static_cast<int>(g.headers.size()); ++c)
        sheet.setText(c, 0, g.headers[static_cast<std::size_t>(c - 1)]);
    sheet.setRowHeight(0, g.headerRowHeight);
    // columnWidths starts at the row-number column 0, so entry c is sheet column c.
    for (std::size_t c = 0; c < g.columnWidths.size(); ++c)
        sheet.setColWidth(static_cast<int>(c), g.columnWidths[c]);
    for (int c : g.hiddenColumns) sheet.setColHidden(c, true);

    grid::CellFormat right;
    right.TypeHAlign = grid::kAlignRight;
    std::vector<double> column;
    for (int c = 1; c <= g.columnCount; ++c) {
        // The numbers stay numbers in the sheet until shown; each run of number rows is
        // right-aligned in one setting.
        column.assign(static_cast<std::size_t>(rows), kHole);
        g.numbers(c).forEachValue([&column](std::size_t k, double v) {
            if (k < column.size()) column[k] = v;
        });
        sheet.setNumbers(c, 1, column);
        // Marks each run of number rows right-aligned with one range call. For example, with 4
        // rows and a hole at row 2, the ranges are 1…1 and 3…4.
        for (int r = 1; r <= rows;) {
            if (std::isnan(column[static_cast<std::size_t>(r - 1)])) {
                ++r;
                continue;
            }
            int end = r;
            while (end < rows && !std::isnan(column[static_cast<std::size_t>(end)])) ++end;
            sheet.setFormatRange(c, r, c, end, grid::FormatMember::TypeHAlign, right);
            r = end + 1;
        }
        // Texts go in after the numbers. A ResultGrid row holds either a number or a text, never
        // both, so nothing here overwrites a number. Default alignment, default colour and font
        // size 0 leave the sheet's own settings.
        g.forEachText(c, [&sheet, c](int r, const std::string& text, const CellStyle& style) {
            sheet.setText(c, r, text);
            if (style.align == CellAlign::Right) sheet.setTypeHAlign(c, r, grid::kAlignRight);
            if (style.align == CellAlign::Left) sheet.setTypeHAlign(c, r, grid::kAlignLeft);
            if (style.color != CellColor::Default) sheet.setForeColor(c, r, gridColor(style.color));
            if (style.fontSize > 0) sheet.setFontSize(c, r, static_cast<float>(style.fontSize));
            if (style.bold) sheet.setFontBold(c, r, true);
        });
    }
}

void fillLimitSteps(chart::Chart2D& chart, const LimitSteps& steps) {
    // Without steps, group 2 keeps the one valueless point that fillPanel gave it.
    if (steps.empty()) return;
    constexpr int kLimitSeries = 2;
    chart::ChartGroup& group = chart.ChartGroups(kLabelGroup);
    chart::ChartData& data = group.Data;
    const int seriesCount = static_cast<int>(steps.series.size());
    const int points = static_cast<int>(steps.x.size());
    data.SetNumSeries(seriesCount);
    data.SetNumPointsAll(points);
    // X values are written through series 1 only.
    for (int p = 1; p <= points; ++p) data.SetX(1, p, steps.x[static_cast<std::size_t>(p - 1)]);
    for (int s = 1; s <= seriesCount; ++s) {
        const std::vector<double>& ys = steps.series[static_cast<std::size_t>(s - 1)];
        // NaN entries, and points past the end of a shorter series, are left unset.
        for (int p = 1; p <= points && p <= static_cast<int>(ys.size()); ++p) {
            const double y = ys[static_cast<std::size_t>(p - 1)];
            if (!std::isnan(y)) data.SetY(s, p, y);
        }
        chart::ChartStyle& style = group.Styles(s);
        // Series 1 and 2 (control limits) get short dashes and later series (2σ lines) get dots.
        style.Line.Pattern = s <= kLimitSeries ? chart::kLineShortDash : chart::kLineDot;
        style.Line.Color = QColor(255, 0, 0);
        style.SymBol.Shape = chart::kSymbolNone;
    }
}

namespace {

// The x labels as the chart holds them, each text made once. A window whose two charts show the
// same labels hands the second chart a copy of the first's list, which shares every text.
QList<chart::ValueLabel> axisLabels(const PointLabels& labels) {
    QList<chart::ValueLabel> out;
    out.reserve(static_cast<qsizetype>(labels.size()));
    for (const ValueLabel& l : labels) out.push_back({l.value, qs(l.text)});
    return out;
}

void fillPanel(chart::Chart2D& chart, const ControlChartPanel& panel, int xLabelAngle,
               QList<chart::ValueLabel> xLabels) {
    // Group 2 is reset to one series with one valueless point on every fill. This also clears
    // steps left by an earlier fill before fillLimitSteps can replace them.
    chart::ChartData& labelData = chart.ChartGroups(kLabelGroup).Data;
    labelData.SetNumSeries(1);
    labelData.SetNumPoints(1, 1);

    chart::ChartData& data = chart.ChartGroups(1).Data;
    // Group 1's series count only grows to 11, never shrinks.
    if (data.NumSeries() < kControlSeriesCount) data.SetNumSeries(kControlSeriesCount);
    const int points = static_cast<int>(panel.series.y.front().size());
    // Point k stands at x = k, which is where a point without an x of its own is drawn: the
    // x row holds nothing.
    data.SetNumPointsAll(points);
    // Each series goes to the chart in the form the computation holds it: a limit line or a few
    // marks over a million subgroups stay a value or a few.
    for (int s = 1; s <= kControlSeriesCount; ++s) {
        // Each series is copied and brought to the first series' length, so all eleven have the
        // same point count.
        SeriesValues values = panel.series.y[static_cast<std::size_t>(s - 1)];
        values.resize(static_cast<std::size_t>(points));
        data.SetValues(s, std::move(values));
    }

    chart::Axis& x = chart.Axes(1);
    // A panel without labels leaves the x axis's annotation settings untouched.
    if (!panel.xLabels.empty()) {
        x.AnnotationMode = chart::kAnnotateValueLabels;
        x.AnnotationAngle = xLabelAngle;
        x.ValueLabels = std::move(xLabels);
    }

    chart::Axis& y = chart.Axes(2);
    y.AxisShowing = true;
    y.Title.Text = qs(panel.yTitle);
    y.TitleRotation = chart::kRotate90;
    y.Title.Font.Size = kTitleFontSize;

    chart::Axis& y2 = chart.Axes(3);
    y2.AxisShowing = panel.rightAxisShown;
    if (panel.rightAxisShown) {
        y2.AnnotationMode = chart::kAnnotateValueLabels;
        // Old labels are cleared first, so a refilled chart keeps none of them.
        y2.ClearValueLabels();
        for (const ValueLabel& l : panel.rightAxisLabels) y2.AddValueLabel(l.value, qs(l.text));
    }

    // The steps go against the second y axis before the ranges, so that its own automatic range
    // leaves room around them as the first axis's does around the points.
    fillLimitSteps(chart, panel.steps);
    setAxisRanges(chart, panel);
}

}  // namespace

void fillControlChart(chart::Chart2D& chart, const ControlChartPanel& panel, int xLabelAngle) {
    // A single chart gets its own label list.
    fillPanel(chart, panel, xLabelAngle, axisLabels(panel.xLabels));
}

bool presentControlChart(TarvoMainMDI& main, const ControlChartShow& show) {
    // Without a grid there is nothing to show: returns false before any window is created.
    if (!show.grid) return false;
    std::unique_ptr<ControlChartWindow> window =
        createControlFormWindow(main, show.kind, show.caption);
    if (!window) return false;

    writeResultGrid(window->dataSheet(), *show.grid);
    // Kept outside the upper branch so that the lower chart can take over the same list.
    QList<chart::ValueLabel> upperLabels;
    if (show.upper) {
        FormatChartOne(window->chartOne(), show.caption);
        upperLabels = axisLabels(show.upper->xLabels);
        fillPanel(window->chartOne(), *show.upper, show.xLabelAngle, upperLabels);
    }
    if (show.lower) {
        FormatChartTwo(window->chartTwo(), show.lower->styleLcl);
        // The upper list is moved in only when the lower labels are the same part of the same
        // shared list (or both by order with one count). Otherwise the lower chart builds its own.
        // upperLabels is not used after the move.
        const bool same = show.upper && show.lower->xLabels.sharesWith(show.upper->xLabels);
        fillPanel(window->chartTwo(), *show.lower, show.xLabelAngle,
                  same ? std::move(upperLabels) : axisLabels(show.lower->xLabels));
    }
    // The finish hook runs after both charts are filled and before the log lines and show().
    if (show.finish) show.finish(*window);
    for (const std::string& line : show.logLines) main.AppendSessionText(qs(line));
    window->show();
    // The completion line is written only after the window is shown, and only if it is non-empty.
    if (!show.completionLine.empty()) main.AppendSessionText(qs(show.completionLine));
    return true;
}

CellBlock readSelectedBlock(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    const SelectedBlockSize size = selectedBlockSize(sel);
    // The block is sized from the selection; forEachSelectedCell then hands each cell's block row,
    // column and optional number.
    CellBlock block(size.rows, size.columns);
    forEachSelectedCell(
        sheet, sel,
        [&block](std::size_t r, std::size_t c, std::optional<double> v) { block.at(r, c) = v; });
    return block;
}

QString controlToolCaption(TarvoMainMDI& main, const QString& toolName,
                           const std::string& fallback) {
    const QString caption = chartKindCaption(main, QStringLiteral("mnuControl"), toolName);
    // An empty caption, meaning the stored menu has no such tool, falls back to the chart's own
    // name.
    return caption.isEmpty() ? QString::fromStdString(fallback) : caption;
}

}  // namespace tarvo
