// End-to-end runs of the normality test, the correlation analysis and the simple regression:
// worksheet, selection, dialogs, result windows, messages and log.

#include <gtest/gtest.h>

#include <QDialog>
#include <QRadioButton>

#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Collects the main window's children that are DataChart result windows, in childWindows() order.
// Any other child fails the cast and is skipped.
std::vector<DataChart*> resultWindows(Harness& h) {
    std::vector<DataChart*> out;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) out.push_back(chart);
    return out;
}

// Returns the last `lines` entries of the session log, so only the newest lines are checked.
QStringList tail(Harness& h, int lines) { return h.log().mid(h.log().size() - lines); }

// Types values into rows 1, 2, … of column col. An empty string is typed too, which leaves a blank
// cell.
void column(Harness& h, int col, const QStringList& values) {
    for (int i = 0; i < values.size(); ++i) h.type(col, i + 1, values[i]);
}

// Presses OK with the default "추정" option still checked, so the dialog answers with the estimate
// marker.
void estimate(QDialog& d) { Harness::clickButton(d, "cmdOk"); }

// --- Normality test ---------------------------------------------------------------------

TEST(NormalTestRun, EstimatedLineWindowTableChartAndLog) {
    Harness h;
    // Column 1 holds 4, x, 1 and column 2 holds a blank, 2, a blank. The block's numbers are
    // therefore 4, 1 and 2; the text and the blanks are passed over.
    column(h, 1, {"4", "x", "1"});
    column(h, 2, {"", "2", ""});
    // Corners are given as column then row, from column 2 row 3 back to column 1 row 1.
    h.selectBlock(2, 3, 1, 1);  // dragged backwards: the same cells
    // The answer is registered before the click because the dialog runs modally inside the
    // command.
    h.ui().onForm("NormalityVariable", estimate);
    h.click("mnuNormalTest");
    const auto windows = resultWindows(h);
    ASSERT_EQ(windows.size(), 1u);
    DataChart* w = windows[0];
    // A successful run shows no message box at all.
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(tail(h, 2), (QStringList{QStringLiteral("정규성 검정이 시작되었습니다"),
                                       QStringLiteral("정규성 검정이 완료되었습니다")}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("정규성 검정"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    // Tab 0, the chart tab, is current.
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 0);
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxCols(), 2);
    EXPECT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.text(1, 1), " Shapiro-Wilk 검정");
    EXPECT_EQ(s.text(1, 2), "W = 0.9642857143");
    EXPECT_EQ(s.text(2, 1), "판 정 결 과");
    EXPECT_EQ(s.text(2, 2), "정규분포를 따른다고 할 수 있다");
    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartData& d = c.ChartGroups(1).Data;
    // Six points: the three sorted data values, then the three points of the reference line.
    ASSERT_EQ(d.NumPoints(1), 6);
    EXPECT_EQ(d.X(1, 1), 1);
    // The sorted x values are 1, 2 and 4.
    EXPECT_EQ(d.X(1, 3), 4);
    EXPECT_DOUBLE_EQ(d.Y(1, 2), 2.4);
    // Series 2 has no y at a data point, and series 1 has none at a line point.
    EXPECT_TRUE(d.IsHole(2, 1));
    EXPECT_TRUE(d.IsHole(1, 4));
    // The line's middle point lies at the estimated mean (1 + 2 + 4) / 3 = 7/3.
    EXPECT_NEAR(d.X(1, 5), 7.0 / 3.0, 1e-12);
    // The line's lowest and highest points equal the fixed minimum and maximum of the percent axes
    // checked below.
    EXPECT_DOUBLE_EQ(d.Y(2, 4), 0.0737);
    EXPECT_DOUBLE_EQ(d.Y(2, 6), 4.7263);
    // Thirteen percent labels replace the raw values on axis 2.
    EXPECT_EQ(c.Axes(2).ValueLabels.size(), 13u);
    EXPECT_EQ(c.Axes(2).AnnotationMode, chart::kAnnotateValueLabels);
    EXPECT_DOUBLE_EQ(c.Axes(2).Min.FixedValue, 0.0737);
    EXPECT_DOUBLE_EQ(c.Axes(3).Max.FixedValue, 4.7263);
    EXPECT_EQ(c.Axes(2).Title.Text, QStringLiteral("백분율"));
    EXPECT_EQ(c.Header.Text, QStringLiteral("정규분포확률도"));
}

