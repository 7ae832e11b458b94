// The x̄-s chart and the s chart alone end to end: a worksheet block, the tool, the dialogs
// answered, then the window's table, charts and limit steps, the messages and the session log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <functional>
#include <utility>

#include "app/ctlchart/control_chart_commands.h"
#include "app/resultwin/control_form.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_s/xbar_s_commands.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

const QString kStart = QStringLiteral("xbar-s 관리도 작성이 시작되었습니다");
const QString kDone = QStringLiteral("xbar-s 관리도 작성이 완료되었습니다");
const QString kCancel = QStringLiteral("xbar-s 관리도 작성이 취소되었습니다");

// Three subgroups of five, each with mean 10 and standard deviation 1.
const std::vector<QStringList> kConstant = {
    {"9", "9", "10", "11", "11"}, {"11", "9", "10", "9", "11"}, {"10", "11", "9", "11", "9"}};

// Each test builds its own harness with both command sets bound, so the tools and their dialogs
// are live and no state is carried between tests.
struct Fixture {
    Harness h;

    Fixture() {
        bindControlChartCommands(h.main());
        bindXbarSCommands(h.main());
    }
    // Both dialog answers are registered before the click, because each form is answered as it
    // opens. When `typed` is not empty, it must hold six texts.
    void runXbarS(
        const QStringList& typed = {},
        std::function<void(QDialog&)> xAxis = [](QDialog& d) { Harness::clickButton(d, "Ok"); }) {
        h.ui().onForm("ControlTwoLimit", [typed](QDialog& d) {
            if (!typed.isEmpty()) {
                // Pressing ControlOpt switches to typed limits. The six boxes are filled in x̄
                // upper, centre, lower order and then s upper, centre, lower order.
                Harness::clickButton(d, "ControlOpt");
                const char* names[] = {"UCL1txt", "CL1txt", "LCL1txt",
                                       "UCL2txt", "CL2txt", "LCL2txt"};
                for (int i = 0; i < 6; ++i) Harness::setText(d, names[i], typed[i]);
            }
            Harness::clickButton(d, "Okay");
        });
        h.ui().onForm("ControlData", std::move(xAxis));
        h.click("mnuBarXS");
        flush();
    }
    // Calls the bound command directly and fails the test at once if the tool is not bound.
    void runS() {
        const Command* command = h.main().commands().command("mnuS");
        ASSERT_TRUE(command);
        (*command)();
        flush();
    }
    // Delivers pending deferred deletions, so a window closed while a run unwinds is gone before
    // `forms()` counts it.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::vector<ControlForm*> forms() {
        std::vector<ControlForm*> out;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* form = qobject_cast<ControlForm*>(w)) out.push_back(form);
        return out;
    }
    // The last control window. Callers assert that at least one exists first.
    ControlForm& window() { return *forms().back(); }
    // Returns only the log lines added since `before`, so earlier session lines are ignored.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

QString text(const grid::Sheet& s, int col, int row) {
    return QString::fromStdString(s.text(col, row));
}
const chart::Chart2D& one(const ControlForm& w) { return std::as_const(*w.ChartOne()).Chart(); }
const chart::Chart2D& two(const ControlForm& w) { return std::as_const(*w.ChartTwo()).Chart(); }

