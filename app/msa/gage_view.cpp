/*
 * Runs the Gage R&R analysis on the active design sheet and shows the result as a table and a bar
 * chart. GageRRAnalysis reads the design back from the sheet, collects the data cells column by
 * column, lets readGageCells and analyseGage check and compute, asks for a tolerance when the
 * sheet has none, and then fills a new chart-and-table window. Refusals go through showRefusal
 * with the cancel line, and an exception abandons the result window if one was made before a
 * general refusal is shown.
 */
#include "app/msa/gage_view.h"

#include <array>
#include <exception>

#include "app/design_sheet/design_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/msa/gage_compute.h"
#include "app/msa/gage_dialogs.h"
#include "app/msa/gage_sheet.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/random_colour.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

using msa::kGageCancelLine;

constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 12;
constexpr double kLegendFontSize = 10;
constexpr int kLegendBorderWidth = 7;
constexpr int kLegendBorderType = 3;
constexpr double kPercentMax = 100;

const std::array<const char*, 3> kKinds = {"%기여", "%연구 변동", "%공차"};
const std::array<const char*, 4> kSources = {"Gage R&R", "반복성", "재현성", "부품-대-부품"};

// Red and Blue map to pure RGB colours; Default and any other value fall through to black.
grid::ColorRef gridColour(msa::TextColour c) {
    switch (c) {
        case msa::TextColour::Red:
            return grid::rgbColor(255, 0, 0);
        case msa::TextColour::Blue:
            return grid::rgbColor(0, 0, 255);
        case msa::TextColour::Default:
            break;
    }
    return grid::kBlack;
}

// The data cells, part column by part column, each from the top.
std::vector<std::string> studyTexts(const grid::Sheet& s, int parts, int rows) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(parts) * static_cast<std::size_t>(rows));
    for (int c = 1; c <= parts; ++c)
        for (int r = 1; r <= rows; ++r) texts.push_back(s.text(c, r));
    return texts;
}

// Three bars (the kinds of share) for each of the four sources, on a fixed
// scale of 0 to 100.
void fillGageChart(chart::Chart2D& c, const msa::GageReport& report, const QString& caption,
                   ProgramRandom& random) {
    // Series are the three kinds and points the four sources, so GagePercents[kind][source]
    // becomes point j of series i, shifted from the chart's 1-based to the report's 0-based
    // indexes.
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypeBar;
    g.Data.SetNumSeries(static_cast<int>(kKinds.size()));
    chart::Axis& x = c.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    c.Axes(2).AxisShowing = true;
    // One scale of percentages: no second y axis beside it.
    c.Axes(3).AxisShowing = false;
    c.Border.Width = 0;
    x.AnnotationMode = chart::kAnnotatePointLabels;
    c.Header.Text = caption;
    c.Header.Font.Size = kHeaderFontSize;
    g.SeriesLabels.clear();
    for (int i = 1; i <= static_cast<int>(kKinds.size()); ++i) {
        const auto kind = static_cast<std::size_t>(i - 1);
        chart::ChartStyle& style = g.Styles(i);
        style.SymBol.Shape = chart::kSymbolNone;
        // Colours come from the program's random source, so they change from run to run.
        style.Fill.Color = RandomColour(random);
        style.Line.Color = RandomColour(random);
        style.Line.Pattern = chart::kLineSolid;
        g.SeriesLabels.push_back(QString::fromUtf8(kKinds[kind]));
        g.Data.SetNumPoints(i, static_cast<int>(kSources.size()));
        for (int j = 1; j <= static_cast<int>(kSources.size()); ++j)
            g.Data.SetY(i, j, report.GagePercents[kind][static_cast<std::size_t>(j - 1)]);
    }
    g.PointLabels.clear();
    for (int j = 1; j <= static_cast<int>(kSources.size()); ++j) {
        // Only series 1 gets X positions 1 to 4; the point labels name the sources along the x
        // axis.
        g.Data.SetX(1, j, j);
        g.PointLabels.push_back(QString::fromUtf8(kSources[static_cast<std::size_t>(j - 1)]));
    }
    // Three colours of bars say nothing without their names.
    c.Legend.IsShowing = true;
    c.Legend.Font.Name = QStringLiteral("Arial");
    c.Legend.Font.Size = kLegendFontSize;
    c.Legend.Border.Width = kLegendBorderWidth;
    c.Legend.Border.Type = kLegendBorderType;
    for (int axis : {1, 2}) {
        c.Axes(axis).MajorGrid.IsShowing = false;
        c.Axes(axis).MajorGrid.Spacing.IsDefault = false;
    }
    // The y axis is fixed at 0 to 100 rather than scaled to the data, so studies compare on one
    // scale.
    c.Axes(2).Max.Fix(kPercentMax);
    c.Axes(2).Min.Fix(0);
    c.Axes(2).Title.Text = QStringLiteral("백분율(%)");
}

}  // namespace

