// The x-MR chart and the MR chart alone end to end: a worksheet column, the tool, the dialogs
// answered, then the window's table, charts and labels, the messages and the session log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <utility>

#include "app/ctlchart/control_chart_commands.h"
#include "app/individuals/individuals_commands.h"
#include "app/resultwin/control_form.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

const QString kStartXmr = QStringLiteral("x-MR 관리도 작성이 시작되었습니다");
const QString kDoneXmr = QStringLiteral("x-MR 관리도 작성이 완료되었습니다");
const QString kCancelXmr = QStringLiteral("x-MR 관리도 작성이 취소되었습니다");
const QString kStartMr = QStringLiteral("MR 관리도 작성이 시작되었습니다");
const QString kDoneMr = QStringLiteral("MR 관리도 작성이 완료되었습니다");
const QString kCancelMr = QStringLiteral("MR 관리도 작성이 취소되었습니다");
const QString kNotSuitable = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");
// series() writes H in place of each hole so whole series compare with EXPECT_EQ; a NaN would
// never equal itself.
constexpr double H = -999;  // a hole in series()

struct Fixture {
    Harness h;

    // Both command sets are bound before any run, so the tools and the "mnuMR" command exist for
    // the runs below.
    Fixture() {
        bindControlChartCommands(h.main());
        bindIndividualsCommands(h.main());
    }
    // One value per row down column 1, starting at row 1.
    void column(const QStringList& values) {
        std::vector<QStringList> rows;
        for (const QString& v : values) rows.push_back({v});
        h.fill(1, 1, rows);
    }
    // The x-MR chart: the limit dialog answered (typed limits when given), then the x-axis
    // dialog by order.
    void runXmr(const QStringList& typed = {}) {
        // Answers are registered before the click, since the dialogs open during it. With typed
        // limits, ControlOpt is clicked and six boxes are filled in order: the x chart's UCL, CL
        // and LCL, then the MR chart's. So typed needs at least six entries.
        h.ui().onForm("ControlTwoLimit", [typed](QDialog& d) {
            if (!typed.isEmpty()) {
                Harness::clickButton(d, "ControlOpt");
                const char* names[] = {"UCL1txt", "CL1txt", "LCL1txt",
                                       "UCL2txt", "CL2txt", "LCL2txt"};
                for (int i = 0; i < 6; ++i) Harness::setText(d, names[i], typed[i]);
            }
            Harness::clickButton(d, "Okay");
        });
        // Ok on the x-axis dialog keeps the labels by order.
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.click("mnuX-Rs");
        flush();
    }
    // The stored layout has no "mnuMR" tool: the command is run by name.
    void runMr() {
        const Command* command = h.main().commands().command("mnuMR");
        ASSERT_TRUE(command);
        (*command)();
        flush();
    }
    // Runs pending deferred deletions, so a window closed with deleteLater is gone before forms()
    // counts the windows.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // qobject_cast yields null for child windows that are not a ControlForm, so those are skipped.
    std::vector<ControlForm*> forms() {
        std::vector<ControlForm*> out;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* form = qobject_cast<ControlForm*>(w)) out.push_back(form);
        return out;
    }
    // The newest form; every caller first asserts that one exists, since back() on an empty list
    // is undefined.
    ControlForm& window() { return *forms().back(); }
    // The log lines written since the log held `before` lines.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

// Sheet::text takes the column first, then the row.
QStringList column(const grid::Sheet& s, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << QString::fromStdString(s.text(col, r));
    return out;
}
std::vector<double> series(const chart::Chart2D& c, int s) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(1).Data;
    // Points are counted from 1 in the first chart group; holes become H.
    for (int p = 1; p <= d.NumPoints(s); ++p) out.push_back(d.IsHole(s, p) ? H : d.Y(s, p));
    return out;
}
QStringList labels(const chart::Axis& a) {
    QStringList out;
    for (const chart::ValueLabel& l : a.ValueLabels) out << l.Text;
    return out;
}
const chart::Chart2D& one(const ControlForm& w) { return std::as_const(*w.ChartOne()).Chart(); }
const chart::Chart2D& two(const ControlForm& w) { return std::as_const(*w.ChartTwo()).Chart(); }

