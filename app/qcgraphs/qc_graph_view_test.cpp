// End-to-end runs of the QC graphs: worksheet, selection, result window, messages and log.

#include <gtest/gtest.h>

#include <array>

#include "app/resultwin/data_chart.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Histogram start and done log lines; a successful run ends the log with these two, in order.
const QString kStart = QStringLiteral("히스토그램 및 자료 작성이 시작되었습니다");
const QString kDone = QStringLiteral("히스토그램 및 자료 작성이 완료되었습니다");

// Returns the last DataChart among the main window's child windows, or null when none is open; the
// refusal checks rely on the null.
DataChart* resultWindow(Harness& h) {
    DataChart* found = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
    return found;
}

// Each test starts with its own Harness.
class QcGraphRun : public ::testing::Test {
protected:
    Harness h;
    // Types the values into col from row 1 downward, one per row.
    void column(int col, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) h.type(col, i + 1, values[i]);
    }
    // Rows 8 to 12 of `col`, below data that end in row 7 at the latest, dragged downward and
    // upward: refused with `message`, no window, no log line.
    void expectBlocksBelowTheDataRefused(const QString& tool, int col, const QString& message) {
        // Runs once per drag direction. The log and message count are taken just before each
        // click, so each pass must add exactly one message and no log line.
        for (const auto& rows : {std::array{8, 12}, std::array{12, 8}}) {
            h.selectBlock(col, rows[0], col, rows[1]);
            const QStringList before = h.log();
            const std::size_t shown = h.messages().size();
            h.click(tool);
            EXPECT_EQ(resultWindow(h), nullptr);
            ASSERT_EQ(h.messages().size(), shown + 1);
            EXPECT_EQ(h.messages().back().text, message);
            EXPECT_EQ(h.log(), before);
        }
    }
};

// Ten values from 2.1 to 5.9 give six classes of width 0.76, from 1.72 to 6.28 (6 × 0.76 = 4.56).
TEST_F(QcGraphRun, WorkedExampleMakesTableChartAndLog) {
    column(1, {"2.1", "2.5", "3.0", "3.3", "3.7"});
    column(2, {"4.1", "4.4", "4.8", "5.2", "5.9"});
    // Dragged from the bottom right: the same values, the same table.
    h.selectBlock(2, 5, 1, 1);
    h.click(QStringLiteral("mnuHistogram"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{kStart, kDone}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("히스토그램"));
    grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 6);
    EXPECT_EQ(s.MaxCols(), 7);
    EXPECT_EQ(s.text(0, 0), "번호");
    EXPECT_EQ(s.text(7, 0), "상대누적도수");
    // Row 1 is the first class: bounds 1.72 and 2.48, midpoint 2.1. Only 2.1 falls in it, giving a
    // count of 1, a share of .1 of ten values, and the same cumulative figures.
    const std::vector<std::string> first{" 1.72", " 2.48", " 2.1", " 1", " .1", " 1", " .1"};
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(s.text(c, 1), first[static_cast<std::size_t>(c - 1)]);
    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartGroup& bars = c.ChartGroups(1);
    EXPECT_EQ(bars.ChartType, chart::kChartTypeBar);
    ASSERT_EQ(bars.Data.NumPoints(1), 6);
    EXPECT_DOUBLE_EQ(bars.Data.Y(1, 2), 2);
    // Bars stand at the class midpoints, the first at 2.1.
    EXPECT_NEAR(bars.Data.X(1, 1), 2.1, 1e-12);
    EXPECT_NEAR(c.Axes(2).Max.FixedValue, 2.5, 1e-12);
    // The right-hand axis mirrors the left one.
    EXPECT_DOUBLE_EQ(c.AxisMax(3), c.AxisMax(2));
    EXPECT_DOUBLE_EQ(c.AxisMin(3), c.AxisMin(2));
    // The x axis reaches half a class width, 0.38, beyond the outer class bounds.
    EXPECT_NEAR(c.Axes(1).Min.FixedValue, 1.72 - 0.38, 1e-12);
    EXPECT_NEAR(c.Axes(1).Max.FixedValue, 6.28 + 0.38, 1e-12);
    ASSERT_EQ(c.Axes(1).ValueLabels.size(), 6u);
    EXPECT_EQ(c.Header.Text, QStringLiteral("히스토그램"));
}

