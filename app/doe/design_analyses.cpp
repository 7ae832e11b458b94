/*
 * Runs the analyses of the one-factor and two-factor design sheets. Each analysis reads the active
 * sheet's data cells column by column and gets the replicate and level counts from the sheet's tag
 * and size. It hands these, with bound statistics functions, to the compute routine, then writes
 * the returned report and a chart into a chart-and-table result window. The one-factor path
 * creates its window before reading anything and abandons it on every refusal, while the
 * two-factor path creates its window only once a result without refusal exists. Both record the
 * counts in the shared DesignState and append cancel or done lines to the session text.
 */
#include "app/doe/design_analyses.h"

#include <exception>

#include "app/design_sheet/axis_fitting.h"
#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/design_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/oneway_design.h"
#include "app/doe/twoway_design.h"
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

using doe::kDataTitle;

// Column count given to the result window's table before the report is written into it.
constexpr int kReportColumns = 6;
// Tab made current after the two-way result window is shown, so the table rather than the chart is
// in front.
constexpr int kTablePage = 1;
constexpr double kAxisFontSize = 9;
constexpr double kLegendFontSize = 10;
constexpr int kLegendBorderWidth = 7;
constexpr int kOneWayLegendBorder = 4;
constexpr int kTwoWayLegendBorder = 2;
// The x axis runs from just before the first level to just after the last.
constexpr double kXMargin = 0.05;
// The main-effect chart leaves half a level on either side.
constexpr double kLevelMargin = 0.5;
// Series of the interval group: lower, upper, upper, lower.
constexpr int kIntervalSeries = 4;
constexpr int kTwoWayIntervalSeries = 8;

// The caption comes from the menu entry for the tool under the DOE analysis menu; when that lookup
// gives an empty text, the built-in fallback is used.
QString toolCaption(TarvoMainMDI& main, const char* tool, const char* fallback) {
    const QString caption =
        chartKindCaption(main, QStringLiteral("mnuDOEAnalysis"), QString::fromLatin1(tool));
    return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
}

// The data cells of a design sheet, column by column, top to bottom.
std::vector<std::string> columnTexts(const grid::Sheet& s, int cols, int rows) {
    std::vector<std::string> texts;
    // The product is taken in size_t so that a large sheet cannot overflow int before the reserve.
    texts.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    // Cell (c, r) lands at index (c-1)*rows + (r-1): with 2 columns of 3 rows the order is (1,1),
    // (1,2), (1,3), (2,1), (2,2), (2,3).
    for (int c = 1; c <= cols; ++c)
        for (int r = 1; r <= rows; ++r) texts.push_back(s.text(c, r));
    return texts;
}

// Look shared by the design charts: axes, legend, the style of the first series.
void styleChart(chart::Chart2D& c, ProgramRandom& random, const QString& xTitle, int legendBorder,
                const QString& legendTitle) {
    // Axis 1 is the x axis; fixing number and tick steps at 1 gives every integer level exactly
    // one tick and label.
    chart::Axis& x = c.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    x.AnnotationMode = chart::kAnnotateValues;
    x.NumberStep.Fix(1);
    x.TickStep.Fix(1);
    x.Title.Text = xTitle;
    c.Axes(2).AxisShowing = true;
    c.Axes(3).AxisShowing = false;
    c.Border.Width = 0;
    // Only the first series of the first group is styled here; two colour draws consume the shared
    // generator, and the symbol takes the fill colour.
    chart::ChartStyle& style = c.ChartGroups(1).Styles(1);
    style.SymBol.Shape = chart::kSymbolFillCircle;
    style.Fill.Color = RandomColour(random);
    style.Line.Color = RandomColour(random);
    style.Line.Pattern = chart::kLineSolid;
    style.SymBol.Color = style.Fill.Color;
    c.Legend.IsShowing = true;
    c.Legend.Text = legendTitle;
    c.Legend.Font.Name = QStringLiteral("굴림");
    c.Legend.Font.Size = kLegendFontSize;
    c.Legend.Border.Width = kLegendBorderWidth;
    // The caller picks the border type: 4 for the one-way chart, 2 for the two-way chart.
    c.Legend.Border.Type = legendBorder;
}

doe::AxisRange axisRange(const chart::Chart2D& c, int axis) {
    doe::AxisRange r;
    r.min = c.AxisMin(axis);
    r.max = c.AxisMax(axis);
    // Without data on the axis, dataMin and dataMax keep whatever AxisRange starts them with.
    if (c.AxisHasData(axis)) {
        r.dataMin = c.AxisDataMin(axis);
        r.dataMax = c.AxisDataMax(axis);
    }
    return r;
}