TEST(XmrChart, ComputedLimitsFillTableChartsAndLog) {
    Fixture f;
    f.column({"10", "12", "11", "15"});
    f.h.selectBlock(1, 1, 1, 4);
    // The log size before the run, so only the lines this run adds are compared.
    const int before = f.h.log().size();
    f.runXmr();

    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::BothCharts);
    EXPECT_EQ(w.caption(), QStringLiteral("x-MR 관리도"));
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before), QStringList({kStartXmr, kDoneXmr}));

    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(s.MaxRows(), 4 + 13);
    EXPECT_EQ(column(s, 1, 4), QStringList({"10", "12", "11", "15"}));
    EXPECT_EQ(column(s, 2, 4), QStringList(4, "18.20666667"));
    EXPECT_EQ(column(s, 3, 4), QStringList(4, "12"));
    EXPECT_EQ(column(s, 6, 4), QStringList({"", "2", "1", "4"}));
    EXPECT_EQ(column(s, 8, 4), QStringList({"", "2.333333333", "2.333333333", "2.333333333"}));

    const chart::Chart2D& up = one(w);
    // Series 10 of the x chart holds its upper 2σ line, 12 + 1.77266…·7/3 rounded to 8 decimals,
    // at each of the four points.
    EXPECT_EQ(series(up, 10), std::vector<double>(4, 16.13622222));
    EXPECT_EQ(labels(up.Axes(3)), QStringList({"UCL= 18.20666667", "LCL= 5.79333333", "CL= 12"}));
    EXPECT_EQ(up.Axes(2).Title.Text, QStringLiteral("x"));
    // Four points at 1 … 4 give an x axis from 0.95 to 4.05.
    EXPECT_DOUBLE_EQ(up.AxisMin(1), 0.95);
    EXPECT_DOUBLE_EQ(up.AxisMax(1), 4.05);

    const chart::Chart2D& low = two(w);
    // The moving-range chart keeps four points, the first a hole, and its UCL line has a hole at
    // the same place.
    EXPECT_EQ(series(low, 4), (std::vector<double>{H, 2, 1, 4}));
    EXPECT_EQ(series(low, 1), (std::vector<double>{H, 7.623, 7.623, 7.623}));
    EXPECT_EQ(labels(low.Axes(1)), QStringList({"2", "3", "4"}));
    EXPECT_EQ(labels(low.Axes(3)), QStringList({"UCL= 7.623", "LCL= 0", "CL= 2.33333333"}));
    EXPECT_EQ(low.Axes(2).Title.Text, QStringLiteral("MR"));
    // Both charts span the same x range, so the moving range of point i stands under point i.
    EXPECT_DOUBLE_EQ(low.AxisMin(1), up.AxisMin(1));
    EXPECT_DOUBLE_EQ(low.AxisMax(1), up.AxisMax(1));
}

TEST(XmrChart, TypedLimits) {
    Fixture f;
    f.column({"10", "12", "11", "15"});
    f.h.selectBlock(1, 1, 1, 4);
    f.runXmr({"20", "12", "8", "5", "2", "0"});
    ASSERT_EQ(f.forms().size(), 1u);
    const grid::Sheet& s = f.window().dataSheet();
    EXPECT_EQ(column(s, 2, 4), QStringList(4, "20"));
    EXPECT_EQ(column(s, 8, 2), QStringList({"", "2"}));
    EXPECT_EQ(series(one(f.window()), 10), std::vector<double>(4, 17.333328));
    EXPECT_EQ(series(one(f.window()), 11), std::vector<double>(4, 9.333336));
}

// With typed limits one value makes a chart: the moving-range chart has no point and its x axis
// keeps a range in the right order.
TEST(XmrChart, TypedLimitsOfASingleValue) {
    // Typed limits skip the n < 2 check of the computed path, so one value still opens a window;
    // the moving-range chart's only point is a hole.
    Fixture f;
    f.column({"10"});
    f.h.selectBlock(1, 1, 1, 1);
    f.runXmr({"20", "12", "8", "5", "2", "0"});
    ASSERT_EQ(f.forms().size(), 1u);
    const chart::Chart2D& low = two(f.window());
    EXPECT_EQ(series(low, 4), std::vector<double>{H});
    EXPECT_LT(low.AxisMin(1), low.AxisMax(1));
}

// Individual values may lie below zero: typed x limits that are all negative are accepted.
TEST(XmrChart, NegativeTypedLimitsOfTheXChart) {
    Fixture f;
    f.column({"-4", "-6", "-5", "-7"});
    f.h.selectBlock(1, 1, 1, 4);
    const int before = f.h.log().size();
    // The x limits are checked only for their order, UCL above CL above LCL, so negative values
    // pass; column 4 shows the typed LCL.
    f.runXmr({"-1", "-5", "-10", "5", "2", "0"});
    ASSERT_EQ(f.forms().size(), 1u);
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before), QStringList({kStartXmr, kDoneXmr}));
    EXPECT_EQ(column(f.window().dataSheet(), 4, 4), QStringList(4, "-10"));
}

