#pragma once

// Showing the result of a control-chart computation: the refusal with its session lines, or the
// window with its grid, styled and filled charts, axis ranges, log lines and completion line.

#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/subgroup_stats.h"
#include "app/shell/window_kind.h"

namespace tarvo::chart {
class Chart2D;
}
namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

class ControlChartWindow;
class TarvoMainMDI;
struct NormalisedSelection;

// The normalised block of a worksheet in reading order (the drag direction);
// empty and non-numeric cells are empty.
CellBlock readSelectedBlock(const grid::Sheet& sheet, const NormalisedSelection& sel);

// The window caption of a control chart: the caption of its tool in the
// control-chart menu, or the chart's own name where the stored layout has no
// such tool.
QString controlToolCaption(TarvoMainMDI& main, const QString& toolName,
                           const std::string& fallback);

// The lines written before the message, the warning box ("자료 확인", OK), the lines after it.
void presentRefusal(TarvoMainMDI& main, const Refusal& refusal);

// Writes the result grid: extent, header texts, header row height, column widths, hidden
// columns, then the cells: numbers as numbers (written out when shown), right-aligned a run of
// rows at a time, and texts with their alignment, colour and font size.
void writeResultGrid(grid::Sheet& sheet, const ResultGrid& grid);

// The limit steps in chart group 2 in place of its empty point, red, without symbols: series 1
// and 2 (control limits) short-dashed, further series (2σ lines) dotted. Nothing without steps.
void fillLimitSteps(chart::Chart2D& chart, const LimitSteps& steps);

// Fills a styled chart with one chart half: the series of group 1 (holes stay unset), the empty
// one-point series of group 2 (or the panel's limit steps), the x labels at the given angle (a
// panel without x labels keeps the axis's number scale), the limit labels of the second y axis,
// the y title, and the axis ranges.
void fillControlChart(chart::Chart2D& chart, const ControlChartPanel& panel, int xLabelAngle);

struct ControlChartShow {
    WindowKind kind = WindowKind::BothCharts;
    QString caption;
    const ResultGrid* grid = nullptr;
    const ControlChartPanel* upper = nullptr;  // null: the window has no upper chart
    const ControlChartPanel* lower = nullptr;  // null: the window has no lower chart
    int xLabelAngle = 0;
    std::vector<std::string> logLines;  // written while the window is filled
    std::string completionLine;         // written once it is shown
    // Settings a window sets beyond the shared styling, after the charts are filled.
    std::function<void(ControlChartWindow&)> finish;
};

// Creates the hidden control-chart window, writes the grid, styles (FormatChartOne
// with the caption, FormatChartTwo with the lower chart's LCL) and fills the charts, writes the
// log lines, shows the window and writes the completion line. Returns false when no window could
// be created.
bool presentControlChart(TarvoMainMDI& main, const ControlChartShow& show);

// Runs a computation on an input taken over: the cells read from the worksheet are let go of
// when the computation ends, before the window is filled beside them.
template <typename Input, typename Compute>
auto computeTaken(Input in, Compute&& compute) {
    return compute(static_cast<const Input&>(in));
}

// What every control-chart computation result gives the window: its kind, grid, the shown
// halves and the log lines. `Result` is any result with those members.
template <typename Result>
ControlChartShow controlChartShowOf(const Result& result, const QString& caption, int xLabelAngle) {
    ControlChartShow show;
    show.kind = static_cast<WindowKind>(result.windowKind);
    show.caption = caption;
    show.grid = &result.grid;
    show.upper = result.upper.shown ? &result.upper : nullptr;
    show.lower = result.lower.shown ? &result.lower : nullptr;
    show.xLabelAngle = xLabelAngle;
    show.logLines = result.logLines;
    show.completionLine = result.completionLine;
    return show;
}

}  // namespace tarvo
