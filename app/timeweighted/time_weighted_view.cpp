/*
 * Runs one time-weighted chart command from start to finish. The sheet selection is read into a
 * block, then into subgroups, and the parameter dialog opens only once that reading succeeds. σ is
 * then taken from the dialog or estimated, and the computation fills a TimeWeightedResult.
 * Refusals before the computation are shown with warn, those after it go to presentRefusal. Once
 * the window exists, a finish callback writes the table rows into its grid and, for CUSUM,
 * restyles the chart.
 */
#include "app/timeweighted/time_weighted_view.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/ctlchart/selection_walk.h"
#include "app/shell/selection_values.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/chart_command.h"
#include "app/timeweighted/parameter_checks.h"
#include "app/timeweighted/parameter_forms.h"
#include "app/timeweighted/time_weighted_charts.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_codes.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

constexpr double kHeaderFontSize = 12;
constexpr double kFooterFontSize = 12;

void warn(const std::string& text) { warnData(QString::fromStdString(text)); }

// The tool of each chart and the caption its window takes where the layout has no such tool.
struct ChartTool {
    const char* tool;
    const char* caption;
};
// The moving average leaves the switch through break, so any value not matched above also gets its
// tool.
ChartTool toolOf(TimeWeightedChart chart) {
    switch (chart) {
        case TimeWeightedChart::Cusum:
            return {"mnuCUSUM", "CUSUM 관리도"};
        case TimeWeightedChart::Ewma:
            return {"mnuEWMA", "EWMA 관리도"};
        case TimeWeightedChart::MovingAverage:
            break;
    }
    return {"mnuMA", "MA 관리도"};
}

// The normalised block in reading order, each cell read once: empty, or its number.
TimeWeightedBlock readBlock(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    // Cells that the walk visits are marked non-empty, holding their number or none. Cells it does
    // not visit keep the default empty state.
    const SelectedBlockSize size = selectedBlockSize(sel);
    TimeWeightedBlock block(size.rows, size.columns);
    forEachSelectedCell(sheet, sel,
                        [&block](std::size_t r, std::size_t c, std::optional<double> v) {
                            block.at(r, c) = BlockCell{false, v};
                        });
    return block;
}

// Shows the chart's parameter dialog; false when it was cancelled or closed.
bool askParameters(TarvoMainMDI& main, TimeWeightedChart chart) {
    // CUSUM has its own form, while EWMA and the moving average share EWMAForm, prepared
    // differently for the moving average.
    std::unique_ptr<TimeWeightedForm> form;
    if (chart == TimeWeightedChart::Cusum) {
        form = std::make_unique<OptionForm>(main, &main);
    } else {
        auto ewma = std::make_unique<EWMAForm>(main, &main);
        if (chart == TimeWeightedChart::MovingAverage) ewma->prepareMovingAverage();
        form = std::move(ewma);
    }
    const int answer = ui::execModal(*form);
    // An accepted dialog still counts as cancelled when DlgParam1 holds kDialogCancelled.
    return answer == QDialog::Accepted && main.state().DlgParam1 != kDialogCancelled;
}