TEST(NormalTestRun, TypedParametersAreCheckedAndPlaceOnlyTheLine) {
    Harness h;
    // Uses the same numbers 1, 2, 4 as the estimated run, which lets W be compared with it.
    column(h, 1, {"1", "2", "4"});
    h.selectBlock(1, 1, 1, 3);
    h.ui().onForm("NormalityVariable", [&](QDialog& d) {
        d.findChild<QRadioButton*>("inputopt")->click();
        Harness::setText(d, "Averagetxt", "10");
        // A negative sd is refused with the invalid-number message and an emptied box, and the
        // dialog stays open for the retry.
        Harness::setText(d, "Stdtxt", "-1");
        Harness::clickButton(d, "cmdOk");  // refused: stays open with the box emptied
        Harness::setText(d, "Stdtxt", "2");
        Harness::clickButton(d, "cmdOk");
    });
    h.click("mnuNormalTest");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("유효한 숫자를 입력하세요"));
    ASSERT_EQ(resultWindows(h).size(), 1u);
    DataChart* w = resultWindows(h)[0];
    const chart::ChartData& d = w->DataChartView()->Chart().ChartGroups(1).Data;
    // The typed mean 10 puts the line's middle point at x = 10, and sd 2 puts its top at 10 + 2 ×
    // 2.3263.
    EXPECT_DOUBLE_EQ(d.X(1, 5), 10);
    EXPECT_NEAR(d.X(1, 6), 10 + 2 * 2.3263, 1e-12);
    // W matches the estimated run because the typed values move only the line.
    EXPECT_EQ(w->dataSheet().text(1, 2), "W = 0.9642857143");
}

TEST(NormalTestRun, RefusalsAndCancelLeaveNoWindow) {
    struct Case {
        QStringList values;
        std::function<void(Harness&)> select;
        bool answer;  // whether the dialog is reached
        const char* message;
        QStringList logTail;
    };
    // An empty column and a single cell are refused before the dialog and log nothing. Constant
    // and non-numeric data are refused after it, between the start and cancel lines.
    const Case cases[] = {
        {{}, [](Harness& h) { h.selectBlock(1, 1, 1, 3); }, false, "유효한 자료를 입력하세요", {}},
        {{"1", "2"}, [](Harness& h) { h.selectCell(1, 1); }, false, "유효한 자료를 선택하세요", {}},
        {{"3", "3", "3"},
         [](Harness& h) { h.selectBlock(1, 1, 1, 3); },
         true,
         "모든 자료가 동일하여 검정을 수행할 수 없습니다",
         {QStringLiteral("정규성 검정이 시작되었습니다"),
          QStringLiteral("정규성 검정이 취소되었습니다")}},
        {{"a", "b"},
         [](Harness& h) { h.selectBlock(1, 1, 1, 2); },
         true,
         "유효한 자료가 없습니다",
         {QStringLiteral("정규성 검정이 시작되었습니다"),
          QStringLiteral("정규성 검정이 취소되었습니다")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Harness h;
        column(h, 1, c.values);
        c.select(h);
        // The log size is taken before the run, so only the new lines are compared.
        const int before = static_cast<int>(h.log().size());
        // Cases that never reach the dialog register no answer for it.
        if (c.answer) h.ui().onForm("NormalityVariable", estimate);
        h.click("mnuNormalTest");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, QString::fromUtf8(c.message));
        // Every refusal is shown as a warning.
        EXPECT_EQ(h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(h.log().mid(before), c.logTail);
        EXPECT_TRUE(resultWindows(h).empty());
    }
    Harness h;
    column(h, 1, {"1", "2"});
    h.selectBlock(1, 1, 1, 2);
    // Cancel in the dialog: its own line is the last one logged, DlgParam1 holds −2, and no window
    // is created.
    h.ui().onForm("NormalityVariable", [](QDialog& d) { Harness::clickButton(d, "cmdCancle"); });
    h.click("mnuNormalTest");
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("정규성검정의 변수 선택이 취소되었습니다"));
    EXPECT_EQ(h.main().state().DlgParam1, -2);
    EXPECT_TRUE(resultWindows(h).empty());
}

// --- Correlation ------------------------------------------------------------------------

void correlationData(Harness& h) {
    // Six pairs in columns 1 and 2, selected together as one block.
    column(h, 1, {"1", "2", "3", "4", "5", "6"});
    column(h, 2, {"2", "4", "5", "4", "5", "7"});
    h.selectBlock(1, 1, 2, 6);
}

TEST(CorrelationRun, TableOnlyWindowWithTheTest) {
    Harness h;
    correlationData(h);
    // rho0 = 1 is refused with a message titled "입력 확인" and the dialog stays open; 0.5 is then
    // accepted.
    h.ui().onForm("Selection", [](QDialog& d) {
        Harness::setText(d, "Mdtxt", "1");
        Harness::clickButton(d, "SelOk");  // rho0 = 1 has no test: stays open
        Harness::setText(d, "Mdtxt", "0.5");
        Harness::clickButton(d, "SelOk");
    });
    h.click("mnuCorrelation");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].title, QStringLiteral("입력 확인"));
    const auto windows = resultWindows(h);
    ASSERT_EQ(windows.size(), 1u);
    DataChart* w = windows[0];
    EXPECT_EQ(w->windowTitle(), QStringLiteral("상관분석"));
    // Table-only: tab 0 (the chart) is disabled and tab 1 is current.
    EXPECT_EQ(w->kind(), WindowKind::TableOnly);
    EXPECT_FALSE(w->DataChartTab()->TabEnabled(0));
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 16);
    EXPECT_EQ(s.MaxCols(), 7);
    EXPECT_EQ(s.text(2, 2), "r = 0.8783100657");
    // Rows 11 to 15 hold the test against rho0 = 0.5, and column 4 is hidden.
    EXPECT_EQ(s.text(3, 11), "상관계수 = 0.5");
    EXPECT_EQ(s.text(3, 13), "Z = 1.418584");
    EXPECT_EQ(s.text(6, 14), "0.0780100000");
    EXPECT_EQ(s.text(3, 15), "귀무가설 기각못함");
    EXPECT_TRUE(s.ColHidden(4));
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("상관분석이 완료되었습니다"));
}