// Every subgroup has mean 10 and s 1, so s̄ is 1. With the subgroup-size-5 constants, the x̄
// limits are 10 ± 1.427 (11.427 and 8.573), and the s limits are 2.089 and 0.
TEST(XbarSChart, ConstantSizeComputedLimits) {
    Fixture f;
    f.h.fill(1, 1, kConstant);
    f.h.selectBlock(1, 1, 5, 3);
    const int before = f.h.log().size();
    f.runXbarS();

    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(w.kind(), WindowKind::BothCharts);
    EXPECT_EQ(w.caption(), QStringLiteral("xbar-s 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({kStart, kDone}));
    const grid::Sheet& s = w.dataSheet();
    // Three subgroup rows plus 13 further rows follow the data.
    EXPECT_EQ(s.MaxRows(), 3 + 13);
    EXPECT_EQ(text(s, 6, 0), "s");
    EXPECT_EQ(text(s, 1, 1), "10");
    EXPECT_EQ(text(s, 2, 1), "11.427");
    EXPECT_EQ(text(s, 4, 2), "8.573");
    EXPECT_EQ(text(s, 6, 3), "1");
    EXPECT_EQ(text(s, 7, 3), "2.089");
    EXPECT_EQ(text(s, 9, 3), "0");
    EXPECT_EQ(text(s, 1, 6), " [관리도 판정코드] ");
    EXPECT_DOUBLE_EQ(one(w).ChartGroups(1).Data.Y(1, 2), 11.427);
    EXPECT_DOUBLE_EQ(one(w).ChartGroups(1).Data.Y(10, 2), 10.9513);
    EXPECT_DOUBLE_EQ(two(w).ChartGroups(1).Data.Y(1, 1), 2.089);
    // The right-hand axis names the upper limit beside its line.
    EXPECT_EQ(one(w).Axes(3).ValueLabels.front().Text, QStringLiteral("UCL= 11.427"));
}

TEST(XbarSChart, TypedLimitsShownAtFourDecimals) {
    Fixture f;
    f.h.fill(1, 1, kConstant);
    f.h.selectBlock(1, 1, 5, 3);
    // The sheet shows 13.123456 rounded to four decimals, while the chart keeps the typed value
    // unrounded.
    f.runXbarS({"13.123456", "10", "8", "3", "1.5", "0.5"});
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(text(w.dataSheet(), 2, 1), "13.1235");
    EXPECT_DOUBLE_EQ(one(w).ChartGroups(1).Data.Y(1, 1), 13.123456);
}

QStringList labels(const chart::Axis& a) {
    QStringList out;
    for (const chart::ValueLabel& l : a.ValueLabels) out << l.Text;
    return out;
}

// Dragged from the bottom right: subgroup 1 is the last row, labelled by its own date cell.
TEST(XbarSChart, DateLabelsFollowTheReadingOrder) {
    Fixture f;
    // The measurements sit in columns 2 to 6, and the dates sit in column 1, where the second
    // subgroup's date cell is empty.
    f.h.fill(2, 1, kConstant);
    f.h.fill(1, 1, {{"1/3"}, {""}, {"1/5"}});
    // The block runs from column 6 row 3 to column 2 row 1, so the rows are read bottom up. The
    // empty date cell gives an empty label in the middle.
    f.h.selectBlock(6, 3, 2, 1);
    f.runXbarS({}, [](QDialog& d) {
        Harness::clickButton(d, "DateOpt");
        Harness::chooseRow(d, "DateColList", 0);
        Harness::clickButton(d, "Angle45");
        Harness::clickButton(d, "Ok");
    });
    ASSERT_EQ(f.forms().size(), 1u);
    for (const chart::Chart2D* c : {&one(f.window()), &two(f.window())}) {
        EXPECT_EQ(labels(c->Axes(1)), QStringList({"1/5", "", "1/3"}));
        EXPECT_EQ(c->Axes(1).AnnotationAngle, 45);
    }
}

// {1, 3} and {2, 4, 6}: each subgroup's limits, drawn as steps one subgroup wide.
TEST(XbarSChart, VaryingSizesDrawLimitSteps) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "3", ""}, {"2", "4", "6"}});
    f.h.selectBlock(1, 1, 3, 2);
    f.runXbarS();
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    const grid::Sheet& s = w.dataSheet();
    // Subgroup {1, 3} has s √2 and subgroup {2, 4, 6} has s 2. Pooling them as (1·2 + 2·4)/(1 + 2)
    // = 10/3 gives √(10/3) ≈ 1.8257419.
    EXPECT_EQ(text(s, 6, 1), "1.414214");
    EXPECT_EQ(text(s, 8, 2), "1.82574186");
    EXPECT_EQ(text(s, 2, 1), "7.8546476");
    EXPECT_EQ(text(s, 7, 2), "4.68850509");

    const chart::ChartData& up = one(w).ChartGroups(2).Data;
    ASSERT_EQ(up.NumSeries(), 4);
    ASSERT_EQ(up.NumPoints(1), 4);
    // The four points trace one step per subgroup from x 0.5 to 2.5. Point 2 holds subgroup 1's
    // upper limit, and point 3 holds subgroup 2's lower value 6.5674996.
    EXPECT_DOUBLE_EQ(up.X(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(up.X(1, 4), 2.5);
    EXPECT_NEAR(up.Y(1, 2), 7.8546476, 1e-9);
    EXPECT_NEAR(up.Y(1, 3), 6.56749959, 1e-9);
    EXPECT_EQ(one(w).ChartGroups(2).StyleOf(1).Line.Pattern, chart::kLineShortDash);
    EXPECT_EQ(one(w).ChartGroups(2).StyleOf(3).Line.Pattern, chart::kLineDot);
    EXPECT_TRUE(one(w).ChartGroups(1).Data.IsHole(1, 1));
    const chart::ChartData& low = two(w).ChartGroups(2).Data;
    ASSERT_EQ(low.NumSeries(), 2);
    EXPECT_NEAR(low.Y(1, 1), 5.96469865, 1e-9);
    // The axes reach the highest step.
    EXPECT_GE(one(w).Axes(2).Max.FixedValue, 7.8546476);
    // Subgroup 1's limits sit 4.8546476 either side of 3, the mean of the two subgroup means 2 and
    // 4. That makes its lower limit −1.8546476, so the axis must reach down to it.
    EXPECT_LE(one(w).Axes(2).Min.FixedValue, -1.8546476);
}

// The log shows where each refusal happens. A single column is stopped by the selection rules
// before the start line. A subgroup of one is refused after the start line without a cancel line.
// Equal values in each subgroup give s of 0, which logs start and then cancel.
TEST(XbarSChart, RefusalsShowTheirMessageAndLeaveNoWindow) {
    struct Case {
        const char* name;
        std::vector<QStringList> data;
        int lastCol;
        QString message;
        QStringList lines;
    };
    const Case cases[] = {
        {"no spread",
         {{"5", "5"}, {"7", "7"}},
         2,
         QStringLiteral("관리도를 작성하기에 적합하지 않습니다"),
         {kStart, kCancel}},
        {"a subgroup of one",
         {{"1", "2"}, {"3", ""}},
         2,
         QStringLiteral("시료군의 크기가 2 보다 커야 합니다"),
         {kStart}},
        {"one column",
         {{"1", "2"}, {"3", "4"}},
         1,
         QStringLiteral("시료군의 크기가 1인경우에는 x-MR 관리도를 그려야 합니다"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.h.fill(1, 1, c.data);
        f.h.selectBlock(1, 1, c.lastCol, 2);
        const int before = f.h.log().size();
        f.runXbarS();
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages()[0].text, c.message);
        EXPECT_EQ(f.h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(f.newLines(before), c.lines);
        EXPECT_TRUE(f.forms().empty());
    }
}

// The s chart of subgroups {1,3}, {2,2} and {0,4}. The third subgroup has s √8 ≈ 2.828427. The
// measurement columns are hidden, and only chart two is shown, carrying the caption as its header.
TEST(SChartAlone, LowerChartWithHeaderAndItsLog) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "3"}, {"2", "2"}, {"0", "4"}});
    f.h.selectBlock(1, 1, 2, 3);
    const int before = f.h.log().size();
    f.runS();
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_FALSE(w.chartOneShown());
    EXPECT_EQ(w.caption(), QStringLiteral("S 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("s 관리도 작성이 시작되었습니다"),
                                               QStringLiteral("s 관리도 작성이 완료되었습니다")}));
    const grid::Sheet& s = w.dataSheet();
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(s.ColHidden(c)) << c;
    EXPECT_EQ(text(s, 6, 3), "2.828427");
    EXPECT_EQ(text(s, 7, 1), "4.6202357");
    EXPECT_EQ(text(s, 9, 1), "");
    EXPECT_EQ(two(w).Header.Text, QStringLiteral("S 관리도"));
    EXPECT_FALSE(two(w).Axes(3).AxisShowing);
}

// An empty cell passes the selection rules but is refused by the computation, so the start line is
// logged and no window or finish line follows.
TEST(SChartAlone, EmptyCellRefusedAfterTheStartLine) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "3"}, {"2", ""}, {"0", "4"}});
    f.h.selectBlock(1, 1, 2, 3);
    const int before = f.h.log().size();
    f.runS();
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages()[0].text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("s 관리도 작성이 시작되었습니다")}));
    EXPECT_TRUE(f.forms().empty());
}

}  // namespace
}  // namespace tarvo
