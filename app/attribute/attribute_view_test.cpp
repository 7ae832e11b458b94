// The c chart end to end: a worksheet column, the tool, the dialogs answered, then the window's
// table, chart and labels, the messages and the session log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <utility>

#include "app/attribute/attribute_commands.h"
#include "app/attribute/pn_sub_form.h"
#include "app/ctlchart/control_chart_commands.h"
#include "app/resultwin/control_form.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The c chart's start, completion and cancel log lines. The tests compare only the lines added
// after a count taken just before the tool runs, so earlier session lines never matter.
const QString kStart = QStringLiteral("c 관리도 작성이 시작되었습니다");
const QString kDone = QStringLiteral("c 관리도 작성이 완료되었습니다");
const QString kCancel = QStringLiteral("c 관리도 작성이 취소되었습니다");
// series() writes this value where the chart data marks a hole, so a single vector comparison
// checks values and holes together; -999 must not occur as a real point in any tested series.
constexpr double H = -999;  // a hole in series()

// Each Fixture owns a fresh Harness, so messages, log, dialogs and child windows never carry over
// between cases that build their own Fixture.
struct Fixture {
    Harness h;

    Fixture() {
        // Both command sets are bound before any menu click, so the clicks on "mnuC", "mnuPn",
        // "mnuP" and "mnuU" reach a handler.
        bindControlChartCommands(h.main());
        bindAttributeCommands(h.main());
    }
    // Fills the worksheet from its first cell downward with one value per row; for example,
    // {"3","5"} puts 3 in row 1 and 5 in row 2 of column 1.
    void column(const QStringList& values) {
        std::vector<QStringList> rows;
        for (const QString& v : values) rows.push_back({v});
        h.fill(1, 1, rows);
    }
    // The limit dialog answered (typed limits when given), then the x-axis dialog by order.
    void runC(const QStringList& typed = {}) {
        // Handlers are registered before the click so that they answer each dialog as it opens.
        // With typed limits, "ControlOpt" is pressed first and the three edits are then filled in
        // UCL, CL, LCL order, so `typed` must hold at least three entries.
        h.ui().onForm("ControlLimit", [typed](QDialog& d) {
            if (!typed.isEmpty()) {
                Harness::clickButton(d, "ControlOpt");
                const char* names[] = {"UCLtxt", "CLtxt", "LCLtxt"};
                for (int i = 0; i < 3; ++i) Harness::setText(d, names[i], typed[i]);
            }
            Harness::clickButton(d, "Okay");
        });
        // The x-axis dialog is accepted with its default labels.
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.click("mnuC");
        // Objects scheduled for deferred deletion during the run are destroyed here, before the
        // test inspects the child windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Keeps only the child windows that are ControlForm, so other child windows never change the
    // counts the tests assert.
    std::vector<ControlForm*> forms() {
        std::vector<ControlForm*> out;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* form = qobject_cast<ControlForm*>(w)) out.push_back(form);
        return out;
    }
    // Returns the log lines appended after the first `before` lines.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

// Reads rows 1 to `rows` of one result-sheet column as text; rows and columns are counted from 1.
QStringList column(const grid::Sheet& s, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << QString::fromStdString(s.text(col, r));
    return out;
}
// Reads series `s` of the first chart group, points counted from 1, with holes turned into H.
std::vector<double> series(const chart::Chart2D& c, int s) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(1).Data;
    for (int p = 1; p <= d.NumPoints(s); ++p) out.push_back(d.IsHole(s, p) ? H : d.Y(s, p));
    return out;
}
// The texts of an axis's value labels, in their stored order.
QStringList labels(const chart::Axis& a) {
    QStringList out;
    for (const chart::ValueLabel& l : a.ValueLabels) out << l.Text;
    return out;
}
// The lower chart of a form; std::as_const selects the const overload of ChartTwo() and Chart().
const chart::Chart2D& two(const ControlForm& w) { return std::as_const(*w.ChartTwo()).Chart(); }