void fillOneWayChart(chart::Chart2D& c, const doe::OneWayDesignResult& r, ProgramRandom& random) {
    const int k = r.levels;
    chart::ChartGroup& means = c.ChartGroups(1);
    chart::ChartGroup& intervals = c.ChartGroups(2);
    means.ChartType = chart::kChartTypePlot;
    intervals.ChartType = chart::kChartTypeHiLoOpenClose;
    means.Data.SetNumSeries(1);
    intervals.Data.SetNumSeries(kIntervalSeries);
    means.Data.SetNumPoints(1, k);
    intervals.Data.SetNumPointsAll(k);
    styleChart(c, random, QStringLiteral("인자 수준"), kOneWayLegendBorder,
               QStringLiteral("항목 구분"));
    c.Axes(2).Title.Text = QStringLiteral("각 수준의 평균 95% 신뢰구간");
    means.SeriesLabels = {QStringLiteral("A 인자")};
    intervals.SeriesLabels = {QStringLiteral("95% 신뢰구간")};
    // Level i is drawn at x = i and reads element i-1, so means, lower and upper need at least
    // r.levels entries each.
    for (int i = 1; i <= k; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        means.Data.SetX(1, i, i);
        means.Data.SetY(1, i, r.means[at]);
        intervals.Data.SetX(1, i, i);
        intervals.Data.SetY(1, i, r.lower[at]);
        intervals.Data.SetY(4, i, r.lower[at]);
        intervals.Data.SetY(2, i, r.upper[at]);
        intervals.Data.SetY(3, i, r.upper[at]);
    }
    // One scale for the means and their intervals, a little room at the
    // extremes, the levels from just before the first to just after the last.
    for (int axis : {2, 3}) {
        // The limits go back to default before axisRange reads them, so the fit starts from the
        // chart's limits for the data just set and not from limits fixed earlier.
        c.Axes(axis).Min.IsDefault = true;
        c.Axes(axis).Max.IsDefault = true;
    }
    // Axes 2 and 3 are fitted together and both get the same limits, keeping means and intervals
    // on one scale.
    const doe::FittedY y = doe::fitOneWayAxes(axisRange(c, 2), axisRange(c, 3));
    for (int axis : {2, 3}) {
        c.Axes(axis).Min.Fix(y.min);
        c.Axes(axis).Max.Fix(y.max);
    }
    // With 3 levels the x axis runs from 0.95 to 3.05.
    c.Axes(1).Min.Fix(1 - kXMargin);
    c.Axes(1).Max.Fix(k + kXMargin);
}

void fillTwoWayChart(chart::Chart2D& c, const doe::TwoWayDesignResult& r, ProgramRandom& random) {
    // With 3 A levels and 5 B levels there are 5 points; the A series gets values only at x =
    // 1..3.
    const int points = std::max(r.a, r.b);
    chart::ChartGroup& effects = c.ChartGroups(1);
    chart::ChartGroup& intervals = c.ChartGroups(2);
    effects.ChartType = chart::kChartTypePlot;
    effects.Data.SetNumSeries(2);
    intervals.ChartType = chart::kChartTypeHiLoOpenClose;
    intervals.Data.SetNumSeries(kTwoWayIntervalSeries);
    effects.SeriesLabels = {QStringLiteral("A 인자"), QStringLiteral("B 인자")};
    styleChart(c, random, QStringLiteral("인자 수준"), kTwoWayLegendBorder,
               QStringLiteral("인자 구분"));
    c.Header.Text = QStringLiteral("주 효과");
    effects.Data.SetNumPointsAll(points);
    intervals.Data.SetNumPoints(1, points);
    // Points beyond the shorter factor's levels stay holes, not zeros.
    for (int p = 1; p <= points; ++p) {
        effects.Data.SetX(1, p, p);
        intervals.Data.SetX(1, p, p);
        if (p <= r.a) effects.Data.SetY(1, p, r.meansA[static_cast<std::size_t>(p - 1)]);
        if (p <= r.b) effects.Data.SetY(2, p, r.meansB[static_cast<std::size_t>(p - 1)]);
    }
    // The levels stand clear of the plot's edges, and no mean lies on a limit.
    c.Axes(1).Min.Fix(1 - kLevelMargin);
    // With 5 points the x axis runs from 0.5 to 5.5, half a level beyond each end.
    c.Axes(1).Max.Fix(points + kLevelMargin);
    // Only axis 2 is fitted here, from its own range.
    const doe::FittedY y = doe::nudgeAxisLimits(axisRange(c, 2));
    c.Axes(2).Min.Fix(y.min);
    c.Axes(2).Max.Fix(y.max);
}

}  // namespace

