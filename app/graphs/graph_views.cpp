/*
 * Draws the line graph, the bar graph and the radar chart from worksheet columns.
 * selectGraphColumns sorts the current selection through graphs::graphEntry into one of four
 * outcomes: a quiet return, a warning, a single column drawn at once by data order, or a modal
 * GraphSelection dialog whose callbacks log lines and call runGraph, which picks the graph from
 * state.AnalysisKind. Both roads leave the chosen columns in the ClassModule state and the
 * NormalisedSelection, and drawSeriesGraph reads them back, turns the cells into a GraphContent
 * and fills a new ChartOnly DataChart. The three public views differ only in the SeriesGraphKind
 * they pass. Series colours come from the generator kept in the state, so consecutive graphs
 * continue one sequence.
 */
#include "app/graphs/graph_views.h"

#include <QString>
#include <algorithm>
#include <exception>

#include "app/graphs/graph_selection.h"
#include "app/graphs/graph_selection_dialog.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/series_graph.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/random_colour.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using graphs::GraphColumns;
using graphs::GraphContent;
using graphs::GraphEntry;
using graphs::GraphRoad;

constexpr double kSymbolSize = 8;
constexpr double kLineWidth = 2;
// Half a step of room on the x axis, giving 0.5 and n + 0.5.
constexpr double kEdgeRoom = 0.5;
// Bars carry no symbol of the marker list.
constexpr int kBarSymbolShape = 1;
// Legend border types: 2 for line and radar graphs, 3 for bars.
constexpr int kLegendBorderPlain = 2;
constexpr int kLegendBorderBars = 3;

// What tells the three graphs of columns apart.
struct SeriesGraphKind {
    // Menu tool name, passed with storedCaption to graphs::graphCaption to obtain the window and
    // header caption.
    const char* tool;
    const char* storedCaption;
    // Session-log lines written before drawing starts and after the window is shown.
    const char* startLine;
    const char* doneLine;
    int chartType;
    bool bars;       // fill and line colours, no symbol; legend without heading
    bool radar;      // y from 0, grids by the chart
    bool lineGraph;  // bounds moved off the data's extremes and room at the ends
};

// Each graph turns on at most one of the three flags; the radar chart is the only one with radar
// set.
const SeriesGraphKind kLineGraph{"mnuDotGraphPlot",
                                 "꺽은선 그래프",
                                 "꺽은선그래프 생성이 시작되었습니다",
                                 "꺽은선그래프 생성이 완료되었습니다",
                                 chart::kChartTypePlot,
                                 false,
                                 false,
                                 true};
const SeriesGraphKind kBarGraph{"mnuBarGraph",
                                "막대 그래프",
                                "막대 그래프 생성이 시작되었습니다",
                                "막대 그래프 생성이 완료되었습니다",
                                chart::kChartTypeBar,
                                true,
                                false,
                                false};
const SeriesGraphKind kRadarChart{"mnuRader",
                                  "레이더 챠트",
                                  "레이더 챠트 생성이 시작되었습니다",
                                  "레이더 챠트 생성이 완료되었습니다",
                                  chart::kChartTypeRadar,
                                  false,
                                  true,
                                  false};

// Each series draws its colours in a fixed order: symbol then line (bars: fill then line).
void styleSeries(chart::ChartStyle& style, const SeriesGraphKind& kind, ProgramRandom& random) {
    // Bars get a fixed symbol shape and two colours, and return before the symbol size and line
    // width are set; the number and order of RandomColour calls here decide every later graph's
    // colours.
    if (kind.bars) {
        style.SymBol.Shape = kBarSymbolShape;
        style.Fill.Color = RandomColour(random);
        style.Line.Color = RandomColour(random);
        style.Line.Pattern = chart::kLineSolid;
        return;
    }
    style.SymBol.Shape = chart::kSymbolFillCircle;
    style.SymBol.Color = RandomColour(random);
    style.Line.Color = RandomColour(random);
    style.SymBol.Size = kSymbolSize;
    style.Line.Pattern = chart::kLineSolid;
    style.Line.Width = kLineWidth;
}

// Where the automatic y bound sits exactly on the data's extreme, the bound moves out by one
// unit of its last digit so that the extreme point is not drawn on the frame; the second y
// axis keeps the same bound.
void nudgeYBounds(chart::Chart2D& chart) {
    // The maximum is checked first, then the minimum, each independently.
    for (const bool isMax : {true, false}) {
        const auto bound = [&chart, isMax](int axis) {
            return isMax ? chart.AxisMax(axis) : chart.AxisMin(axis);
        };
        const auto extreme = [&chart, isMax](int axis) {
            return isMax ? chart.AxisDataMax(axis) : chart.AxisDataMin(axis);
        };
        const auto fix = [&chart, isMax](double v) {
            for (int axis : {2, 3}) (isMax ? chart.Axes(axis).Max : chart.Axes(axis).Min).Fix(v);
        };
        // Axis 2 is tried first, and axis 3 only when axis 2 needs no nudge; either way both axes
        // receive the value.
        if (const auto v = graphs::nudgedBound(bound(2), extreme(2), isMax))
            fix(*v);
        else if (const auto v3 = graphs::nudgedBound(bound(3), extreme(3), isMax))
            fix(*v3);
    }
}