// Counts 3, 5, 4, 4 have mean 4, and 3·√4 = 6 gives UCL 10 and LCL −2, which is clamped to 0.
TEST(CChart, ComputedLimitsFillTableChartAndLog) {
    Fixture f;
    f.column({"3", "5", "4", "4"});
    f.h.selectBlock(1, 1, 1, 4);
    const int before = f.h.log().size();
    f.runC();

    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = *f.forms().back();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_EQ(w.caption(), QStringLiteral("c 관리도"));
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before), QStringList({kStart, kDone}));

    const grid::Sheet& s = w.dataSheet();
    // The result sheet holds the four data rows plus 13 further rows.
    EXPECT_EQ(s.MaxRows(), 4 + 13);
    EXPECT_EQ(column(s, 6, 4), QStringList({"3", "5", "4", "4"}));
    EXPECT_EQ(column(s, 7, 4), QStringList(4, "10"));
    EXPECT_EQ(column(s, 9, 4), QStringList(4, "0"));

    const chart::Chart2D& low = two(w);
    EXPECT_EQ(series(low, 4), (std::vector<double>{3, 5, 4, 4}));
    // Every point of series 2 is a hole for this data.
    EXPECT_EQ(series(low, 2), std::vector<double>(4, H));
    EXPECT_EQ(labels(low.Axes(1)), QStringList({"1", "2", "3", "4"}));
    // With LCL 0 the right axis carries no LCL label, only UCL and CL.
    EXPECT_EQ(labels(low.Axes(3)), QStringList({"UCL= 10", "CL= 4"}));
    EXPECT_EQ(low.Axes(2).Title.Text, QStringLiteral("c"));
}

// Typed limits UCL 10, CL 5, LCL 2 are used unchanged. Because LCL is above 0, its label is added
// between UCL and CL.
TEST(CChart, TypedLimitsAreUsedAsTyped) {
    Fixture f;
    f.column({"3", "5", "7"});
    f.h.selectBlock(1, 1, 1, 3);
    f.runC({"10", "5", "2"});
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = *f.forms().back();
    EXPECT_EQ(column(w.dataSheet(), 9, 3), QStringList(3, "2"));
    EXPECT_EQ(labels(two(w).Axes(3)), QStringList({"UCL= 10", "LCL= 2", "CL= 5"}));
}

// Each case ends at a different step. All zeros give mean 0 and spread 0, so UCL equals CL and the
// chart is refused after both start and cancel lines. The "x" gap is refused after the start line
// only. With no number at all, the chart is refused before any log line.
TEST(CChart, RefusalsLeaveNoWindow) {
    struct Case {
        const char* name;
        QStringList cells;
        QString message;
        QStringList log;
    };
    const Case cases[] = {
        {"all zero",
         {"0", "0"},
         QStringLiteral("관리도를 작성하기에 적합하지 않습니다"),
         {kStart, kCancel}},
        {"a gap", {"3", "x", "4"}, QStringLiteral("유효한 자료를 입력하세요"), {kStart}},
        {"nothing valid", {"a", "b"}, QStringLiteral("유효한 자료가 없습니다"), {}},
    };
    // A new Fixture per case keeps the message and log counts of one case from leaking into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.column(c.cells);
        f.h.selectBlock(1, 1, 1, static_cast<int>(c.cells.size()));
        const int before = f.h.log().size();
        f.runC();
        EXPECT_TRUE(f.forms().empty());
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, c.message);
        EXPECT_EQ(f.newLines(before), c.log);
    }
}

// A block of two columns is refused with the one-column message; the log is not checked here.
TEST(CChart, TwoColumnsAreRefused) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "2"}, {"3", "4"}});
    f.h.selectBlock(1, 1, 2, 2);
    f.runC();
    EXPECT_TRUE(f.forms().empty());
    ASSERT_FALSE(f.h.messages().empty());
    EXPECT_EQ(f.h.messages().back().text,
              QStringLiteral("c 관리도 작성에는 하나의 열만 필요합니다"));
}