// Each case gets its own Harness, so exactly one message is expected. Three letters hold no number
// and two 5s have no spread. Either refusal carries the check title and leaves the log untouched.
TEST_F(QcGraphRun, RefusalsLeaveNoWindowAndNoLog) {
    struct Case {
        QStringList values;
        QString message;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, QStringLiteral("전체자료의 수가 너무 적습니다")},
        {{"5", "5"}, QStringLiteral("전체자료가 동일하여 작업을 수행할 수 없습니다")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        Harness run;
        for (int i = 0; i < c.values.size(); ++i) run.type(1, i + 1, c.values[i]);
        run.selectBlock(1, 1, 1, static_cast<int>(c.values.size()));
        const QStringList logBefore = run.log();
        run.click(QStringLiteral("mnuHistogram"));
        EXPECT_EQ(resultWindow(run), nullptr);
        ASSERT_EQ(run.messages().size(), 1u);
        EXPECT_EQ(run.messages()[0].text, c.message);
        EXPECT_EQ(run.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(run.log(), logBefore);
    }
}

// A block wholly below the data reads no value: the histogram's own count refuses it.
TEST_F(QcGraphRun, HistogramOfABlockBelowTheDataHasTooFewValues) {
    column(1, {"1", "2", "3", "4", "5"});
    expectBlocksBelowTheDataRefused(QStringLiteral("mnuHistogram"), 1,
                                    QStringLiteral("전체자료의 수가 너무 적습니다"));
}

// Pareto start line, logged by the menu step before the block is checked.
const QString kParetoStart = QStringLiteral("파레토도 생성이 시작되었습니다");

// The onForm handler presses SelOk as soon as the Selection dialog opens, so the chart step runs
// inside the same click.
TEST_F(QcGraphRun, ParetoThroughTheDialog) {
    column(1, {"A", "B", "C", "D"});
    column(2, {"5", "3", "5", "3"});
    h.selectBlock(1, 1, 2, 4);
    h.ui().onForm(QStringLiteral("Selection"),
                  [](QDialog& d) { Harness::clickButton(d, QStringLiteral("SelOk")); });
    h.click(QStringLiteral("mnuPareto"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.log().mid(h.log().size() - 2),
              (QStringList{kParetoStart, QStringLiteral("파레토도 생성이 완료되었습니다")}));
    grid::Sheet& s = w->dataSheet();
    ASSERT_EQ(s.MaxRows(), 4);
    // Quantities 5, 3, 5, 3 (total 16) come out largest first, C before A and B before D.
    // Cumulative shares are 5/16 = 31.25, 10/16 = 62.5, 13/16 = 81.25, then 100.
    const char* items[] = {"C", "A", "B", "D"};
    const char* cumulativeShares[] = {"31.25", "62.5", "81.25", "100"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.text(1, i + 1), items[i]);
        EXPECT_EQ(s.text(5, i + 1), cumulativeShares[i]);
    }
    EXPECT_EQ(s.text(5, 0), "누적 점유율(%)");
    const chart::Chart2D& c = w->DataChartView()->Chart();
    // The line has one point more than the four bars; its second point is the right edge of bar 1
    // at 31.25. The left axis tops at the total 16, the right at 100.
    ASSERT_EQ(c.ChartGroups(2).Data.NumPoints(1), 5);
    EXPECT_DOUBLE_EQ(c.ChartGroups(2).Data.X(1, 2), 1.5);
    EXPECT_DOUBLE_EQ(c.ChartGroups(2).Data.Y(1, 2), 31.25);
    EXPECT_DOUBLE_EQ(c.Axes(2).Max.FixedValue, 16);
    EXPECT_DOUBLE_EQ(c.Axes(3).Max.FixedValue, 100);
}

// Unlike the histogram refusals, the start line is already in the log when this one-column block
// is refused.
TEST_F(QcGraphRun, ParetoRefusesAOneColumnBlockAfterTheStartLine) {
    column(1, {"A", "B"});
    h.selectBlock(1, 1, 1, 2);
    h.click(QStringLiteral("mnuPareto"));
    EXPECT_EQ(resultWindow(h), nullptr);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("두 열 범위을 선택하세요"));
    EXPECT_EQ(h.lastLogLine(), kParetoStart);
}