void fillChart(chart::Chart2D& chart, const GraphContent& content, const SeriesGraphKind& kind,
               bool byOrder, const QString& caption, ProgramRandom& random) {
    chart::ChartGroup& group = chart.ChartGroups(1);
    group.ChartType = kind.chartType;
    // content.points() gives n, the point count used for every series; each series vector must
    // hold at least n values.
    const int k = static_cast<int>(content.series.size());
    const int n = content.points();
    // The series count is set before styles and points are addressed by series number.
    group.Data.SetNumSeries(k);
    graphs::setUpGraphChart(chart, caption, kind.bars ? kLegendBorderBars : kLegendBorderPlain);
    chart.Border.Width = 0;
    chart.Axes(1).AnnotationMode = chart::kAnnotatePointLabels;
    if (!kind.bars) chart.Legend.Text = QStringLiteral("그룹 구분");
    for (int s = 1; s <= k; ++s) {
        styleSeries(group.Styles(s), kind, random);
        // The radar chart's spokes and rings get solid lines when items name the spokes.
        if (kind.radar && !byOrder)
            for (int axis : {1, 2}) chart.Axes(axis).MajorGrid.Style.Pattern = chart::kLineSolid;
        group.Data.SetNumPoints(s, n);
        const std::vector<double>& ys = content.series[static_cast<std::size_t>(s - 1)];
        for (int p = 1; p <= n; ++p) group.Data.SetY(s, p, ys[static_cast<std::size_t>(p - 1)]);
    }
    group.SeriesLabels = content.seriesLabels;
    group.PointLabels = content.pointLabels;
    // X positions are written on series 1 only, point p at x = p, and not at all when there is no
    // series.
    if (k > 0)
        for (int p = 1; p <= n; ++p) group.Data.SetX(1, p, p);
    if (kind.lineGraph) {
        // The nudge must follow the data writes, because it compares the bounds with the data's
        // extremes.
        nudgeYBounds(chart);
        // Half a step of room at both ends, so that the first and last symbols are not cut
        // by the frame.
        chart.Axes(1).Min.Fix(kEdgeRoom);
        // With 3 points this gives 3.5.
        chart.Axes(1).Max.Fix(n + kEdgeRoom);
    }
    // Grids are hidden for all three graphs, and only the radar chart leaves the spacing to the
    // chart.
    for (int axis : {1, 2}) {
        chart::AxisGrid& grid = chart.Axes(axis).MajorGrid;
        grid.Spacing.IsDefault = kind.radar;
        grid.IsShowing = false;
    }
    // The radius starts at 0 even when values are negative.
    if (kind.radar) chart.Axes(2).Min.Fix(0);
}

void drawSeriesGraph(TarvoMainMDI& main, bool fromDialog, const SeriesGraphKind& kind) {
    // The start line and the zero notice come before the check, so a refused direct call still
    // logs and shows them.
    main.AppendSessionText(QString::fromUtf8(kind.startLine));
    graphs::notice(QStringLiteral("유효하지 않거나 빈 셀의 값은 0 으로 대체합니다"),
                   QStringLiteral("안내"));
    TarvoDoc* doc = main.activeWorkSheet();
    if (!fromDialog || !doc) {
        graphs::warn(QStringLiteral("자료를 먼저 선택하여 주십시요"));
        return;
    }
    const ClassModule& state = main.state();
    const NormalisedSelection& sel = main.selection();
    GraphColumns columns;
    // SelectedCol1 is 0 on the one-column road; a positive value is the chosen X column.
    const bool byOrder = !(state.SelectedCol1 > 0);
    if (byOrder) {
        // One column by data order, always read from the top down.
        columns.yColumns.push_back(static_cast<int>(state.SelectedCol2));
        columns.rowFrom = sel.rowMin();
        columns.rowTo = sel.rowMax();
    } else {
        columns.xColumn = static_cast<int>(state.SelectedCol1);
        // GraphYCols ends at its first 0, and the columns before it are the Y columns.
        for (double col : state.GraphYCols) {
            if (col == 0) break;
            columns.yColumns.push_back(static_cast<int>(col));
        }
        // The dialog road keeps the drag direction and step, so an upward block is read from its
        // bottom row.
        columns.rowFrom = sel.SelRowFrom;
        columns.rowTo = sel.SelRowTo;
        columns.rowStep = sel.SelRowStep;
    }
    const grid::Sheet& sheet = doc->sheet();
    DataChart* window = nullptr;
    try {
        // Cells are read through a callback returning a reference into the sheet's own text.
        const GraphContent content = graphs::readGraphColumns(
            [&sheet](int col, int row) -> const std::string& { return sheet.text(col, row); },
            columns);
        const QString caption = graphs::graphCaption(main, QString::fromUtf8(kind.tool),
                                                     QString::fromUtf8(kind.storedCaption));
        // The window is created only after the content is read, so a failure while reading leaves
        // no window.
        window = createDataChart(main, WindowKind::ChartOnly, caption);
        fillChart(window->DataChartView()->Chart(), content, kind, byOrder, caption,
                  main.state().Random);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kind.doneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw (memory for a huge block) takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        graphs::warn(QStringLiteral("그래프를 작성하지 못했습니다"));
    }
}

