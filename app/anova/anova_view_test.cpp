// End-to-end runs of the one-way and two-way analyses of variance: worksheet, selection,
// dialogs, result windows, messages and log.

#include "app/anova/anova_view.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// Keeps, in child-window order, only the children that are DataChart windows, so an empty result
// means the run opened no result window.
std::vector<DataChart*> resultWindows(Harness& h) {
    std::vector<DataChart*> out;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) out.push_back(chart);
    return out;
}

// Writes the rows into the worksheet from cell (1, 1) on, one QStringList per row.
void rows(Harness& h, const std::vector<QStringList>& values) { h.fill(1, 1, values); }

// Presses the dialog's SelOk button; as an onForm handler it accepts whatever the dialog was
// filled with.
void ok(QDialog& d) { Harness::clickButton(d, "SelOk"); }

// Reads columns 1 to cols of sheet row r; Sheet::text takes the column first and the row second.
std::vector<std::string> row(const grid::Sheet& s, int r, int cols = 5) {
    std::vector<std::string> out;
    for (int c = 1; c <= cols; ++c) out.push_back(s.text(c, r));
    return out;
}

// --- One-way ------------------------------------------------------------------------------

TEST(OnewayRun, WorkedExampleWindowTableChartAndLog) {
    // Levels 1, 2 and 3 with two responses each give means 6, 9 and 6. The factor row is 12 on 2
    // df, mean square 6, F0 4.5 and p 0.125, and level 1's interval is 6 ± 2.598.
    Harness h;
    rows(h, {{"1", "5"}, {"1", "7"}, {"2", "8"}, {"2", "10"}, {"3", "6"}, {"3", "6"}});
    h.selectBlock(1, 6, 2, 1);  // dragged upwards: the same analysis
    // The handler presses OK as soon as the Selection dialog opens, so the menu click runs on the
    // dialog's default columns.
    h.ui().onForm("Selection", ok);
    h.click("mnuOneway");
    EXPECT_TRUE(h.messages().empty());
    const auto windows = resultWindows(h);
    ASSERT_EQ(windows.size(), 1u);
    DataChart* w = windows[0];
    EXPECT_EQ(w->windowTitle(), QStringLiteral("일원분산분석"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 0);
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("일원분산 분석이 완료되었습니다"));
    const grid::Sheet& s = w->dataSheet();
    // Levels fill rows 10 to 12, the hidden closing row is 13, the pair header 15 and the three
    // differences 16 to 18.
    EXPECT_EQ(s.MaxRows(), 18);
    EXPECT_EQ(row(s, 3, 6), (std::vector<std::string>{"인자", "12", "2", "6", "4.5", "0.125"}));
    EXPECT_EQ(row(s, 10),
              (std::vector<std::string>{"1", "3.4019078795", "6", "8.5980921205", "2"}));
    EXPECT_EQ(s.RowHeight(13), 0);  // the closing row of the level table
    EXPECT_EQ(s.RowHeight(18), 14);
    // Levels 1 and 3 have equal means, so the difference is 0 with bounds symmetric about it.
    EXPECT_EQ(row(s, 17, 4),
              (std::vector<std::string>{"(1 - 3)", "-3.6742571131", "0", "3.6742571131"}));
    const chart::Chart2D& c = w->DataChartView()->Chart();
    // Group 1 holds the level means, one point per level. Group 2 holds the interval bars, with
    // lower ends in series 1 and upper ends in series 2, as the Y(1, 1) and Y(2, 1) checks show.
    const chart::ChartGroup& means = c.ChartGroups(1);
    const chart::ChartGroup& bars = c.ChartGroups(2);
    EXPECT_EQ(bars.ChartType, chart::kChartTypeHiLoOpenClose);
    ASSERT_EQ(means.Data.NumPoints(1), 3);
    EXPECT_DOUBLE_EQ(means.Data.Y(1, 2), 9);
    EXPECT_DOUBLE_EQ(bars.Data.Y(1, 1), 3.4019078795);
    EXPECT_DOUBLE_EQ(bars.Data.Y(2, 1), 8.5980921205);
    EXPECT_EQ(means.SeriesLabels, QStringList{QStringLiteral("A 인자")});
    EXPECT_EQ(bars.SeriesLabels, QStringList{QStringLiteral("95% 신뢰구간")});
    EXPECT_TRUE(c.Legend.IsShowing);
    EXPECT_FALSE(c.Axes(3).AxisShowing);
    // One common y range that holds every mean and interval end.
    EXPECT_EQ(c.Axes(2).Min.FixedValue, c.Axes(3).Min.FixedValue);
    EXPECT_EQ(c.Axes(2).Max.FixedValue, c.Axes(3).Max.FixedValue);
    EXPECT_FALSE(c.Axes(2).Max.IsDefault);
    // The lowest interval end is 3.402 (levels 1 and 3) and the highest 11.598 (level 2); the
    // fixed range must cover both.
    EXPECT_LE(c.Axes(2).Min.FixedValue, 3.4019078795);
    EXPECT_GE(c.Axes(2).Max.FixedValue, 11.5980921205);
    // The x axis spans level positions 1 to 3 with 0.05 to spare on each side.
    EXPECT_DOUBLE_EQ(c.Axes(1).Min.FixedValue, 0.95);
    EXPECT_DOUBLE_EQ(c.Axes(1).Max.FixedValue, 3.05);
}

