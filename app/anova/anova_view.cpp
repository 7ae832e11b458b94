/*
 * Builds the result windows of the one-way and two-way analyses of variance. Each run reads the
 * chosen columns of the active worksheet through readColumn and the program selection, then
 * computes with freshly bound library functions. It stops with a message on a binding failure or a
 * refusal. Otherwise it creates a DataChart window, copies the ReportTable into its grid, applies
 * the shared table look, fills the level-mean chart and shows the window. An exception after the
 * window exists abandons that window. ShowSelection2 opens the three-list dialog whose OK starts
 * the two-way run.
 */
#include "app/anova/anova_view.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "app/analysis_common/sheet_columns.h"
#include "app/anova/oneway_anova.h"
#include "app/anova/selection2.h"
#include "app/anova/twoway_anova.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/random_colour.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using namespace anova;
using numtext::roundHalfEven;

constexpr float kFontSize = 11;
constexpr double kAxisFontSize = 9;
constexpr double kLegendFontSize = 10;
constexpr int kLegendBorderType = 4;
constexpr int kLegendBorderWidth = 7;
constexpr double kOnewayRowHeight = 14;
constexpr double kTwowayRowHeight = 15;
// The number of decimals to which means and limits are rounded before they go into the chart.
constexpr int kShown = 10;
// Column widths: the numbers at ten decimals and the verdicts in column 3 fit whole (the grid
// does not run a long text on into the empty cells beside it).
const std::vector<double> kOnewayWidths{16, 16, 34, 16, 16, 20};
const std::vector<double> kTwowayWidths{16, 16, 38, 16, 16, 20};

// A warning gets the warning icon and anything else gets no icon, both under the shared check
// title.
void message(const std::string& text, bool warning) {
    ui::messageBox(QString::fromStdString(text), QString::fromUtf8(kCheckTitle),
                   warning ? ui::Icon::Warning : ui::Icon::None, ui::Buttons::Ok);
}

QString toolCaption(TarvoMainMDI& main, const char* tool, const char* fallback) {
    const QString c =
        chartKindCaption(main, QStringLiteral("mnuDOEAnalysis"), QString::fromUtf8(tool));
    // When the menu gives an empty caption, the built-in caption is used instead.
    return c.isEmpty() ? QString::fromUtf8(fallback) : c;
}

void writeTexts(grid::Sheet& s, const ReportTable& t) {
    // The sheet is sized to the table first. Empty texts are skipped, so those cells are never
    // written.
    s.setMaxCols(t.columns());
    s.setMaxRows(t.rowCount());
    for (int row = 1; row <= t.rowCount(); ++row)
        for (int col = 1; col <= t.columns(); ++col) {
            const std::string& text = t.text(row, col);
            if (!text.empty()) s.setText(col, row, text);
        }
}

// The look the analysis-of-variance tables share: labels centred, numbers right-aligned, the
// title left and the headings centred, no grid headers, white.
void tableLook(grid::Sheet& s, const std::vector<double>& widths) {
    // Order matters here: the column-wide right alignment is set first, and the title cell and the
    // heading row are set after it, overriding it for row 1 column 1 and for row 2. Fonts and
    // alignment cover columns 1 to 6 only, while the widths follow the list given.
    s.setTypeHAlign(1, grid::kAll, grid::kAlignCenter);
    for (int c = 1; c <= 6; ++c) s.setFontSize(c, grid::kAll, kFontSize);
    for (int c = 2; c <= 6; ++c) s.setTypeHAlign(c, grid::kAll, grid::kAlignRight);
    s.setTypeHAlign(1, 1, grid::kAlignLeft);
    for (int c = 2; c <= 6; ++c) s.setTypeHAlign(c, 2, grid::kAlignCenter);
    s.setBackColor(grid::kAll, grid::kAll, grid::kWhite);
    for (std::size_t c = 0; c < widths.size(); ++c)
        s.setColWidth(static_cast<int>(c) + 1, widths[c]);
    s.setColHidden(grid::kHeaderCol, true);
}

void heights(grid::Sheet& s, int rows, double height, const std::vector<int>& hidden) {
    for (int row = 1; row <= rows; ++row) s.setRowHeight(row, height);
    // Row 0 is zeroed, and the listed rows are zeroed after the loop so that the uniform height
    // does not undo them.
    s.setRowHeight(0, 0);
    for (int row : hidden) s.setRowHeight(row, 0);
}