void GageRRAnalysis(TarvoMainMDI& main) {
    DOEDoc* doc = activeDesignSheet(main);
    if (!doc) return;
    grid::Sheet& sheet = doc->sheet();
    GageState& state = gageState(main);
    // Cleared first and set only once this sheet's design is accepted, so a refused sheet leaves
    // it at 0.
    state.GageReps = 0;
    DataChart* window = nullptr;
    try {
        // The last data row sits just above the button row; its replicate label is where a rebuilt
        // design takes r from.
        const int lastDataRow = sheet.MaxRows() - 1;
        const auto design = msa::gageSheetDesign(sheet.Tag(), {sheet.MaxCols(), sheet.MaxRows()},
                                                 sheet.text(grid::headerColumn(2), lastDataRow));
        if (!design) {
            showRefusal(main, *doc, msa::gageDataRefusal(), kGageCancelLine);
            return;
        }
        msa::GageDesignNumbers numbers = design->numbers;
        // A rebuilt design is written back as the Tag, so the next analysis reads the Tag instead
        // of rebuilding.
        if (design->tagRebuilt) sheet.setTag(msa::gageTag(numbers));
        state.GageReps = numbers.reps;

        msa::GageInput input;
        input.reps = numbers.reps;
        input.parts = numbers.parts;
        input.operators = numbers.operators;
        // Rows per column are reps * operators, the data rows above the button row.
        input.cellTexts = studyTexts(sheet, numbers.parts, numbers.reps * numbers.operators);
        const msa::GageReading reading = msa::readGageCells(input);
        if (reading.refusal) {
            showRefusal(main, *doc, *reading.refusal, kGageCancelLine);
            return;
        }
        // The tolerance belongs to the study: a sheet without one asks for
        // it and keeps the answer, never taking another study's.
        if (!numbers.tolerance) {
            numbers.tolerance = askGageTolerance(&main);
            if (!numbers.tolerance) {
                // Cancelling the question logs the cancel line and shows no refusal message.
                main.AppendSessionText(QString::fromUtf8(kGageCancelLine));
                return;
            }
            // The answer is stored in the sheet's Tag, so the next analysis of this sheet does not
            // ask again.
            sheet.setTag(msa::gageTag(numbers));
        }
        const msa::GageResult result = msa::analyseGage(reading, *numbers.tolerance);
        if (result.refusal) {
            showRefusal(main, *doc, *result.refusal, kGageCancelLine);
            return;
        }

        const QString caption = QString::fromUtf8(msa::kGageResultCaption);
        // The window is made only after every check has passed, so refusals leave no empty window
        // behind.
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        main.AppendSessionText(QString::fromUtf8(msa::kGageStartLine));
        grid::Sheet& table = window->dataSheet();
        writeReport(table, result.report.grid);
        for (const auto& cell : result.report.colours)
            table.setForeColor(cell.col, cell.row, gridColour(cell.colour));
        fillGageChart(window->DataChartView()->Chart(), result.report, caption,
                      main.state().Random);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(msa::kGageDoneLine));
    } catch (const std::exception&) {
        // window stays null until createDataChart returns, so an exception before that has no
        // window to abandon.
        if (window) abandonForSheet(main, window, *doc);
        showRefusal(main, *doc, doe::cannotAnalyseRefusal(), nullptr);
    }
}

}  // namespace tarvo