const QString kStartP = QStringLiteral("p 관리도 작성이 시작되었습니다");
const QString kDoneP = QStringLiteral("p 관리도 작성이 완료되었습니다");
const QString kCancelP = QStringLiteral("p 관리도 작성이 취소되었습니다");

// The p chart: the two-list dialog answered with its default columns, then the x-axis dialog.
void runP(Fixture& f) {
    f.h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    f.h.click("mnuP");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Sizes 50, 50, 100 with counts 2, 3, 5 give p = 0.04, 0.06, 0.05 and p̄ = 10/200 = 0.05. The UCL
// is 0.05 + 3·√(0.05·0.95/50) ≈ 0.1424662 for n = 50 and 0.05 + 3·√(0.05·0.95/100) ≈ 0.1153835 for
// n = 100.
TEST(PChart, VaryingSizesGiveLimitStepsTableAndLog) {
    Fixture f;
    f.h.fill(1, 1, {{"50", "2"}, {"50", "3"}, {"100", "5"}});
    f.h.selectBlock(1, 1, 2, 3);
    const int before = f.h.log().size();
    runP(f);

    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = *f.forms().back();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_EQ(w.caption(), QStringLiteral("p 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({kStartP, kDoneP}));
    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(s.MaxRows(), 3 + 13);
    EXPECT_EQ(column(s, 6, 3), QStringList({"0.04", "0.06", "0.05"}));
    EXPECT_EQ(column(s, 7, 3), QStringList({"0.14246621", "0.14246621", "0.11538348"}));
    EXPECT_EQ(column(s, 8, 3), QStringList(3, "0.05"));

    const chart::Chart2D& low = two(w);
    EXPECT_EQ(series(low, 4), (std::vector<double>{0.04, 0.06, 0.05}));
    // Only the CL label is on the right axis; the limits that vary by sample are checked in the
    // second chart group instead.
    EXPECT_EQ(labels(low.Axes(3)), QStringList({"CL= 0.05"}));
    const chart::ChartData& steps = low.ChartGroups(2).Data;
    // Six step points for three samples, two per sample; point 5 carries the third sample's UCL of
    // 0.11538348.
    ASSERT_EQ(steps.NumPoints(1), 6);
    EXPECT_DOUBLE_EQ(steps.Y(1, 5), 0.11538348);
    // The second step series begins with a hole.
    EXPECT_TRUE(steps.IsHole(2, 1));
}

TEST(PChart, RefusalsOfTheSamplesAndOfTheBlock) {
    struct Case {
        const char* name;
        std::vector<QStringList> rows;
        QString message;
        QStringList log;
    };
    // A count above its size and a row pair with one side empty share one message. When the
    // columns hold different numbers of valid cells (two sizes against one count), the equal-count
    // message is used. Every one of these cases logs start then cancel.
    const Case cases[] = {
        {"count above size",
         {{"5", "6"}},
         QStringLiteral("부적합품수가 시료 크기보다 적어야 합니다"),
         {kStartP, kCancelP}},
        {"empty count",
         {{"50", "2"}, {"50", ""}, {"", "1"}},
         QStringLiteral("부적합품수가 시료 크기보다 적어야 합니다"),
         {kStartP, kCancelP}},
        {"unequal",
         {{"50", "2"}, {"50", ""}},
         QStringLiteral("p 관리도는 유효한 자료수가 동일하여야 합니다"),
         {kStartP, kCancelP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.h.fill(1, 1, c.rows);
        f.h.selectBlock(1, 1, 2, static_cast<int>(c.rows.size()));
        const int before = f.h.log().size();
        runP(f);
        EXPECT_TRUE(f.forms().empty());
        ASSERT_FALSE(f.h.messages().empty());
        EXPECT_EQ(f.h.messages().back().text, c.message);
        EXPECT_EQ(f.newLines(before), c.log);
    }

    // A block of a single column is refused, since the p chart needs two columns.
    Fixture f;
    f.column({"5", "6"});
    f.h.selectBlock(1, 1, 1, 2);
    runP(f);
    EXPECT_TRUE(f.forms().empty());
    ASSERT_FALSE(f.h.messages().empty());
    EXPECT_EQ(f.h.messages().back().text,
              QStringLiteral("p 관리도는 두 열 이상의 선택이 필요합니다"));
}

// u = 2/10, 4/10, 3/20 = 0.2, 0.4, 0.15 and ū = 9/40 = 0.225. The UCL is 0.225 + 3·√(0.225/10) =
// 0.675 for n = 10 and 0.225 + 3·√(0.225/20) ≈ 0.5431980 for n = 20.
TEST(UChart, RatesLimitStepsAndRefusals) {
    Fixture f;
    f.h.fill(1, 1, {{"10", "2"}, {"10", "4"}, {"20", "3"}});
    f.h.selectBlock(1, 1, 2, 3);
    const int before = f.h.log().size();
    f.h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    f.h.click("mnuU");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = *f.forms().back();
    EXPECT_EQ(w.caption(), QStringLiteral("u 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("u 관리도 작성이 시작되었습니다"),
                                               QStringLiteral("u 관리도 작성이 완료되었습니다")}));
    EXPECT_EQ(column(w.dataSheet(), 6, 3), QStringList({"0.2", "0.4", "0.15"}));
    EXPECT_EQ(column(w.dataSheet(), 7, 3), QStringList({"0.675", "0.675", "0.54319805"}));
    EXPECT_EQ(two(w).ChartGroups(2).Data.NumPoints(1), 6);

    // An empty size cell in the u chart is refused with the invalid-cell message and adds no log
    // line at all.
    Fixture g;
    g.h.fill(1, 1, {{"10", "2"}, {"", "4"}});
    g.h.selectBlock(1, 1, 2, 2);
    const int gBefore = g.h.log().size();
    g.h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
    g.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    g.h.click("mnuU");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(g.forms().empty());
    ASSERT_FALSE(g.h.messages().empty());
    EXPECT_EQ(g.h.messages().back().text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_TRUE(g.newLines(gBefore).isEmpty());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The np start line, and the line logged when the size dialog is closed without a size.
const QString kNpStart = QStringLiteral("np 관리도 작성이 시작되었습니다");
const QString kNpSizeCancel = QStringLiteral("np 관리도 작성 중 시료군 선택이 취소되었습니다");

// The np chart with computed limits: the limit dialog, the x-axis dialog, then the size dialog
// answered by `size` (each entry typed and OK pressed in turn; empty: cancelled).
void runNp(Fixture& f, const QStringList& sizes) {
    // The size dialog receives each entry of `sizes` in turn, pressing "PnOk" after each one; with
    // an empty list it is closed through "PnCancle".
    f.h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    f.h.ui().onForm("PnSubForm", [sizes](QDialog& d) {
        for (const QString& s : sizes) {
            Harness::setText(d, "Pntxt", s);
            Harness::clickButton(d, "PnOk");
        }
        if (sizes.isEmpty()) Harness::clickButton(d, "PnCancle");
    });
    f.h.click("mnuPn");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Size 3 is refused because it is smaller than the largest count, 4, and 50 is then accepted. With
// counts summing to 10 over five points, CL = 2, p = 2/50 = 0.04, and UCL = 2 + 3·√(2·0.96) ≈
// 6.156921938. The LCL is negative, so it shows as 0.
TEST(NpChart, ComputedLimitsFromTheSubgroupSize) {
    Fixture f;
    f.column({"2", "3", "1", "4", "0"});
    f.h.selectBlock(1, 1, 1, 5);
    const int before = f.h.log().size();
    runNp(f, {"3", "50"});

    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().text,
              QStringLiteral("시료군의 크기는 부적합품수보다 커야합니다"));
    // The accepted size is kept in the shared state after the run.
    EXPECT_EQ(f.h.main().state().PnSampleSize, 50);
    EXPECT_EQ(f.h.main().state().PnDataCount, 4);
    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = *f.forms().back();
    EXPECT_EQ(w.kind(), WindowKind::UpperChart);
    EXPECT_EQ(w.caption(), QStringLiteral("np 관리도"));
    EXPECT_EQ(f.newLines(before),
              QStringList({kNpStart, QStringLiteral("np 관리도 작성이 완료되었습니다")}));

    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(column(s, 1, 5), QStringList({"2", "3", "1", "4", "0"}));
    EXPECT_EQ(column(s, 2, 5), QStringList(5, "6.156921938165"));
    EXPECT_EQ(column(s, 3, 5), QStringList(5, "2"));
    EXPECT_EQ(column(s, 4, 5), QStringList(5, "0"));

    const chart::Chart2D& up = std::as_const(*w.ChartOne()).Chart();
    EXPECT_EQ(series(up, 4), (std::vector<double>{2, 3, 1, 4, 0}));
    // The right-axis label rounds the UCL to eight decimals, while the table keeps twelve.
    EXPECT_EQ(labels(up.Axes(3)), QStringList({"UCL= 6.15692194", "CL= 2"}));
    EXPECT_EQ(up.Axes(2).Title.Text, QStringLiteral("np"));
}

// Cancelling the size leaves PnSampleSize at −1, shows no message, and logs the size-cancel line
// in place of the cancel line.
TEST(NpChart, CancelledSizeLeavesNoWindowAndLogsItsLine) {
    Fixture f;
    f.column({"2", "3", "1", "4", "0"});
    f.h.selectBlock(1, 1, 1, 5);
    const int before = f.h.log().size();
    runNp(f, {});

    EXPECT_TRUE(f.forms().empty());
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.h.main().state().PnSampleSize, -1);
    EXPECT_EQ(f.newLines(before), QStringList({kNpStart, kNpSizeCancel}));
}

TEST(NpChart, RefusalsOfTheSizeAndOfTheData) {
    // A zero size is refused by the dialog; all counts 0 give no spread and are refused.
    Fixture f;
    f.column({"0", "0", "0"});
    f.h.selectBlock(1, 1, 1, 3);
    const int before = f.h.log().size();
    // Size 0 is refused by the dialog and 10 is accepted. Counts that are all 0 then give UCL
    // equal to CL, so the two messages appear in that order.
    runNp(f, {"0", "10"});

    EXPECT_TRUE(f.forms().empty());
    ASSERT_EQ(f.h.messages().size(), 2u);
    EXPECT_EQ(f.h.messages()[0].text, QStringLiteral("유효한 숫자를 입력하세요"));
    EXPECT_EQ(f.h.messages()[1].text, QStringLiteral("관리도를 작성하기에 적합하지 않습니다"));
    EXPECT_EQ(f.newLines(before),
              QStringList({kNpStart, QStringLiteral("np 관리도 작성이 취소되었습니다")}));

    // The np chart also refuses a block of two columns.
    Fixture g;
    g.h.fill(1, 1, {{"1", "3"}, {"2", "4"}});
    g.h.selectBlock(1, 1, 2, 2);
    runNp(g, {"50"});
    ASSERT_FALSE(g.h.messages().empty());
    EXPECT_EQ(g.h.messages().back().text,
              QStringLiteral("np 관리도 작성에는 하나의 열만 필요합니다"));
}

TEST(NpChart, SizeDialogAcceptsByEnterAndCancelsByTheCloseBox) {
    struct Case {
        QString typed;
        double size;  // -1: still open after Enter
    };
    // The form is built with 4. Enter accepts "12abc" as 12, keeps 20.5 with its fraction, and
    // accepts 4, but it leaves the form open on 3.
    for (const Case& c : {Case{"12abc", 12}, Case{"20.5", 20.5}, Case{"4", 4}, Case{"3", -1}}) {
        SCOPED_TRACE(c.typed.toStdString());
        Harness h;
        PnSubForm form(h.main(), 4);
        form.show();
        auto* text = form.findChild<QLineEdit*>("Pntxt");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("0"));
        text->setText(c.typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(text, &enter);
        EXPECT_EQ(form.sampleSize(), c.size);
        EXPECT_EQ(form.isVisible(), c.size < 0);
    }
    // Closing through the close box counts as a cancel: the size stays −1 in both the form and the
    // shared state, and the size-cancel line is logged.
    Harness h;
    const int before = h.log().size();
    PnSubForm form(h.main(), 4);
    form.show();
    form.close();
    EXPECT_EQ(form.sampleSize(), -1);
    EXPECT_EQ(h.main().state().PnSampleSize, -1);
    EXPECT_EQ(h.log().mid(before), QStringList({kNpSizeCancel}));
}

// With typed limits the size dialog must never open; the PnSubForm handler fails the test if it
// does.
TEST(NpChart, TypedLimitsSkipTheSizeDialog) {
    Fixture f;
    f.column({"2", "3", "1", "4", "0"});
    f.h.selectBlock(1, 1, 1, 5);
    f.h.ui().onForm("ControlLimit", [](QDialog& d) {
        Harness::clickButton(d, "ControlOpt");
        const char* names[] = {"UCLtxt", "CLtxt", "LCLtxt"};
        const char* values[] = {"8", "4", "0"};
        for (int i = 0; i < 3; ++i) Harness::setText(d, names[i], values[i]);
        Harness::clickButton(d, "Okay");
    });
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    f.h.ui().onForm("PnSubForm", [](QDialog&) { ADD_FAILURE() << "size asked"; });
    f.h.click("mnuPn");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(f.forms().size(), 1u);
    const grid::Sheet& s = f.forms().back()->dataSheet();
    EXPECT_EQ(column(s, 2, 1), QStringList({"8"}));
    EXPECT_EQ(column(s, 3, 1), QStringList({"4"}));
    const chart::Chart2D& up = std::as_const(*f.forms().back()->ChartOne()).Chart();
    // Series 10 and 11 equal 4 ± 0.6666666666 × (8 − 4), that is 6.6666666664 and 1.3333333336.
    EXPECT_EQ(series(up, 10), std::vector<double>(5, 6.6666666664));
    EXPECT_EQ(series(up, 11), std::vector<double>(5, 1.3333333336));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The frame asks for the x axis before it counts the valid cells: a column without a number
// shows the x-axis dialog first, then its message.
TEST(AttributeFrame, XAxisDialogComesBeforeTheCountOfValidCells) {
    // For both the c and the np tool, a column without any number still shows the x-axis dialog
    // before the no-valid-data message, and no window is opened.
    for (const char* tool : {"mnuC", "mnuPn"}) {
        SCOPED_TRACE(tool);
        Fixture f;
        f.column({"a", "b"});
        f.h.selectBlock(1, 1, 1, 2);
        f.h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
        f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        f.h.click(tool);
        EXPECT_TRUE(f.h.ui().formsShown().contains(QStringLiteral("ControlData")));
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages().back().text, QStringLiteral("유효한 자료가 없습니다"));
        EXPECT_TRUE(f.forms().empty());
    }
}

// A block in one column is read as selected, its rows past the data included: their empty
// cells refuse the chart after its start line.
TEST(AttributeFrame, OneColumnBlockReachingPastTheDataIsReadWhole) {
    // The block runs through row 6 while the data ends at row 4. The empty rows 5 and 6 count as
    // gaps, so the chart is refused after its start line.
    Fixture f;
    f.column({"3", "5", "4", "4"});
    f.h.selectBlock(1, 1, 1, 6);
    const int before = f.h.log().size();
    f.runC();
    EXPECT_TRUE(f.forms().empty());
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_EQ(f.newLines(before), QStringList({kStart}));
}

// Every attribute chart carries its caption as header and "Sample" under the x axis at size
// 12; p and u show their limit steps whole, from 0.5 to N + 0.5.
TEST(AttributeFrame, HeadersFootersAndTheRangeOfTheLimitSteps) {
    struct Case {
        const char* tool;
        std::vector<QStringList> rows;
        bool upper;         // the chart shown is the upper one
        double xMin, xMax;  // NaN: the shared control-chart range
    };
    const double shared = std::nan("");
    const Case cases[] = {
        {"mnuC", {{"3"}, {"5"}, {"4"}}, false, shared, shared},
        {"mnuPn", {{"2"}, {"3"}, {"1"}}, true, shared, shared},
        {"mnuP", {{"50", "2"}, {"50", "3"}, {"100", "5"}}, false, 0.5, 3.5},
        {"mnuU", {{"10", "2"}, {"10", "4"}, {"20", "3"}}, false, 0.5, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Fixture f;
        f.h.fill(1, 1, c.rows);
        // The block width comes from the first row, so the c and np cases select one column and
        // the p and u cases select two.
        f.h.selectBlock(1, 1, static_cast<int>(c.rows.front().size()), 3);
        f.h.ui().onForm("ControlLimit", [](QDialog& d) { Harness::clickButton(d, "Okay"); });
        f.h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
        f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        // For np, the size dialog is answered with 50; this loop registers handlers for the
        // dialogs of all four tools.
        f.h.ui().onForm("PnSubForm", [](QDialog& d) {
            Harness::setText(d, "Pntxt", "50");
            Harness::clickButton(d, "PnOk");
        });
        f.h.click(c.tool);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(f.forms().size(), 1u);
        ControlForm& w = *f.forms().back();
        const chart::Chart2D& chart = c.upper ? std::as_const(*w.ChartOne()).Chart() : two(w);
        EXPECT_EQ(chart.Header.Text, w.caption());
        EXPECT_EQ(chart.Header.Font.Size, 12);
        EXPECT_EQ(chart.Footer.Text, QStringLiteral("Sample"));
        EXPECT_EQ(chart.Footer.Font.Size, 12);
        // NaN marks the cases whose x-axis range is not checked. For p and u, three samples give a
        // range of 0.5 to 3.5.
        if (!std::isnan(c.xMin)) {
            EXPECT_DOUBLE_EQ(chart.AxisMin(1), c.xMin);
            EXPECT_DOUBLE_EQ(chart.AxisMax(1), c.xMax);
        }
    }
}

// The p chart refuses whole columns right of the data at its entry, before its dialog and
// without a log line.
TEST(PChart, WholeColumnsBeyondTheDataAreRefusedAtTheEntry) {
    Fixture f;
    f.h.fill(1, 1, {{"50", "2"}, {"50", "3"}});
    // Whole columns 4 and 5 lie to the right of the data in columns 1 and 2.
    f.h.selectColumns(4, 5);
    const int before = f.h.log().size();
    runP(f);
    // The refusal comes before the two-list dialog and adds no log line.
    EXPECT_FALSE(f.h.ui().formsShown().contains(QStringLiteral("Selection")));
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_TRUE(f.newLines(before).isEmpty());
}

// A size of 0 or below is refused by the dialog: a negative size is not a cancel.
TEST(NpChart, NegativeSizeIsRefusedNotTakenAsACancel) {
    Harness h;
    PnSubForm form(h.main(), 4);
    form.show();
    auto* text = form.findChild<QLineEdit*>("Pntxt");
    ASSERT_NE(text, nullptr);
    // A size of −1 is refused like 0: the form stays open and does not report a cancel.
    text->setText(QStringLiteral("-1"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(text, &enter);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.cancelled());
    ASSERT_FALSE(h.messages().empty());
    EXPECT_EQ(h.messages().back().text, QStringLiteral("유효한 숫자를 입력하세요"));
}

}  // namespace
}  // namespace tarvo