// Rows 8 to 13 of the two-way tables: the levels right-aligned, the verdicts left.
void verdictLook(grid::Sheet& s, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        s.setTypeHAlign(2, row, grid::kAlignRight);
        s.setTypeHAlign(3, row, grid::kAlignLeft);
    }
}

// Axis 1 is x and axis 2 the first y axis, while axis 3 is hidden here. Two colours are drawn from
// the program's random source, so each chart advances it.
void meanChartLook(chart::Chart2D& c, ProgramRandom& random) {
    chart::Axis& x = c.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AnnotationMode = chart::kAnnotateValues;
    x.NumberStep.Fix(1);
    x.Title.Text = QStringLiteral("인자 수준");
    c.Axes(1).AxisShowing = true;
    c.Axes(2).AxisShowing = true;
    c.Axes(3).AxisShowing = false;
    c.Axes(2).TitleRotation = chart::kRotate90;
    for (int a : {1, 2}) {
        c.Axes(a).MajorGrid.Spacing.IsDefault = false;
        c.Axes(a).MajorGrid.IsShowing = false;
    }
    c.Border.Width = 0;
    c.Legend.IsShowing = true;
    c.Legend.Font.Name = QStringLiteral("굴림");
    c.Legend.Font.Size = kLegendFontSize;
    c.Legend.Border.Type = kLegendBorderType;
    c.Legend.Border.Width = kLegendBorderWidth;
    c.Legend.Text = QStringLiteral("항목 구분");
    chart::ChartStyle& means = c.ChartGroups(1).Styles(1);
    means.SymBol.Shape = chart::kSymbolFillCircle;
    means.Fill.Color = RandomColour(random);
    means.Line.Color = RandomColour(random);
    means.Line.Pattern = chart::kLineSolid;
}

void fillOnewayChart(chart::Chart2D& c, const OnewayResult& r, ProgramRandom& random) {
    const int a = static_cast<int>(r.levels.size());
    chart::ChartGroup& means = c.ChartGroups(1);
    chart::ChartGroup& bars = c.ChartGroups(2);
    means.ChartType = chart::kChartTypePlot;
    bars.ChartType = chart::kChartTypeHiLoOpenClose;
    // One series of means and four bar series, every point count equal to the level count a.
    means.Data.SetNumSeries(1);
    bars.Data.SetNumSeries(4);
    means.Data.SetNumPointsAll(a);
    bars.Data.SetNumPointsAll(a);
    means.SeriesLabels = QStringList{QStringLiteral("A 인자")};
    bars.SeriesLabels = QStringList{QStringLiteral("95% 신뢰구간")};
    meanChartLook(c, random);
    c.Axes(1).TickStep.Fix(1);
    c.Axes(2).Title.Text = QStringLiteral("각 수준의 평균 95% 신뢰구간");
    for (int i = 1; i <= a; ++i) {
        const OnewayLevel& l = r.levels[static_cast<std::size_t>(i - 1)];
        // The chart shows the values the table shows.
        const double lower = roundHalfEven(l.lower, kShown);
        const double upper = roundHalfEven(l.upper, kShown);
        means.Data.SetX(1, i, i);
        means.Data.SetY(1, i, roundHalfEven(l.mean, kShown));
        bars.Data.SetX(1, i, i);
        // At each level's x position i, series 1 and 4 take the lower limit and series 2 and 3
        // take the upper limit.
        for (int s : {1, 4}) bars.Data.SetY(s, i, lower);
        for (int s : {2, 3}) bars.Data.SetY(s, i, upper);
    }
    // Both y axes share one range, widened from the chart's own choice so that no mean or
    // interval end is cut off; the x axis leaves room beside the first and last level.
    for (int axis : {2, 3}) {
        c.Axes(axis).Min.IsDefault = true;
        c.Axes(axis).Max.IsDefault = true;
    }
    const AxisRange range = fitMeanAxis({c.AxisMax(2), c.AxisMax(3), c.AxisMin(2), c.AxisMin(3),
                                         c.AxisDataMax(2), c.AxisDataMin(2), c.AxisDataMin(3)});
    for (int axis : {2, 3}) {
        c.Axes(axis).Min.Fix(range.min);
        c.Axes(axis).Max.Fix(range.max);
    }
    // Example: with 3 levels the x axis runs from 0.95 to 3.05.
    c.Axes(1).Min.Fix(0.95);
    c.Axes(1).Max.Fix(a + 0.05);
}