TEST(CorrelationRun, RefusalAndCancel) {
    Harness h;
    // Four pairs are too few. The refusal comes after OK and logs the correlation's cancel line.
    column(h, 1, {"1", "2", "3", "4"});
    column(h, 2, {"2", "4", "5", "4"});
    h.selectBlock(1, 1, 2, 4);
    h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
    h.click("mnuCorrelation");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("자료의 수가 적어 분석을 수행할 수 없습니다"));
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("상관분석이 취소되었습니다"));
    // Cancelling the selection dialog leaves that dialog's own line instead.
    h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelCancel"); });
    h.click("mnuCorrelation");
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("변수 선택이 취소되었습니다"));
    EXPECT_TRUE(resultWindows(h).empty());
}

// --- Simple regression --------------------------------------------------------------------

TEST(RegressionRun, ThreeWindowsInOrderWithTablesChartsAndLog) {
    Harness h;
    // x = 1, 2, 3 in column 2 and y = 1, 3, 2 in column 3 fit Y = 1 + 0.5X. This gives fitted
    // values 1.5, 2, 2.5, residuals −0.5, 1, −0.5, SSR 0.5, SSE 1.5 and Syy 2.
    column(h, 2, {"1", "2", "3"});
    column(h, 3, {"1", "3", "2"});
    // Only column 2 has a title, so the x axis takes it and the y axis falls back to "y".
    h.sheet().setText(2, grid::kHeaderRow2, "길이");
    // Dragged from right to left: the titles still belong to their own columns.
    h.selectBlock(3, 1, 2, 3);
    h.ui().onForm("Selection", [](QDialog& d) {
        // Row 0 of the first list and row 1 of the second list pick columns 2 and 3 as x and y.
        Harness::chooseRow(d, "SelList1", 0);
        Harness::chooseRow(d, "SelList2", 1);
        Harness::clickButton(d, "SelOk");
    });
    h.click("mnuSimpleReg");
    EXPECT_TRUE(h.messages().empty());
    const auto windows = resultWindows(h);
    ASSERT_EQ(windows.size(), 3u);
    // The fit window logs only its done line, followed by the scatter's start and done lines.
    EXPECT_EQ(tail(h, 3), (QStringList{QStringLiteral("단순회귀분석이 완료되었습니다"),
                                       QStringLiteral("산점도 생성이 시작되었습니다"),
                                       QStringLiteral("산점도 생성이 완료되었습니다")}));

    DataChart* fit = windows[0];
    EXPECT_EQ(fit->windowTitle(), QStringLiteral("단순회귀분석"));
    EXPECT_EQ(fit->kind(), WindowKind::ChartAndTable);
    const grid::Sheet& s = fit->dataSheet();
    // n + 9 = 12 rows for n = 3.
    EXPECT_EQ(s.MaxRows(), 12);
    EXPECT_EQ(s.text(3, 0), "Y의 예측값");
    // Pair (2, 3) has fitted value 2 and residual 1; pair (1, 1) has residual −0.5.
    EXPECT_EQ(s.text(4, 2), "1");  // residual of (2, 3)
    EXPECT_EQ(s.text(4, 1), "-0.5");
    EXPECT_EQ(s.text(1, 5), " 분산분석표(ANOVA)");
    EXPECT_EQ(s.text(8, 6), "p-값");
    // Row n + 4 = 7 is the model row: SSR 0.5 and F0 = 0.5 / (1.5 / 1).
    EXPECT_EQ(s.text(2, 7), "0.5");
    EXPECT_EQ(s.text(5, 7), "0.3333333333");
    // The p-value sits in column 8, next to F0 once columns 6 and 7 are hidden.
    EXPECT_NEAR(std::stod(s.text(8, 7)), 2.0 / 3.0, 1e-6);
    // Error row: SSE 1.5 with 1 degree of freedom. The total row below shows Syy 2 with 2.
    EXPECT_EQ(s.text(2, 8), "1.5");
    EXPECT_EQ(s.text(3, 8), "1");
    EXPECT_EQ(s.text(2, 9), "2");
    EXPECT_EQ(s.text(1, 10), "(유의수준 5%)");
    EXPECT_EQ(s.text(2, 10), " 모델이 유의하지 않다고 말할 수 있다");
    EXPECT_TRUE(s.ColHidden(6));
    const chart::Chart2D& rc = fit->DataChartView()->Chart();
    // R² = 0.5 / 2 = 0.25, and the adjusted value is 1 − 0.75 × 2 / 1 = −0.5.
    EXPECT_EQ(rc.Header.Text, QStringLiteral("결정계수(R^2) = 0.25   수정결정계수(R^2) = -0.5"));
    EXPECT_EQ(rc.ChartGroups(1).Data.NumPoints(1), 3);
    // Point 2 is (fitted 2, residual 1).
    EXPECT_DOUBLE_EQ(rc.ChartGroups(1).Data.X(1, 2), 2);
    EXPECT_DOUBLE_EQ(rc.ChartGroups(1).Data.Y(1, 2), 1);

    DataChart* residual = windows[1];
    EXPECT_EQ(residual->windowTitle(), QStringLiteral("정규성 검정"));
    EXPECT_EQ(residual->dataSheet().text(1, 1), " Shapiro-Wilk 검정(잔차 정규성 검정)");
    // This is W of the residuals −0.5, 1, −0.5.
    EXPECT_EQ(residual->dataSheet().text(1, 2), "W = 0.75");
    EXPECT_EQ(residual->dataSheet().text(2, 2), "정규분포를 따른다고 할 수 없다");
    EXPECT_EQ(residual->DataChartView()->Chart().Axes(2).Title.Text, QStringLiteral("Percent(%)"));

    DataChart* scatter = windows[2];
    EXPECT_EQ(scatter->windowTitle(), QStringLiteral("산점도"));
    EXPECT_EQ(scatter->kind(), WindowKind::ChartOnly);
    // Chart-only: the table tab is disabled.
    EXPECT_FALSE(scatter->DataChartTab()->TabEnabled(1));
    const chart::Chart2D& sc = scatter->DataChartView()->Chart();
    EXPECT_EQ(sc.Header.Text,
              QStringLiteral("산점도 ( 회귀직선 : Y = 1 + 0.5 X,   상관계수(r) = 0.5 )"));
    EXPECT_EQ(sc.Axes(1).Title.Text, QStringLiteral("길이"));
    EXPECT_EQ(sc.Axes(2).Title.Text, QStringLiteral("y"));
    // The fitted line at x = 3 is 1 + 0.5 × 3 = 2.5.
    EXPECT_DOUBLE_EQ(sc.ChartGroups(1).Data.Y(2, 3), 2.5);
    // The scatter window, shown last, is the active child.
    EXPECT_EQ(h.main().activeChild(), scatter);
}