// The lower sum's marks in series 12 to 14 and the style of its line (series 10), which the
// shared styling gave to the upper 2σ line.
void dressCusum(chart::Chart2D& chart, const TimeWeightedResult& r) {
    constexpr int kSeriesCount = 14;
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor white(255, 255, 255);
    chart::ChartGroup& group = chart.ChartGroups(1);
    chart::ChartData& data = group.Data;
    data.SetNumSeries(kSeriesCount);
    // Points are 1-based. Holes in lowerSumMarks are left unset, so only subgroups whose C⁻ lies
    // beyond H get marks.
    data.SetNumPointsAll(static_cast<int>(r.lowerSumMarks.size()));
    for (int p = 1; p <= static_cast<int>(r.lowerSumMarks.size()); ++p) {
        const double v = r.lowerSumMarks[static_cast<std::size_t>(p - 1)];
        if (!std::isnan(v))
            for (int s = 12; s <= kSeriesCount; ++s) data.SetY(s, p, v);
    }
    // Series 10 is redrawn as a solid blue line with blue circles of size 10.
    chart::ChartStyle& lower = group.Styles(10);
    lower.Line.Pattern = chart::kLineSolid;
    lower.Line.Color = blue;
    lower.SymBol.Shape = chart::kSymbolCircle;
    lower.SymBol.Color = blue;
    lower.SymBol.Size = 10;
    const struct {
        int series, shape;
        QColor color;
        double size;
    } marks[] = {{12, chart::kSymbolFillCircle, red, 9},
                 {13, chart::kSymbolCircle, red, 13},
                 {14, chart::kSymbolCircle, white, 11}};
    for (const auto& m : marks) {
        chart::ChartStyle& style = group.Styles(m.series);
        style.Line.Pattern = chart::kLineNone;
        style.SymBol.Shape = m.shape;
        style.SymBol.Color = m.color;
        style.SymBol.Size = m.size;
    }

    // The first y axis shows its own labels of every second numbered tick, magnitudes only.
    chart::Axis& y = chart.Axes(2);
    // The labels are built from the upper panel's data extent and the axis's current range. This
    // step therefore needs the window's axes to exist, which is why it runs inside the finish
    // callback.
    y.AnnotationMode = chart::kAnnotateValueLabels;
    y.ClearValueLabels();
    const ControlChartPanel& p = r.upper;
    for (const ValueLabel& l :
         cusumAxisLabels(p.dataMin, p.dataMax, chart.AxisMin(2), chart.AxisMax(2)))
        y.AddValueLabel(l.value, QString::fromStdString(l.text));
}

// The table's header, widths and hidden columns for the window; its rows follow in
// writeTableRows.
ResultGrid tableHeader(const TimeWeightedTable& table) {
    // The grid starts with zero rows. Its headers are resized to columnCount, padding with empty
    // texts or dropping extras.
    ResultGrid grid(table.columnCount, 0);
    grid.headers = table.headers;
    grid.headers.resize(static_cast<std::size_t>(grid.columnCount));
    grid.columnWidths = table.columnWidths;
    grid.hiddenColumns = table.hiddenColumns;
    return grid;
}

// The rows straight into the window's grid: number columns right-aligned as a whole, the marked
// decision cells "* " in red, left-aligned.
void writeTableRows(grid::Sheet& sheet, const TimeWeightedTable& table) {
    const std::size_t rows = table.rowCount();
    // The row count comes from the marked flags. A number column longer than that is cut to it,
    // and a shorter one fills only its own length.
    sheet.setMaxRows(static_cast<int>(rows));
    const auto rowOf = [](std::size_t k) { return static_cast<int>(k) + 1; };
    // The numbers stay numbers in the sheet until a cell is shown.
    for (const auto& [column, values] : table.numbers) {
        sheet.setTypeHAlign(column, grid::kAll, grid::kAlignRight);
        sheet.setNumbers(column, 1,
                         std::span<const double>(values.data(), std::min(rows, values.size())));
    }
    for (const auto& [column, value] : table.constants) {
        sheet.setTypeHAlign(column, grid::kAll, grid::kAlignRight);
        sheet.setNumbers(column, 1, std::vector<double>(rows, value));
    }
    // Only marked rows are written, so the other decision cells stay as the sheet made them. Table
    // index k goes to sheet row k + 1.
    for (std::size_t k = 0; k < rows; ++k) {
        if (!table.marked[k]) continue;
        const int row = rowOf(k);
        sheet.setText(table.decisionColumn, row, "* ");
        sheet.setTypeHAlign(table.decisionColumn, row, grid::kAlignLeft);
        sheet.setForeColor(table.decisionColumn, row, grid::rgbColor(255, 0, 0));
        if (table.boldDecision) sheet.setFontBold(table.decisionColumn, row, true);
    }
}

void setHeaderAndFooter(chart::Chart2D& chart, const std::string& header) {
    chart.Header.Text = QString::fromStdString(header);
    chart.Header.Font.Size = kHeaderFontSize;
    // Both charts get the same footer, "Sample".
    chart.Footer.Text = QStringLiteral("Sample");
    chart.Footer.Font.Size = kFooterFontSize;
}