void fillTwowayChart(chart::Chart2D& c, const TwowayResult& r, ProgramRandom& random) {
    const int a = static_cast<int>(r.a), b = static_cast<int>(r.b);
    // Example: 3 levels of A and 5 of B give 5 x positions, and series 1 gets y values at
    // positions 1 to 3 only.
    const int points = std::max(a, b);
    chart::ChartGroup& means = c.ChartGroups(1);
    chart::ChartGroup& bars = c.ChartGroups(2);
    means.ChartType = chart::kChartTypePlot;
    bars.ChartType = chart::kChartTypeHiLoOpenClose;
    means.Data.SetNumSeries(2);
    bars.Data.SetNumSeries(8);
    means.SeriesLabels = QStringList{QStringLiteral("A 인자"), QStringLiteral("B 인자")};
    means.Data.SetNumPointsAll(points);
    // Only the first bar series is sized and given x positions, and no bar y values are set here.
    bars.Data.SetNumPoints(1, points);
    meanChartLook(c, random);
    c.Header.Text = QStringLiteral("주 효과");
    for (int k = 1; k <= points; ++k) {
        means.Data.SetX(1, k, k);
        bars.Data.SetX(1, k, k);
    }
    // The shorter factor's series ends at its last level: the points beyond stay holes.
    for (int i = 1; i <= a; ++i)
        means.Data.SetY(1, i, roundHalfEven(r.meanA[static_cast<std::size_t>(i - 1)], kShown));
    for (int j = 1; j <= b; ++j)
        means.Data.SetY(2, j, roundHalfEven(r.meanB[static_cast<std::size_t>(j - 1)], kShown));
}

// The column number is stored as a double and truncated to int here.
std::vector<CellValue> column(TarvoDoc& doc, TarvoMainMDI& main, double col) {
    return readColumn(doc.sheet(), static_cast<int>(col), main.selection());
}

// The two-way computation of the chosen columns; the design it found is kept program-wide.
std::optional<TwowayResult> computeTwoway(TarvoMainMDI& main, TarvoDoc& doc,
                                          const StatFunctions& bound) {
    ClassModule& state = main.state();
    TwowayResult r =
        analyseTwoway(column(doc, main, state.SelectedCol1), column(doc, main, state.SelectedCol2),
                      column(doc, main, state.SelectedCol3), bound);
    // A binding failure is checked before any part of the result is used, and it takes precedence
    // over a refusal.
    if (bound.bindingFailed()) {
        libbind::reportBindingFailure();
        return std::nullopt;
    }
    // The design is stored before the refusal check, so a refused analysis still leaves its levels
    // and replication count in the program state.
    if (r.design) {
        state.TwoWayLevelsA = (*r.design)[0];
        state.TwoWayLevelsB = (*r.design)[1];
        state.TwoWayReps = (*r.design)[2];
    }
    if (r.refusal) {
        message(r.refusal->message, r.refusal->warning);
        return std::nullopt;
    }
    return r;
}

constexpr const char* kUnforeseen = "선택한 자료로는 분석을 수행할 수 없습니다";

}  // namespace

void OnewayANOVA(TarvoMainMDI& main, bool fromDialog) {
    // Without a confirmed dialog only the warning is shown, and without an active worksheet
    // nothing is shown.
    if (!fromDialog) return message(kNotConfirmed, true);
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    DataChart* window = nullptr;
    try {
        const StatFunctions bound = bindStatFunctions();
        const OnewayResult r = analyseOneway(column(*doc, main, main.state().SelectedCol1),
                                             column(*doc, main, main.state().SelectedCol2), bound);
        if (bound.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(kOnewayCancelLine));
            return;
        }
        // Every refusal shows its message, but only a warning refusal logs the cancel line.
        if (r.refusal) {
            message(r.refusal->message, r.refusal->warning);
            if (r.refusal->warning) main.AppendSessionText(QString::fromUtf8(kOnewayCancelLine));
            return;
        }
        window = createDataChart(main, WindowKind::ChartAndTable,
                                 toolCaption(main, "mnuOneway", kOnewayCaption));
        grid::Sheet& s = window->dataSheet();
        writeTexts(s, r.table);
        tableLook(s, kOnewayWidths);
        for (int row : {6, 7}) s.setTypeHAlign(3, row, grid::kAlignLeft);
        const int a = static_cast<int>(r.levels.size());
        s.setTypeHAlign(1, 8, grid::kAlignLeft);
        for (int c = 2; c <= 6; ++c) s.setTypeHAlign(c, 9, grid::kAlignCenter);
        // The rows after the level rows move with the level count. Example: 4 levels put the
        // left-aligned title at row 15 and the centred headings at row 16.
        s.setTypeHAlign(1, a + 11, grid::kAlignLeft);
        for (int c = 1; c <= 4; ++c) s.setTypeHAlign(c, a + 12, grid::kAlignCenter);
        // The result's hiddenRow is zeroed together with row 0.
        heights(s, r.table.rowCount(), kOnewayRowHeight, {r.hiddenRow});
        fillOnewayChart(window->DataChartView()->Chart(), r, main.state().Random);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kOnewayDoneLine));
    } catch (const std::exception&) {
        // An exception before createDataChart leaves window null, so there is nothing to abandon.
        // The cancel line is logged either way.
        if (window) abandonResultWindow(main, window);
        message(kUnforeseen, true);
        main.AppendSessionText(QString::fromUtf8(kOnewayCancelLine));
    }
}

