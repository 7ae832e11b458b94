/*
 * Runs the factorial analysis on the active design sheet and shows the result in a chart-and-table
 * window. DOEFactorialANOVA gets the sheet's counts and passes the raw texts gathered by readSheet
 * to computeFactorial. It then either shows a refusal and discards the window, or writes the
 * report and draws the main-effect plot through fillMainEffectPlot. bindFactorialCommands
 * registers this command among the design analyses.
 */
#include "app/factorial/factorial_view.h"

#include <exception>

#include "app/design_sheet/axis_fitting.h"
#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/design_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/factorial/factorial_compute.h"
#include "app/libbind/libbind_ui.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/random_colour.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

// Matches the eight columns of the report grid built by computeFactorial.
constexpr int kReportColumns = 8;
constexpr int kTablePage = 1;
constexpr double kAxisFontSize = 9;
constexpr double kLegendFontSize = 10;
constexpr int kLegendBorderWidth = 7;
constexpr int kLegendBorderType = 4;
constexpr double kLevelMargin = 0.5;

// Reads rows 1 to 2^k: data texts from columns 1 to reps and each factor's sign from
// grid::headerColumn(f). The texts are passed unparsed, so computeFactorial decides what to
// refuse.
factorial::FactorialInput readSheet(const grid::Sheet& s, int reps, int factors) {
    factorial::FactorialInput in;
    in.factors = factors;
    in.reps = reps;
    const int runs = 1 << factors;
    for (int row = 1; row <= runs; ++row) {
        factorial::FactorialInput::Run run;
        for (int c = 1; c <= reps; ++c) run.dataTexts.push_back(s.text(c, row));
        for (int f = 1; f <= factors; ++f)
            run.signTexts.push_back(s.text(grid::headerColumn(f), row));
        in.runs.push_back(std::move(run));
    }
    return in;
}

void fillMainEffectPlot(chart::Chart2D& c, const factorial::FactorialResult& r,
                        ProgramRandom& random) {
    const std::vector<std::string> names = factorial::EffectNames(r.factors);
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    chart::Axis& x = c.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    x.NumberStep.Fix(1);
    c.Axes(2).AxisShowing = true;
    c.Axes(3).AxisShowing = false;
    c.Border.Width = 0;
    // One series per factor, each with a low and a high point.
    g.Data.SetNumSeries(r.factors);
    x.AnnotationMode = chart::kAnnotatePointLabels;
    c.Legend.IsShowing = true;
    c.Legend.Font.Name = QStringLiteral("굴림");
    c.Legend.Font.Size = kLegendFontSize;
    c.Legend.Border.Width = kLegendBorderWidth;
    c.Legend.Border.Type = kLegendBorderType;
    c.Legend.Text = QStringLiteral("인자 구분");
    g.PointLabels = {QString::fromUtf8(doe::kLowSign), QString::fromUtf8(doe::kHighSign)};
    g.SeriesLabels.clear();
    for (int f = 1; f <= r.factors; ++f) {
        const auto at = static_cast<std::size_t>(f - 1);
        g.SeriesLabels.push_back(QString::fromStdString(names[at]));
        g.Data.SetNumPoints(f, 2);
        // A level without runs has no mean: a hole, not a zero.
        if (r.lowMeans[at]) g.Data.SetY(f, 1, *r.lowMeans[at]);
        if (r.highMeans[at]) g.Data.SetY(f, 2, *r.highMeans[at]);
    }
    // Level one sits at x = 1 and level two at x = 2.
    g.Data.SetX(1, 1, 1);
    g.Data.SetX(1, 2, 2);
    chart::ChartStyle& style = g.Styles(1);
    style.SymBol.Shape = chart::kSymbolFillCircle;
    // Two draws from the program's random source colour the first style; the symbol reuses the
    // fill colour.
    style.Fill.Color = RandomColour(random);
    style.Line.Color = RandomColour(random);
    style.SymBol.Color = style.Fill.Color;
    style.Line.Pattern = chart::kLineSolid;
    x.Title.Text = QStringLiteral("인자 수준");
    c.Header.Text = QStringLiteral("주 효과");
    c.Axes(2).TitleRotation = chart::kRotate90;
    // A limit that the chart put on the largest or smallest mean moves off it.
    doe::AxisRange y;
    y.min = c.AxisMin(2);
    y.max = c.AxisMax(2);
    // The chart's automatic y limits are read after the means are set, so they reflect this data.
    // Data extremes are passed only when the axis reports data, and only the limits that
    // nudgeAxisLimits changes are fixed.
    if (c.AxisHasData(2)) {
        y.dataMin = c.AxisDataMin(2);
        y.dataMax = c.AxisDataMax(2);
    }
    const doe::FittedY fitted = doe::nudgeAxisLimits(y);
    if (fitted.max != y.max) c.Axes(2).Max.Fix(fitted.max);
    if (fitted.min != y.min) c.Axes(2).Min.Fix(fitted.min);
    // The two levels stand clear of the plot's edges.
    x.Min.Fix(1 - kLevelMargin);
    x.Max.Fix(2 + kLevelMargin);
}

}  // namespace