TEST(XmrChart, Refusals) {
    Fixture f;
    f.column({"4", "4", "4"});
    f.h.selectBlock(1, 1, 1, 3);
    int before = f.h.log().size();
    // Equal values give MR̄ = 0 and limits that fail the order check: no window, one message, and
    // both the start and cancel lines.
    f.runXmr();
    EXPECT_TRUE(f.forms().empty());
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages().back().text, kNotSuitable);
    EXPECT_EQ(f.newLines(before), QStringList({kStartXmr, kCancelXmr}));

    // A gap in the column: the start line, the message, no cancel line.
    f.h.type(1, 2, "");
    before = f.h.log().size();
    f.runXmr();
    EXPECT_TRUE(f.forms().empty());
    EXPECT_EQ(f.h.messages().back().text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_EQ(f.newLines(before), QStringList({kStartXmr}));

    // Two columns: the refusal text only.
    f.h.type(2, 1, "1");
    f.h.selectBlock(1, 1, 2, 3);
    before = f.h.log().size();
    f.runXmr();
    EXPECT_EQ(f.h.messages().back().text,
              QStringLiteral("시료군의 크기가 1인 경우에만 x-MR 관리도를 그릴수 있습니다"));
    EXPECT_TRUE(f.newLines(before).isEmpty());
}

TEST(MrChart, SkipsInvalidCellsAndFillsTheLowerChart) {
    Fixture f;
    // The empty and non-numeric cells read as empty and are skipped, leaving 5, 7, 4, 4.5: ranges
    // 2, 3, 0.5, CL 5.5/3 and UCL 5.9895.
    f.column({"5", "7", "", "abc", "4", "4.5"});
    f.h.selectBlock(1, 1, 1, 6);
    const int before = f.h.log().size();
    f.runMr();

    ASSERT_EQ(f.forms().size(), 1u);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_FALSE(w.chartOneShown());
    EXPECT_TRUE(w.chartTwoShown());
    EXPECT_EQ(w.caption(), QStringLiteral("MR 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({kStartMr, kDoneMr}));

    const grid::Sheet& s = w.dataSheet();
    EXPECT_EQ(s.MaxRows(), 4);
    EXPECT_EQ(column(s, 6, 4), QStringList({"", "2", "3", "0.5"}));
    EXPECT_EQ(column(s, 7, 4), QStringList({"", "5.9895", "5.9895", "5.9895"}));
    EXPECT_EQ(column(s, 9, 4), QStringList({"", "0", "0", "0"}));

    const chart::Chart2D& low = two(w);
    EXPECT_EQ(series(low, 4), (std::vector<double>{H, 2, 3, 0.5}));
    EXPECT_EQ(series(low, 2), std::vector<double>(4, H));
    EXPECT_EQ(labels(low.Axes(3)), QStringList({"UCL= 5.9895", "LCL= 0", "CL= 1.833333"}));
    EXPECT_EQ(low.Axes(2).Title.Text, QStringLiteral("Moving Range"));
    // The MR chart alone carries the caption as its header. Its x axis is fixed to start at 1.95,
    // just before the second point, while the maximum stays at 4.05.
    EXPECT_EQ(low.Header.Text, QStringLiteral("MR 관리도"));
    EXPECT_DOUBLE_EQ(low.AxisMin(1), 1.95);
    EXPECT_DOUBLE_EQ(low.AxisMax(1), 4.05);
}

// A block dragged upwards is read from its bottom row.
TEST(MrChart, ReadsAnUpwardBlockFromTheBottom) {
    Fixture f;
    f.column({"5", "7", "4", "4.5"});
    // Rows 4 up to 1 read as 4.5, 4, 7, 5, so the moving ranges come out reversed: 0.5, 3, 2.
    f.h.selectBlock(1, 4, 1, 1);
    f.runMr();
    ASSERT_EQ(f.forms().size(), 1u);
    EXPECT_EQ(column(f.window().dataSheet(), 6, 4), QStringList({"", "0.5", "3", "2"}));
}

TEST(MrChart, Refusals) {
    Fixture f;
    f.column({"3", "3", "3"});
    f.h.selectBlock(1, 1, 1, 3);
    int before = f.h.log().size();
    // Equal values give a centre line of 0, refused with the start and cancel lines.
    f.runMr();
    EXPECT_TRUE(f.forms().empty());
    EXPECT_EQ(f.h.messages().back().text, kNotSuitable);
    EXPECT_EQ(f.newLines(before), QStringList({kStartMr, kCancelMr}));

    // Two columns: the refusal text, then the cancel line.
    f.h.type(2, 1, "1");
    f.h.selectBlock(1, 1, 2, 3);
    before = f.h.log().size();
    f.runMr();
    EXPECT_EQ(f.h.messages().back().text,
              QStringLiteral("시료군의 크기가 1인 경우에만 MR 관리도를 그릴수 있습니다"));
    EXPECT_EQ(f.newLines(before), QStringList({kCancelMr}));
}

}  // namespace
}  // namespace tarvo