// Means 3 and 4; deviation products 4, 0, 0, 0, 2 sum to 6 and squared x deviations to 10. So b =
// 0.6 and a = 4 − 0.6 × 3 = 2.2.
TEST_F(QcGraphRun, ScatterThroughTheDialog) {
    column(1, {"1", "2", "3", "4", "5"});
    column(2, {"2", "4", "5", "4", "5"});
    h.selectBlock(1, 1, 2, 5);
    h.ui().onForm(QStringLiteral("Selection"),
                  [](QDialog& d) { Harness::clickButton(d, QStringLiteral("SelOk")); });
    h.click(QStringLiteral("mnuDotplot"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("산점도 생성이 완료되었습니다"));
    const chart::Chart2D& c = w->DataChartView()->Chart();
    EXPECT_EQ(
        c.Header.Text,
        QStringLiteral("산점도 ( 회귀직선 : Y = 2.2 + 0.6 X,   상관계수(r) = 0.774596669241 )"));
    EXPECT_EQ(c.ChartGroups(1).Data.NumPoints(1), 5);
    EXPECT_EQ(c.Axes(1).Title.Text, QStringLiteral("X"));
    grid::Sheet& s = w->dataSheet();
    // Five pairs fill rows 1 to 5, so the totals row is row 6, with the sums 6 and 10 in columns 5
    // and 6.
    EXPECT_EQ(s.text(0, 6), "합계");
    EXPECT_EQ(s.text(5, 6), "6");
    EXPECT_EQ(s.text(6, 6), "10");
}

// Dragged from column 2 to column 1. Column 2's "x" is not counted, leaving three values, and the
// start column is tabled first.
TEST_F(QcGraphRun, BoxPlotOfTwoColumnsDraggedFromTheRight) {
    column(1, {"1", "2", "3", "4", "5", "6", "7", "8"});
    column(2, {"20", "10", "x", "15"});
    h.selectBlock(2, 1, 1, 8);
    h.click(QStringLiteral("mnuBoxPlot"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("Box-Plot 및 자료 작성이 완료되었습니다"));
    grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxCols(), 3);
    EXPECT_EQ(s.text(2, 0), "챠트 1");
    EXPECT_EQ(s.text(2, 1), "3");  // the start column, on the right, comes first
    EXPECT_EQ(s.text(3, 3), "2.25");
    EXPECT_EQ(s.text(1, 8), "사분위수범위(IQR)");
    const chart::Chart2D& c = w->DataChartView()->Chart();
    EXPECT_EQ(c.ChartGroups(1).ChartType, chart::kChartTypeCandle);
    EXPECT_DOUBLE_EQ(c.ChartGroups(1).Data.Y(1, 1), 20);
    EXPECT_EQ(c.ChartGroups(2).Data.NumPoints(1), 6);
    EXPECT_DOUBLE_EQ(c.ChartGroups(2).Data.Y(3, 3), 15);
    // Both value axes share a top above the largest value read, 20, and a bottom below the
    // smallest, 1.
    EXPECT_EQ(c.Axes(2).Max.FixedValue, c.Axes(3).Max.FixedValue);
    EXPECT_GT(c.Axes(2).Max.FixedValue, 20);
    EXPECT_LT(c.Axes(2).Min.FixedValue, 1);
}

// Only what the block shares with the data is read: a block below the data reads nothing and
// is refused, whichever way it was dragged; one reaching past the data reads its own rows.
TEST_F(QcGraphRun, BoxPlotReadsOnlyTheSelectedRowsWithinTheData) {
    column(1, {"1", "2", "3", "4", "5", "6", "7"});
    column(2, {"1", "2", "3", "4", "5"});
    expectBlocksBelowTheDataRefused(QStringLiteral("mnuBoxPlot"), 2,
                                    QStringLiteral("유효한 자료를 입력하세요"));
    // Rows 9 up to 6 of column 1, whose data end in row 7: only rows 7 and 6 hold values, so n is
    // 2.
    h.selectBlock(1, 9, 1, 6);
    h.click(QStringLiteral("mnuBoxPlot"));
    DataChart* w = resultWindow(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dataSheet().text(2, 1), "2");  // n: rows 7 and 6 only
}

// Eleven columns exceed the ten allowed; the refusal comes before the start line, so the log is
// unchanged.
TEST_F(QcGraphRun, BoxPlotRefusesElevenColumnsBeforeAnyLogLine) {
    for (int c = 1; c <= 11; ++c) h.type(c, 1, QStringLiteral("1"));
    h.selectBlock(1, 1, 11, 1);
    const QStringList before = h.log();
    h.click(QStringLiteral("mnuBoxPlot"));
    EXPECT_EQ(resultWindow(h), nullptr);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("최대 10열까지만 Box-plot을 그릴 수 있습니다"));
    EXPECT_EQ(h.log(), before);
}

}  // namespace
}  // namespace tarvo