// Takes the input over, so that the subgroups read from the worksheet are let go of before the
// window is filled.
TimeWeightedResult compute(TimeWeightedChart chart, TimeWeightedInput in) {
    // Because in is taken by value and moved in by run, the subgroups are freed when compute
    // returns.
    switch (chart) {
        case TimeWeightedChart::Cusum:
            return computeCusum(in);
        case TimeWeightedChart::Ewma:
            return computeEwma(in);
        case TimeWeightedChart::MovingAverage:
            break;
    }
    return computeMovingAverage(in);
}

void run(TarvoMainMDI& main, TimeWeightedChart chart) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc || !selectBlockAndXLabels(main)) return;

    const grid::Sheet& sheet = doc->sheet();
    const NormalisedSelection& sel = main.selection();
    // std::abs gives the same column count whichever way the selection was dragged.
    const std::size_t size = static_cast<std::size_t>(std::abs(sel.SelColTo - sel.SelColFrom)) + 1;
    TimeWeightedReading reading = readTimeWeightedSubgroups(readBlock(sheet, sel), chart, size);
    if (reading.refusal) {
        warn(*reading.refusal);
        return;
    }
    // The dialog opens only after the block has been read without refusal.
    if (!askParameters(main, chart)) return;

    const ClassModule& state = main.state();
    TimeWeightedInput in;
    // A positive DlgParam1 is the typed σ. Anything else asks for an estimate, since a cancel was
    // already caught in askParameters.
    in.sigmaTyped = state.DlgParam1 > 0;
    if (in.sigmaTyped) {
        in.sigma = state.DlgParam1;
    } else {
        // Whole rows and the whole sheet count as one raw column too (both bounds are −1).
        const bool singleRawColumn = sheet.SelBlockCol2() == sheet.SelBlockCol();
        // The estimate must come before the move below, because it reads reading.subgroups.
        const SigmaEstimate e = estimateSigma(reading.subgroups, chart, singleRawColumn);
        if (e.refusal) {
            warn(*e.refusal);
            return;
        }
        in.sigma = e.sigma;
    }
    in.subgroups = std::move(reading.subgroups);
    // DlgParam0 is the target, DlgParam2 is h or L, and DlgParam3 is k, λ or the span.
    in.target = state.DlgParam0;
    in.weight = state.DlgParam3;
    in.width = state.DlgParam2;
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const ChartTool tool = toolOf(chart);
    const QString caption = controlToolCaption(main, QString::fromLatin1(tool.tool), tool.caption);
    in.caption = caption.toStdString();

    TimeWeightedResult result = compute(chart, std::move(in));
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    result.grid = tableHeader(result.table);
    // The label angle applies only when SelectedCol3 is at least 1, and is 0 otherwise.
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    ControlChartShow show = controlChartShowOf(result, caption, angle);
    // The callback refers to the local result by reference, so presentControlChart has to call it
    // before run returns.
    show.finish = [&result, chart](ControlChartWindow& w) {
        writeTableRows(w.dataSheet(), result.table);
        // CUSUM dresses and titles the first chart, while EWMA and the moving average title only
        // the second chart.
        if (chart == TimeWeightedChart::Cusum) {
            dressCusum(w.chartOne(), result);
            setHeaderAndFooter(w.chartOne(), result.header);
        } else {
            setHeaderAndFooter(w.chartTwo(), result.header);
        }
    };
    presentControlChart(main, show);
}

}  // namespace

void CUSUMView(TarvoMainMDI& main) {
    // Each view hands run to runChartCommand instead of calling it directly.
    runChartCommand([&main] { run(main, TimeWeightedChart::Cusum); });
}
void EWMAView(TarvoMainMDI& main) {
    runChartCommand([&main] { run(main, TimeWeightedChart::Ewma); });
}
void MAView(TarvoMainMDI& main) {
    runChartCommand([&main] { run(main, TimeWeightedChart::MovingAverage); });
}

}  // namespace tarvo