// Three refusals, each in a fresh harness. An empty factor beside a response cannot be used, and a
// factor 2 beside an empty response gives unequal counts. One response per level leaves zero error
// df, which shows a plain box and logs no cancel line.
TEST(OnewayRun, RefusalsLeaveNoWindow) {
    const struct {
        std::vector<QStringList> data;
        const char* message;
        ui::Icon icon;
        bool logged;
    } cases[] = {
        {{{"1", "5"}, {"", "7"}, {"2", "8"}},
         "두 자료를 이용하여 분석을 수행할 수 없습니다",
         ui::Icon::Warning,
         true},
        {{{"1", "5"}, {"1", "7"}, {"2", ""}, {"2", "9"}},
         "유효한 자료 개수가 동일하여야 합니다",
         ui::Icon::Warning,
         true},
        {{{"1", "5"}, {"2", "7"}, {"3", "8"}},
         "본 자료로는 분석을 수행할 수 없습니다",
         ui::Icon::None,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Harness h;
        rows(h, c.data);
        h.selectBlock(1, 1, 2, static_cast<int>(c.data.size()));
        // Taking the log length first lets the check compare only the lines this run added.
        const int before = static_cast<int>(h.log().size());
        h.ui().onForm("Selection", ok);
        h.click("mnuOneway");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(h.messages()[0].icon, c.icon);
        EXPECT_EQ(h.log().mid(before),
                  c.logged ? QStringList{QStringLiteral("일원분산분석이 취소되었습니다")}
                           : QStringList{});
        EXPECT_TRUE(resultWindows(h).empty());
    }
}

// --- Two-way -------------------------------------------------------------------------------

// Response first, then factor A and factor B: the lists give each column its role.
void twowayData(Harness& h) {
    rows(h, {{"1", "1", "1"},
             {"3", "1", "1"},
             {"5", "1", "2"},
             {"7", "1", "2"},
             {"2", "2", "1"},
             {"4", "2", "1"},
             {"8", "2", "2"},
             {"10", "2", "2"}});
}

// OK without changes keeps the block's columns in order, column 1 as factor A and column 3 as the
// response, so the responses are read as levels.
TEST(TwowayRun, PreselectionTakesTheBlocksFirstThreeColumnsInOrder) {
    Harness h;
    twowayData(h);
    h.selectColumns(1, 3);
    h.ui().onForm("Selection2", ok);
    h.click("mnuTwoway");
    // Column 1 (the responses 1, 3, 5, …) became factor A: no balanced design.
    EXPECT_EQ(h.main().state().SelectedCol1, 1);
    EXPECT_EQ(h.main().state().SelectedCol3, 3);
    // A plain box with no warning icon.
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("자료의 실험 반복수가 일치하지 않습니다"));
    EXPECT_EQ(h.messages()[0].icon, ui::Icon::None);
    EXPECT_TRUE(resultWindows(h).empty());
}