void runGraph(TarvoMainMDI& main, bool fromDialog) {
    // An unset kind, or any kind other than bar or radar, draws the line graph.
    switch (main.state().AnalysisKind.value_or(akLineGraph)) {
        case akBarGraph:
            BarPlotView(main, fromDialog);
            break;
        case akRadar:
            RaderPlotView(main, fromDialog);
            break;
        default:
            DotPlotView(main, fromDialog);
            break;
    }
}

void selectGraphColumns(TarvoMainMDI& main, bool radar) {
    TarvoDoc* doc = main.activeWorkSheet();
    // Without an active worksheet the command ends without a message.
    if (!doc) return;
    ClassModule& state = main.state();
    const bool bar = !radar && state.AnalysisKind == akBarGraph;
    // The flag is false only for bars; the tests show bars refusing a single column while the
    // other graphs draw it.
    const GraphEntry entry = graphs::graphEntry(rawSelectionOf(doc->sheet()), !bar);
    NormalisedSelection& sel = main.selection();
    // The steps are copied before the outcome is looked at, so they change even when the choice is
    // refused.
    if (entry.stepsSet) {
        sel.SelColStep = entry.sel.SelColStep;
        sel.SelRowStep = entry.sel.SelRowStep;
    }
    switch (entry.road) {
        case GraphRoad::Quiet:
            return;
        case GraphRoad::Refused:
            graphs::warn(entry.refusal);
            return;
        case GraphRoad::OneColumn:
            graphs::notice(radar ? graphs::kRadarOrderNotice : graphs::kLineOrderNotice,
                           graphs::kCheckTitle);
            state.FromDialogFlag = true;
            // Zero marks the by-order reading in drawSeriesGraph.
            state.SelectedCol1 = 0;
            state.SelectedCol2 = entry.column;
            sel.SelRowFrom = entry.sel.SelRowFrom;
            sel.SelRowTo = entry.sel.SelRowTo;
            if (radar)
                RaderPlotView(main, true);
            else
                DotPlotView(main, true);
            return;
        case GraphRoad::Dialog:
            break;
    }
    // On the dialog road the whole normalised selection is replaced, ahead of the dialog reading
    // it.
    sel = entry.sel;
    // The first callback writes to the session log; the second draws through runGraph.
    GraphSelection dialog(state,
                          {[&main](const QString& line) { main.AppendSessionText(line); },
                           [&main](bool fromDialog) { runGraph(main, fromDialog); }},
                          &main);
    dialog.setColumns(entry.columns);
    if (radar)
        dialog.setCaptions(QStringLiteral("항목"), QStringLiteral("수량"));
    else
        dialog.setCaptions(QStringLiteral("X축"), QStringLiteral("Y축"));
    // Blocks until the dialog closes; drawing, if any, happens inside this call.
    ui::execModal(dialog);
}

}  // namespace

// The line and bar graphs share this entry, and the state's analysis kind tells them apart.
void GraphSelect(TarvoMainMDI& main) { selectGraphColumns(main, false); }
void RaderChartSelect(TarvoMainMDI& main) { selectGraphColumns(main, true); }

void DotPlotView(TarvoMainMDI& main, bool fromDialog) {
    drawSeriesGraph(main, fromDialog, kLineGraph);
}
void BarPlotView(TarvoMainMDI& main, bool fromDialog) {
    drawSeriesGraph(main, fromDialog, kBarGraph);
}
void RaderPlotView(TarvoMainMDI& main, bool fromDialog) {
    drawSeriesGraph(main, fromDialog, kRadarChart);
}

}  // namespace tarvo
