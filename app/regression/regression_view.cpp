/*
 * Runs the simple regression chosen in the two-list dialog and shows three windows in a fixed
 * order. First comes the fit table with its analysis of variance beside a residual-versus-fitted
 * chart, then the residuals' normal probability plot, then the scatter plot with the fitted line.
 * fitRegression does the arithmetic; the helpers here only lay out tables and charts. The single
 * window pointer always names the newest window, so an exception abandons only that one while
 * windows already shown stay open.
 */
#include "app/regression/regression_view.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <exception>
#include <vector>

#include "app/analysis_common/sheet_columns.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/regression/probability_window.h"
#include "app/regression/simple_regression.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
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

using namespace regression;
using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr double kRowHeight = 15;
constexpr float kFontSize = 11;
// The widths the table is laid out with; the result window widens a column further where one of
// its texts would still be cut.
constexpr double kValueColumnWidth = 15;
constexpr double kVerdictColumnWidth = 34;
constexpr double kPColumnWidth = 15;
constexpr int kPColumn = 8;  // next to F0 once the working columns 6 and 7 are hidden
constexpr double kPointSize = 9;
constexpr double kAxisFontSize = 9;
constexpr double kTitleFontSize = 12;

void warn(const std::string& text) {
    ui::messageBox(QString::fromStdString(text), QString::fromUtf8(kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Rounds half to even, then applies the general format: 1/3 gives "0.3333333333" with r10 and
// "0.3333" with r4.
std::string r10(double v) { return formatGeneral(roundHalfEven(v, 10)); }
std::string r4(double v) { return formatGeneral(roundHalfEven(v, 4)); }

// Returns the caption configured for the menu item, or the fallback when that lookup is empty.
QString caption(TarvoMainMDI& main, const char* band, const char* tool, const char* fallback) {
    const QString c = chartKindCaption(main, QString::fromUtf8(band), QString::fromUtf8(tool));
    return c.isEmpty() ? QString::fromUtf8(fallback) : c;
}

// Row layout: titles in row 0 and the four data columns in rows 1..n, with row n+1 left blank. The
// ANOVA title is at n+2, headers at n+3, the model, error and total rows at n+4..n+6, and the two
// verdicts at n+7 and n+8. For n = 3 this gives 12 rows.
void writeFitTable(grid::Sheet& s, const RegressionFit& f) {
    const int n = static_cast<int>(f.n);
    s.setMaxCols(kPColumn);
    s.setMaxRows(n + 9);
    const char* titles[] = {"X", "Y", "Y의 예측값", "잔차"};
    for (int c = 1; c <= 4; ++c) s.setText(c, 0, titles[c - 1]);
    // The four columns go in as numbers rounded to 10 decimals: the sheet writes each one's
    // text (the same as r10's) only when it is shown, so a million pairs cost no formatting.
    std::vector<double> column(static_cast<std::size_t>(n));
    // One buffer is refilled for each column; value(k) picks the column's k-th number before
    // rounding.
    const auto putColumn = [&](int c, auto&& value) {
        for (std::size_t k = 0; k < column.size(); ++k) column[k] = roundHalfEven(value(k), 10);
        s.setNumbers(c, 1, column);
    };
    putColumn(1, [&f](std::size_t k) { return f.x[k]; });
    putColumn(2, [&f](std::size_t k) { return f.y[k]; });
    putColumn(3, [&f](std::size_t k) { return f.fitted(k); });
    putColumn(4, [&f](std::size_t k) { return f.residuals[k]; });
    for (int c = 1; c <= 6; ++c) s.setColWidth(c, kValueColumnWidth);
    // Column 2 is made wider than the others because the verdict sentences at rows n+7 and n+8 sit
    // in it.
    s.setColWidth(2, kVerdictColumnWidth);
    s.setColWidth(kPColumn, kPColumnWidth);
    for (int c : {1, 2}) s.setTypeHAlign(c, grid::kAll, grid::kAlignCenter);
    for (int c : {3, 4, 5, 6, kPColumn}) s.setTypeHAlign(c, grid::kAll, grid::kAlignRight);
    for (int c : {1, 2, 3, 4, 5, 6, kPColumn}) s.setFontSize(c, grid::kAll, kFontSize);

    const auto put = [&s](int col, int row, const std::string& text) {
        s.setText(col, row, text);
        s.setTypeHAlign(col, row, grid::kAlignLeft);
    };
    put(1, n + 2, " 분산분석표(ANOVA)");
    const char* header[] = {"변동요인", "제곱합", "자유도", "평균제곱", "F0"};
    for (int c = 1; c <= 5; ++c) put(c, n + 3, header[c - 1]);
    put(kPColumn, n + 3, "p-값");
    // Error degrees of freedom are n − 2 as a double, for example 1 for three pairs. The total row
    // then shows n − 1.
    const double dfE = static_cast<double>(f.n) - 2;
    put(1, n + 4, "모델");
    put(2, n + 4, r10(f.ssr));
    put(3, n + 4, "1");
    // With one model degree of freedom, the model mean square equals its sum of squares.
    put(4, n + 4, r4(f.ssr));
    // A perfect fit shows ∞ instead of a formatted f0.
    put(5, n + 4, f.perfectFit ? "∞" : r10(f.f0));
    put(kPColumn, n + 4, r10(f.p));
    put(1, n + 5, "오차");
    put(2, n + 5, r4(f.sse));
    put(3, n + 5, formatGeneral(dfE));
    // The error mean square is sse / (n − 2), for example 1.5 / 1 = 1.5 for three pairs with sse
    // 1.5.
    put(4, n + 5, r4(f.sse / dfE));
    put(1, n + 6, "합계");
    put(2, n + 6, r4(f.syy));
    put(3, n + 6, formatGeneral(dfE + 1));
    s.setText(1, n + 7, "(유의수준 5%)");
    s.setText(1, n + 8, "(유의수준 1%)");
    for (int row : {n + 7, n + 8}) s.setTypeHAlign(1, row, grid::kAlignRight);
    put(2, n + 7, f.verdict5());
    put(2, n + 8, f.verdict1());
    // Every row from 0 to n+9 gets the same height, so row 0 stays visible and carries the column
    // titles.
    for (int row = 0; row <= n + 9; ++row) s.setRowHeight(row, kRowHeight);
    s.setColHidden(grid::kHeaderCol, true);
    // Hiding columns 6 and 7 places the p-value column 8 directly after F0 in column 5.
    for (int c : {6, 7}) s.setColHidden(c, true);
    s.setBackColor(grid::kAll, grid::kAll, grid::kWhite);
}

// Shared styling for the residual and scatter charts: both axes shown without major grids, a plain
// x-axis font, and no border.
void noGrids(chart::Chart2D& c) {
    for (int a : {1, 2}) {
        c.Axes(a).AxisShowing = true;
        c.Axes(a).MajorGrid.Spacing.IsDefault = false;
        c.Axes(a).MajorGrid.IsShowing = false;
    }
    c.Axes(1).Font.Size = kAxisFontSize;
    c.Axes(1).Font.Bold = false;
    c.Axes(1).AnnotationMode = chart::kAnnotateValues;
    c.Border.Width = 0;
    c.Header.Font.Size = kTitleFontSize;
    c.Footer.Font.Size = kTitleFontSize;
}

// One series of n points, with x the fitted value rounded to 10 decimals and y the unrounded
// residual. For example, the pair (2, 3) under Y = 1 + 0.5X gives (2, 1).
void fillResidualChart(chart::Chart2D& c, const RegressionFit& f) {
    const int n = static_cast<int>(f.n);
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    g.Data.SetNumSeries(1);
    g.Data.SetNumPoints(1, n);
    for (int k = 1; k <= n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        g.Data.SetX(1, k, roundHalfEven(f.fitted(i), 10));
        g.Data.SetY(1, k, f.residuals[i]);
    }
    chart::ChartStyle& st = g.Styles(1);
    st.SymBol.Shape = chart::kSymbolFillCircle;
    st.SymBol.Color = QColor(0, 0, 255);
    st.SymBol.Size = kPointSize;
    st.Line.Pattern = chart::kLineNone;
    noGrids(c);
    c.Axes(1).Title.Text = QStringLiteral("Y의 예측값");
    c.Axes(2).Title.Text = QStringLiteral("잔차");
    for (int a : {1, 2}) c.Axes(a).TitleRotation = chart::kRotate90;
    c.Header.Text = QString::fromStdString(f.residualHeader());
}

// Series 2 is the fitted a + b·x at every data x. These points all lie on one line, so joining
// them in data order draws that line between the smallest and largest x.
void fillScatterChart(chart::Chart2D& c, const RegressionFit& f, const QString& title,
                      const QString& xTitle, const QString& yTitle) {
    const int n = static_cast<int>(f.n);
    c.ChartGroups(2).ChartType = chart::kChartTypePlot;
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(n);
    for (int k = 1; k <= n; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        g.Data.SetX(1, k, f.x[i]);
        g.Data.SetY(1, k, f.y[i]);
        g.Data.SetY(2, k, roundHalfEven(f.a + f.b * f.x[i], 10));
    }
    chart::ChartStyle& points = g.Styles(1);
    points.SymBol.Shape = chart::kSymbolCircle;
    points.SymBol.Color = QColor(0, 0, 255);
    points.SymBol.Size = kPointSize;
    points.Line.Pattern = chart::kLineNone;
    chart::ChartStyle& line = g.Styles(2);
    line.SymBol.Shape = chart::kSymbolNone;
    line.Line.Pattern = chart::kLineSolid;
    line.Line.Color = QColor(255, 0, 0);
    noGrids(c);
    c.Axes(1).Title.Text = xTitle;
    c.Axes(2).Title.Text = yTitle;
    // The header is the window caption followed by the fitted equation and r, as in "산점도 ( 회귀직선 :
    // Y = 1 + 0.5 X, … )".
    c.Header.Text = title + QString::fromStdString(f.scatterEquation());
}

QString titleOr(const QString& title, const char* fallback) {
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

}  // namespace

void RegressionView(TarvoMainMDI& main, bool fromDialog) {
    // Reached without the dialog, there is no column choice to run on, so it warns and writes no
    // log line.
    if (!fromDialog) return warn("자료를 먼저 선택하여 주십시요");
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    // The x and y columns come from the shared state set by the two-list dialog, not from the
    // block's left-to-right order.
    const int xCol = static_cast<int>(main.state().SelectedCol1);
    const int yCol = static_cast<int>(main.state().SelectedCol2);
    DataChart* window = nullptr;
    try {
        const StatFunctions bound = bindStatFunctions();
        const RegressionResult result =
            fitRegression(readColumn(sheet, xCol, main.selection()),
                          readColumn(sheet, yCol, main.selection()), bound);
        if (bound.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(kRegressionCancelLine));
            return;
        }
        // Each refusal decides whether the cancel line is logged; the precision refusal warns
        // without one.
        if (result.refusal) {
            warn(result.refusal->message);
            if (result.refusal->logCancel)
                main.AppendSessionText(QString::fromUtf8(kRegressionCancelLine));
            return;
        }
        // Only reached after a successful fit, and this warning ends the run without a log line.
        if (!sheet.IsBlockSelected()) return warn("자료를 선택하지 않았습니다");
        const RegressionFit& f = result.fit;

        window = createDataChart(main, WindowKind::ChartAndTable,
                                 caption(main, "mnuAutoReg", "mnuSimpleReg", kRegressionCaption));
        writeFitTable(window->dataSheet(), f);
        fillResidualChart(window->DataChartView()->Chart(), f);
        showResultWindow(main, *window);
        // The fit window logs only its done line; no regression start line is written here.
        main.AppendSessionText(QString::fromUtf8(kRegressionDoneLine));

        std::vector<double> plotted;
        // The residual plot uses the sorted residuals rounded to 6 decimals. The fit's residual
        // mean and sd place its reference line.
        for (double e : f.sortedResiduals) plotted.push_back(roundHalfEven(e, 6));
        // Reassigning window means a later exception abandons only this new window; the fit window
        // already shown stays open.
        window =
            createDataChart(main, WindowKind::ChartAndTable,
                            caption(main, "mnuAnalysisMenu", "mnuNormalTest", kNormalityCaption));
        fillProbabilityWindow(
            *window, probabilityPlot(std::move(plotted), f.residualMean, f.residualSd, bound), f.w,
            kResidualTexts);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kScatterStartLine));

        // The same caption serves as the window title and as the chart header's prefix.
        const QString scatter = caption(main, "mnuBasicTool", "mnuDotplot", kScatterCaption);
        window = createDataChart(main, WindowKind::ChartOnly, scatter);
        fillScatterChart(window->DataChartView()->Chart(), f, scatter,
                         titleOr(main.columnTitle(xCol), "x"),
                         titleOr(main.columnTitle(yCol), "y"));
        // The scatter window is shown last, so it is the one left active.
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kScatterDoneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw (memory) takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        // Any exception ends the same way as a logged refusal: the general warning, then the
        // cancel line.
        warn("선택한 자료로는 분석을 수행할 수 없습니다");
        main.AppendSessionText(QString::fromUtf8(kRegressionCancelLine));
    }
}

}  // namespace tarvo