// The lists make column 2 factor A, column 3 factor B and column 1 the response. B's means 2.5 and
// 7.5 about the grand mean 5 give 8 × 2.5² = 50 on 1 df, and F0 25 implies an error mean square of
// 2.
TEST(TwowayRun, TableOnItsPageWithTheMainEffectChart) {
    Harness h;
    twowayData(h);
    h.selectColumns(1, 3);
    h.ui().onForm("Selection2", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 1);
        Harness::chooseRow(d, "SelList2", 2);
        Harness::chooseRow(d, "SelList3", 0);
        ok(d);
    });
    h.click("mnuTwoway");
    EXPECT_TRUE(h.messages().empty());
    const auto windows = resultWindows(h);
    ASSERT_EQ(windows.size(), 1u);
    DataChart* w = windows[0];
    EXPECT_EQ(w->windowTitle(), QStringLiteral("이원분산분석"));
    // The second tab is current, unlike the one-way run's first.
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    EXPECT_EQ(h.log().mid(h.log().size() - 2),
              (QStringList{QStringLiteral("이원분산분석이 시작되었습니다"),
                           QStringLiteral("이원분산분석이 완료되었습니다")}));
    // SelList3's row 0 is the block's first column, so the response column is recorded as 1.
    EXPECT_EQ(h.main().state().SelectedCol3, 1);
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 28);
    EXPECT_EQ(row(s, 4, 5), (std::vector<std::string>{"B", "50", "1", "50", "25"}));
    EXPECT_EQ(s.text(3, 10), "B 수준간의 차이가 있다고 말할 수 있다");
    // Row 18 is kept but shown with zero height.
    EXPECT_EQ(s.RowHeight(18), 0);
    // The last row labels the cell at A level 2 and B level 2.
    EXPECT_EQ(s.text(1, 28), "A2B2");
    const chart::Chart2D& c = w->DataChartView()->Chart();
    EXPECT_EQ(c.Header.Text, QStringLiteral("주 효과"));
    const chart::ChartData& d = c.ChartGroups(1).Data;
    EXPECT_DOUBLE_EQ(d.Y(1, 1), 4);    // mean of A level 1
    EXPECT_DOUBLE_EQ(d.Y(2, 2), 7.5);  // mean of B level 2
    // Two rows fall in each A-B cell.
    EXPECT_EQ(h.main().state().TwoWayReps, 2);
}

// Three A levels and two B levels with two rows per cell give three points per series, so B's
// series has a hole at its third point while A's has none.
TEST(TwowayRun, ShorterFactorLeavesHolesInItsSeries) {
    Harness h;
    std::vector<QStringList> data;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            for (int k = 0; k < 2; ++k)
                data.push_back(
                    {QString::number(i), QString::number(j), QString::number(i + j * k + k)});
    rows(h, data);
    h.selectBlock(1, 1, 3, static_cast<int>(data.size()));
    h.ui().onForm("Selection2", ok);
    h.click("mnuTwoway");
    ASSERT_EQ(resultWindows(h).size(), 1u);
    const chart::ChartData& d = resultWindows(h)[0]->DataChartView()->Chart().ChartGroups(1).Data;
    EXPECT_EQ(d.NumPoints(2), 3);
    EXPECT_FALSE(d.IsHole(1, 3));
    EXPECT_TRUE(d.IsHole(2, 3));
}