namespace {

// The two reports of the two-way analysis: the full one (intervals, main-effect chart, start
// line, opens on its table) and the table-only one.
void runTwoway(TarvoMainMDI& main, bool confirmed, bool full) {
    if (!confirmed) return message(kNotConfirmed, true);
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    DataChart* window = nullptr;
    try {
        const std::optional<TwowayResult> r = computeTwoway(main, *doc, bindStatFunctions());
        if (!r) return;
        // The start line is written only after computeTwoway has succeeded, and only for the full
        // report.
        if (full) main.AppendSessionText(QString::fromUtf8(kTwowayStartLine));
        // The table-only window is saved with a document like the other table results.
        window = createDataChart(main, full ? WindowKind::ChartAndTable : WindowKind::TableOnly,
                                 toolCaption(main, "mnuTwoway", kTwowayCaption));
        std::vector<int> hidden;
        // twowayReport fills hidden with the rows to zero. The table-only report leaves hidden
        // empty, so only row 0 is zeroed.
        const ReportTable t = full ? twowayReport(*r, hidden) : twowayTableReport(*r);
        grid::Sheet& s = window->dataSheet();
        writeTexts(s, t);
        tableLook(s, kTwowayWidths);
        verdictLook(s, 8, 13);
        heights(s, t.rowCount(), kTwowayRowHeight, hidden);
        if (full) {
            const int a = static_cast<int>(r->a), b = static_cast<int>(r->b);
            // Example: 3 levels of A and 2 of B put the left-aligned titles at rows 14, 20 and 24.
            for (int row : {14, a + 17, a + b + 19}) s.setTypeHAlign(1, row, grid::kAlignLeft);
            fillTwowayChart(window->DataChartView()->Chart(), *r, main.state().Random);
        }
        showResultWindow(main, *window);
        // The full report opens on its table as well.
        window->DataChartTab()->setCurrTab(1);
        main.AppendSessionText(QString::fromUtf8(full ? kTwowayDoneLine : kTwowayInfoDoneLine));
    } catch (const std::exception&) {
        // Unlike the one-way run, a failure here logs no cancel line.
        if (window) abandonResultWindow(main, window);
        message(kUnforeseen, true);
    }
}

}  // namespace

void TwowayANOVA(TarvoMainMDI& main, bool fromDialog) { runTwoway(main, fromDialog, true); }

void TwowayANOVAInfoSave(TarvoMainMDI& main, bool selectionBool) {
    // The table-only report has no chart and no start line, and it logs the info done line.
    runTwoway(main, selectionBool, false);
}

void ShowSelection2(TarvoMainMDI& main) {
    const NormalisedSelection& sel = main.selection();
    QStringList entries;
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    // Only columns that hold data can be chosen: a block reaching past them offers fewer.
    const int last = std::min(sel.colMax(), doc->sheet().DataColCnt());
    for (int c = sel.colMin(); c <= last; ++c) entries << QString::number(c);
    // With fewer than three columns the user gets a warning and no dialog opens.
    if (entries.size() < 3) return message(kThreeColumnsText.toStdString(), true);
    // The dialog lives on the stack for its modal run, and its OK callback starts TwowayANOVA with
    // the flag it reports.
    Selection2 dialog(
        main.state(), [&main](bool flag) { TwowayANOVA(main, flag); }, &main);
    dialog.setColumns(entries);
    ui::execModal(dialog);
}

}  // namespace tarvo