TEST(RegressionRun, RefusalsBeforeAnyWindow) {
    // Two pairs are too few and a blank x breaks the pairing; both log the cancel line. x values
    // near 1e16 end in the general refusal with no log line.
    const struct {
        QStringList x, y;
        const char* message;
        bool logged;
    } cases[] = {
        {{"1", "2"}, {"4", "5"}, "자료의 수가 적어 분석을 수행할 수 없습니다", true},
        {{"1", "", "3"}, {"4", "5", "6"}, "두 자료를 이용하여 분석을 수행할 수 없습니다", true},
        {{"1e16", "1e16", "10000000000000002"},
         {"1", "2", "3"},
         "선택한 자료로는 분석을 수행할 수 없습니다",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Harness h;
        column(h, 1, c.x);
        column(h, 2, c.y);
        // One block covers both columns and every typed row.
        h.selectBlock(1, 1, 2, static_cast<int>(c.x.size()));
        const int before = static_cast<int>(h.log().size());
        h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
        h.click("mnuSimpleReg");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(h.log().mid(before),
                  c.logged ? QStringList{QStringLiteral("단순회귀분석이 취소되었습니다")}
                           : QStringList{});
        // Each refusal comes before any window is created.
        EXPECT_TRUE(resultWindows(h).empty());
    }
}

}  // namespace
}  // namespace tarvo