TEST(TwowayRun, DialogChecksCancelAndRefusals) {
    Harness h;
    twowayData(h);
    h.selectBlock(1, 1, 3, 8);
    h.ui().onForm("Selection2", [](QDialog& d) {
        // Row 0 in SelList3 puts the response on column 1, which the defaults also give to factor
        // A.
        Harness::chooseRow(d, "SelList3", 0);
        ok(d);  // factor A and the response on one column: stays open
        Harness::clickButton(d, "SelCancel");
    });
    const int before = static_cast<int>(h.log().size());
    h.click("mnuTwoway");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("동일한 두 열을 선택할 수 없습니다"));
    // Cancelling after the refusal adds no log line.
    EXPECT_EQ(h.log().size(), before);
    EXPECT_TRUE(resultWindows(h).empty());

    // 13 rows in a 2 x 3 design: no icon, no log, no window.
    Harness t;
    std::vector<QStringList> data;
    for (int k = 0; k < 13; ++k)
        data.push_back({QString::number(k < 6 ? 1 : 2), QString::number(k % 3 + 1), "5"});
    t.fill(1, 1, data);
    t.selectBlock(1, 1, 3, 13);
    t.ui().onForm("Selection2", ok);
    const int logBefore = static_cast<int>(t.log().size());
    t.click("mnuTwoway");
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0].text, QStringLiteral("자료의 실험 반복수가 일치하지 않습니다"));
    EXPECT_EQ(t.messages()[0].icon, ui::Icon::None);
    EXPECT_EQ(t.log().size(), logBefore);
    EXPECT_TRUE(resultWindows(t).empty());

    // A block reaching past the data offers only the columns that exist.
    Harness n;
    // Two columns of data under a three-column block: the refusal comes before any dialog opens.
    n.fill(1, 1, {{"1", "2"}, {"3", "4"}});
    n.selectBlock(1, 1, 3, 2);
    n.click("mnuTwoway");
    ASSERT_EQ(n.messages().size(), 1u);
    EXPECT_EQ(n.messages()[0].text, QStringLiteral("세 열 이상의 선택이 필요합니다"));
    EXPECT_TRUE(n.ui().formsShown().isEmpty());
}

// Calls the table-only entry directly, with A on column 1, B on column 2 and the response on
// column 3.
TEST(TwowayTableRun, OwnEntryGivesTheTableOnly) {
    Harness h;
    rows(h, {{"1", "1", "1"},
             {"1", "1", "3"},
             {"1", "2", "5"},
             {"1", "2", "7"},
             {"2", "1", "2"},
             {"2", "1", "4"},
             {"2", "2", "8"},
             {"2", "2", "10"}});
    // The selection and the three chosen columns are set on the main window directly, with no
    // dialog.
    h.main().selection() = NormalisedSelection{1, 3, 1, 1, 8, 1};
    ClassModule& state = h.main().state();
    state.SelectedCol1 = 1;
    state.SelectedCol2 = 2;
    state.SelectedCol3 = 3;
    // With selectionBool false the call refuses with the select-data-first message and opens no
    // window, although a selection and columns are set.
    TwowayANOVAInfoSave(h.main(), false);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("자료를 먼저 선택하여 주십시요"));
    EXPECT_TRUE(resultWindows(h).empty());

    TwowayANOVAInfoSave(h.main(), true);
    ASSERT_EQ(resultWindows(h).size(), 1u);
    DataChart* w = resultWindows(h)[0];
    EXPECT_EQ(w->windowTitle(), QStringLiteral("이원분산분석"));
    EXPECT_EQ(w->kind(), WindowKind::TableOnly);
    EXPECT_EQ(h.lastLogLine(), QStringLiteral("이원배치법 분석이 완료되었습니다"));
    const grid::Sheet& s = w->dataSheet();
    // The table-only report ends at row 13.
    EXPECT_EQ(s.MaxRows(), 13);
    EXPECT_EQ(row(s, 1, 1), (std::vector<std::string>{"1. 이원분산분석표"}));
    // A's means 4 and 6 about the grand mean 5 give 8 × 1 = 8 on 1 df; F0 4 implies an error mean
    // square of 2.
    EXPECT_EQ(row(s, 3, 6),
              (std::vector<std::string>{"A 인자", "8", "1", "8", "4", "0.1161165221"}));
    EXPECT_EQ(s.text(1, 7), "전체");
    EXPECT_EQ(state.TwoWayLevelsA, 2);
}

}  // namespace
}  // namespace tarvo