void DOEOnewayANOVA(TarvoMainMDI& main) {
    DOEDoc* doc = activeDesignSheet(main);
    // Without an active design sheet nothing is created and nothing is logged.
    if (!doc) return;
    grid::Sheet& sheet = doc->sheet();
    DataChart* window = nullptr;
    try {
        // The result window exists, hidden, before the first cell is read.
        window = createDataChart(main, WindowKind::ChartAndTable,
                                 toolCaption(main, "mnuOneway", "일원분산분석"));
        // The window is only sized and stays hidden until showResultWindow; every early return
        // below must abandon it.
        window->dataSheet().setMaxCols(kReportColumns);
        // An empty result means the sheet's tag and size give no usable counts; the refusal
        // carries the cancel line.
        const auto counts = doe::oneFactorCounts(sheet.Tag(), {sheet.MaxCols(), sheet.MaxRows()});
        if (!counts) {
            showRefusal(main, *doc, doe::invalidCellRefusal(), doe::kOneWayCancelLine);
            abandonForSheet(main, window, *doc);
            return;
        }
        // When the counts had to be rebuilt, the tag is rewritten from them, so the sheet's tag
        // agrees with what was analysed.
        if (counts->tagRebuilt) sheet.setTag(doe::designTag({counts->reps, counts->levels}));
        DesignState& state = designState(main);
        state.DOEReps = counts->reps;
        state.DOELevelsA = counts->levels;

        doe::OneWayDesignInput input;
        input.levels = counts->levels;
        input.reps = counts->reps;
        // Levels are columns and replicates rows: 3 levels of 4 replicates give 12 texts, the
        // second level's at indices 4 to 7.
        input.cellTexts = columnTexts(sheet, counts->levels, counts->reps);
        const StatFunctions lib = bindStatFunctions();
        const doe::OneWayDesignResult result = doe::computeOneWayDesign(input, lib);
        // A binding failure is checked before the result's refusal and reported through the
        // library; the cancel line goes to the session text directly.
        if (lib.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(doe::kOneWayCancelLine));
            abandonForSheet(main, window, *doc);
            return;
        }
        if (result.refusal) {
            showRefusal(main, *doc, *result.refusal, doe::kOneWayCancelLine);
            abandonForSheet(main, window, *doc);
            return;
        }
        // The report and chart are filled before the window is shown, and the done line follows
        // only after showing.
        writeReport(window->dataSheet(), result.report);
        fillOneWayChart(window->DataChartView()->Chart(), result, main.state().Random);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(doe::kOneWayDoneLine));
    } catch (const std::exception&) {
        if (window) abandonForSheet(main, window, *doc);
        showRefusal(main, *doc, doe::cannotAnalyseRefusal(), nullptr);
    }
}

void DOETwowayANOVA(TarvoMainMDI& main) {
    DOEDoc* doc = activeDesignSheet(main);
    if (!doc) return;
    grid::Sheet& sheet = doc->sheet();
    DesignState& state = designState(main);
    // The replicate count is cleared first, so each refusal before the counts are read leaves it
    // at 0.
    state.DOEReps = 0;
    DataChart* window = nullptr;
    try {
        // The last sheet row is passed to twoFactorCounts through the text of header column 2 on
        // it.
        const int lastDataRow = sheet.MaxRows() - 1;
        const auto counts = doe::twoFactorCounts(sheet.Tag(), {sheet.MaxCols(), sheet.MaxRows()},
                                                 sheet.text(grid::headerColumn(2), lastDataRow));
        if (!counts) {
            // No window exists yet, so this refusal and the ones below have nothing to abandon.
            showRefusal(main, *doc, doe::invalidCellRefusal(), doe::kTwoWayCancelLine);
            return;
        }
        if (counts->tagRebuilt)
            sheet.setTag(doe::designTag({counts->reps, counts->levelsA, counts->levelsB}));
        state.DOEReps = counts->reps;

        doe::TwoWayDesignInput input;
        input.levelsA = counts->levelsA;
        input.levelsB = counts->levelsB;
        input.reps = counts->reps;
        // A levels are columns and B levels times replicates are rows: 2 A levels, 3 B levels and
        // 2 replicates give 2 columns of 6 rows, 12 texts.
        input.cellTexts = columnTexts(sheet, counts->levelsA, counts->levelsB * counts->reps);
        const StatFunctions lib = bindStatFunctions();
        const doe::TwoWayDesignResult result = doe::computeTwoWayDesign(input, lib);
        if (lib.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(doe::kTwoWayCancelLine));
            return;
        }
        // The interval refusal comes after the analysis has started.
        if (result.refusal && result.refusal->message == doe::kVarianceRefusalMessage)
            main.AppendSessionText(QString::fromUtf8(doe::kTwoWayStartLine));
        // Every refusal, including the interval one logged just above, ends the analysis here with
        // the cancel line.
        if (result.refusal) {
            showRefusal(main, *doc, *result.refusal, doe::kTwoWayCancelLine);
            return;
        }
        // The window is made only after a result without refusal, so only an exception from here
        // on leaves one to abandon.
        window = createDataChart(main, WindowKind::ChartAndTable,
                                 toolCaption(main, "mnuTwoway", "이원분산분석"));
        main.AppendSessionText(QString::fromUtf8(doe::kTwoWayStartLine));
        writeReport(window->dataSheet(), result.report);
        fillTwoWayChart(window->DataChartView()->Chart(), result, main.state().Random);
        showResultWindow(main, *window);
        window->DataChartTab()->setCurrTab(kTablePage);
        main.AppendSessionText(QString::fromUtf8(doe::kTwoWayDoneLine));
    } catch (const std::exception&) {
        // Here window is non-null only when the exception came after createDataChart.
        if (window) abandonForSheet(main, window, *doc);
        showRefusal(main, *doc, doe::cannotAnalyseRefusal(), nullptr);
    }
}

}  // namespace tarvo