void DOEFactorialANOVA(TarvoMainMDI& main) {
    // Without an active design sheet nothing happens, not even a session line.
    DOEDoc* doc = activeDesignSheet(main);
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    DataChart* window = nullptr;
    try {
        QString caption = chartKindCaption(main, QStringLiteral("mnuDOEAnalysis"),
                                           QStringLiteral("mnuFactorialAnalysis"));
        if (caption.isEmpty()) caption = QStringLiteral("요인설계분석");
        // The window exists before any check, so every early return below discards it through
        // abandonForSheet.
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        window->dataSheet().setMaxCols(kReportColumns);
        const auto counts = doe::factorialCounts(sheet.Tag(), {sheet.MaxCols(), sheet.MaxRows()});
        // Counts come from the sheet's tag and size. When they cannot be derived, the refusal
        // names no cell.
        if (!counts) {
            showRefusal(main, *doc, doe::invalidCellRefusal(), factorial::kFactorialCancelLine);
            abandonForSheet(main, window, *doc);
            return;
        }
        DesignState& state = designState(main);
        // The design state keeps these counts even if the computation below is refused.
        state.DOEReps = counts->reps;
        state.DOEFactorCount = counts->factors;

        const StatFunctions lib = bindStatFunctions();
        const factorial::FactorialResult result =
            factorial::computeFactorial(readSheet(sheet, counts->reps, counts->factors), lib);
        if (result.refusal) {
            showRefusal(main, *doc, *result.refusal, factorial::kFactorialCancelLine);
            abandonForSheet(main, window, *doc);
            return;
        }
        // A failed statistics binding cancels the run after computing, with its own failure report
        // instead of a refusal.
        if (lib.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(factorial::kFactorialCancelLine));
            abandonForSheet(main, window, *doc);
            return;
        }
        // The start line is written only after every check has passed, so a cancelled run never
        // logs it.
        main.AppendSessionText(QString::fromUtf8(factorial::kFactorialStartLine));
        writeReport(window->dataSheet(), result.report);
        fillMainEffectPlot(window->DataChartView()->Chart(), result, main.state().Random);
        showResultWindow(main, *window);
        // The window is switched to page kTablePage after it is shown.
        window->DataChartTab()->setCurrTab(kTablePage);
        main.AppendSessionText(QString::fromUtf8(factorial::kFactorialDoneLine));
    } catch (const std::exception&) {
        if (window) abandonForSheet(main, window, *doc);
        showRefusal(main, *doc, doe::cannotAnalyseRefusal(), nullptr);
    }
}

void bindFactorialCommands(TarvoMainMDI& main) {
    // The lambda holds main by reference, so main must outlive the registered command.
    registerDesignAnalysis(main, QString::fromUtf8(doe::kFactorialCaption),
                           [&main] { DOEFactorialANOVA(main); });
}

}  // namespace tarvo
