// The x̄-R chart, the x̄ chart alone and the R chart alone end to end: a worksheet block, the
// tool, the dialogs answered, then the window's table, charts, styles and labels, the messages
// and the session log.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <utility>

#include "app/ctlchart/control_chart_commands.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/result_services.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_r/xbar_r_commands.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The session-log lines an x̄-R run writes when it starts, completes and is cancelled; the tests
// compare them against the lines added to the log during the run.
const QString kStartXR = QStringLiteral("xbar-R 관리도 작성이 시작되었습니다");
const QString kDoneXR = QStringLiteral("xbar-R 관리도 작성이 완료되었습니다");
const QString kCancelXR = QStringLiteral("xbar-R 관리도 작성이 취소되었습니다");
// The warning that the refusal cases expect, among others, when the data give no spread to set
// computed limits by.
const QString kNotSuitable = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");
const QString kNoData = QStringLiteral("유효한 자료를 입력하세요");
const QString kNoFirstOrSize =
    QStringLiteral("유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다");

// Five subgroups of four: means 11.5, 11, 14, 10, 12 (x̿ = 11.7), ranges 3, 2, 2, 2, 2
// (R̄ = 2.2). With A2 = 0.729 and D4 = 2.282 the x̄ limits are 13.3038 and 10.0962, so
// subgroups 3 and 4 lie beyond them; the R chart's UCL is 5.0204 and its LCL 0.
const std::vector<QStringList> kBlock = {
    {"10", "12", "11", "13"}, {"11", "11", "12", "10"}, {"13", "14", "15", "14"},
    {"9", "10", "11", "10"},  {"12", "11", "13", "12"},
};

// Each test builds its own Fixture, so every run starts from a fresh harness with one worksheet
// and an empty message list.
struct Fixture {
    Harness h;

    // Both command sets are bound before any tool is clicked or any command is looked up by name.
    Fixture() {
        bindControlChartCommands(h.main());
        bindXbarRCommands(h.main());
    }
    // The x̄-R chart: the limit dialog answered (typed limits when given), then the x-axis
    // dialog by `xAxis`.
    void runXbarR(const QStringList& typed, std::function<void(QDialog&)> xAxis) {
        // The handler runs when the limit dialog is shown during the click below, so it must be
        // registered before the click.
        h.ui().onForm("ControlTwoLimit", [typed](QDialog& d) {
            // An empty `typed` leaves the dialog as it opens, and the run computes its limits from
            // the data.
            if (!typed.isEmpty()) {
                // ControlOpt switches the dialog to typed limits before the six boxes are filled.
                Harness::clickButton(d, "ControlOpt");
                // The order matches `typed`: the x̄ UCL, CL and LCL, then the R UCL, CL and LCL.
                // For example, typed[5] ends up in table column 9, the R LCL.
                const char* names[] = {"UCL1txt", "CL1txt", "LCL1txt",
                                       "UCL2txt", "CL2txt", "LCL2txt"};
                // `typed` must hold at least six entries whenever it is not empty.
                for (int i = 0; i < 6; ++i) Harness::setText(d, names[i], typed[i]);
            }
            // Okay closes the dialog as accepted, and the run goes on to the x-axis dialog.
            Harness::clickButton(d, "Okay");
        });
        // An empty `xAxis` registers no handler, for runs that are refused before the x-axis
        // dialog appears.
        if (xAxis) h.ui().onForm("ControlData", std::move(xAxis));
        h.click("mnuBarX-R");
        // Flushing after the click lets windows and dialogs scheduled for deletion go away before
        // forms() counts the open windows.
        flush();
    }
    // Ok with no option chosen keeps the points labelled by order, 1 to n, as the first test
    // checks on axis 1.
    static void byOrder(QDialog& d) { Harness::clickButton(d, "Ok"); }
    // The stored layout has no tool for the charts alone: their commands are run by name, as
    // the dispatcher runs a command without a pending analysis code.
    void runCommand(const char* name) {
        const Command* command = h.main().commands().command(name);
        // ASSERT_TRUE returns from this void function when the command is missing, so the call
        // below is never made through a null pointer.
        ASSERT_TRUE(command);
        (*command)();
        flush();
    }
    // Delivers the pending deferred deletions of all objects, so that a window closed with
    // deleteLater no longer appears among the child windows.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The control-chart windows open, in load order.
    std::vector<ControlForm*> forms() {
        std::vector<ControlForm*> out;
        // The cast filters out the worksheet and any other window that is not a ControlForm.
        for (ChildWindow* w : h.main().childWindows())
            if (auto* form = qobject_cast<ControlForm*>(w)) out.push_back(form);
        return out;
    }
    int openForms() { return static_cast<int>(forms().size()); }
    // This assumes at least one form is open, so the tests assert openForms() before calling it.
    ControlForm& window() { return *forms().back(); }
    // The session lines written since `before` lines were there.
    QStringList newLines(int before) const { return h.log().mid(before); }
};

// Row 0 holds the column headers, and data rows start at 1.
QString text(const grid::Sheet& s, int col, int row) {
    return QString::fromStdString(s.text(col, row));
}
QStringList column(const grid::Sheet& s, int col, int rows) {
    QStringList out;
    for (int r = 1; r <= rows; ++r) out << text(s, col, r);
    return out;
}
// Reads series `s` of chart group 1 with 1-based point indices. Holes become -999 (H), so a whole
// series can be compared with EXPECT_EQ.
std::vector<double> series(const chart::Chart2D& c, int s) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(1).Data;
    for (int p = 1; p <= d.NumPoints(s); ++p) out.push_back(d.IsHole(s, p) ? -999 : d.Y(s, p));
    return out;
}
QStringList labels(const chart::Axis& a) {
    QStringList out;
    for (const chart::ValueLabel& l : a.ValueLabels) out << l.Text;
    return out;
}
constexpr double H = -999;  // a hole in series()

// std::as_const selects the const Chart() accessor, so the test only reads the chart.
const chart::Chart2D& one(const ControlForm& w) { return std::as_const(*w.ChartOne()).Chart(); }
const chart::Chart2D& two(const ControlForm& w) { return std::as_const(*w.ChartTwo()).Chart(); }

// Red is the colour of an out-of-limit code in the table, and blue the colour of the legend title.
const grid::ColorRef kRed = grid::rgbColor(255, 0, 0);
const grid::ColorRef kBlue = grid::rgbColor(0, 0, 255);

TEST(XbarRChart, ComputedLimitsFillTableChartsLabelsLegendAndLog) {
    Fixture f;
    // The block's four columns and five rows: each row is one subgroup of four values.
    f.h.fill(1, 1, kBlock);
    f.h.selectBlock(1, 1, 4, 5);
    // The log length before the run, so that newLines() returns only the lines this run wrote.
    const int before = f.h.log().size();
    f.runXbarR({}, Fixture::byOrder);

    ASSERT_EQ(f.openForms(), 1);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::BothCharts);
    EXPECT_TRUE(w.chartOneShown());
    EXPECT_TRUE(w.chartTwoShown());
    EXPECT_EQ(resultServices(f.h.main()).CurrentControlForm, &w);
    EXPECT_EQ(w.caption(), QStringLiteral("xbar-R 관리도"));
    EXPECT_TRUE(w.frame() && w.frame()->isVisible());
    EXPECT_EQ(f.h.main().activeChild(), &w);
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(f.newLines(before), QStringList({kStartXR, kDoneXR}));

    const grid::Sheet& s = w.dataSheet();
    // Five columns per half (the statistic, UCL, CL, LCL and decision code), first x̄, then R.
    EXPECT_EQ(s.MaxCols(), 10);
    // There are 5 subgroup rows and 13 legend rows: two empty rows (6 and 7), the title (8) and
    // ten code lines (9 to 18).
    EXPECT_EQ(s.MaxRows(), 5 + 13);
    QStringList headers;
    for (int c = 1; c <= 10; ++c) headers << text(s, c, 0);
    EXPECT_EQ(headers, QStringList({"xbar", "관리상한", "중심선", "관리하한", "관리도 판정코드",
                                    "R", "관리상한", "중심선", "관리하한", "관리도 판정코드"}));
    EXPECT_EQ(column(s, 1, 5), QStringList({"11.5", "11", "14", "10", "12"}));
    EXPECT_EQ(column(s, 2, 5), QStringList(5, "13.3038"));
    EXPECT_EQ(column(s, 3, 5), QStringList(5, "11.7"));
    EXPECT_EQ(column(s, 4, 5), QStringList(5, "10.0962"));
    // Subgroup 3 is marked because 14 > 13.3038, and subgroup 4 because 10 < 10.0962.
    EXPECT_EQ(column(s, 5, 5), QStringList({"", "", "* ", "* ", ""}));
    EXPECT_EQ(column(s, 6, 5), QStringList({"3", "2", "2", "2", "2"}));
    EXPECT_EQ(column(s, 7, 5), QStringList(5, "5.0204"));
    EXPECT_EQ(column(s, 8, 5), QStringList(5, "2.2"));
    EXPECT_EQ(column(s, 9, 5), QStringList(5, "0"));
    // No range lies beyond 0 and 5.0204, and none earns a run code, so every R code cell stays
    // empty.
    EXPECT_EQ(column(s, 10, 5), QStringList(5, ""));
    EXPECT_EQ(s.format(1, 1).TypeHAlign, grid::kAlignRight);
    EXPECT_EQ(s.format(5, 3).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(5, 3).ForeColor, kRed);
    EXPECT_EQ(s.ColWidth(3), 12);
    EXPECT_EQ(s.ColWidth(6), 9);
    EXPECT_EQ(s.RowHeight(0), 15);
    // The legend: two empty rows, its title in blue, the ten code lines in size 11.
    EXPECT_EQ(text(s, 1, 6), "");
    EXPECT_EQ(text(s, 1, 7), "");
    EXPECT_EQ(text(s, 1, 8), " [관리도 판정코드] ");
    EXPECT_EQ(s.format(1, 8).ForeColor, kBlue);
    EXPECT_EQ(text(s, 1, 9), " * : 관리한계선을 벗어난 이상점");
    EXPECT_EQ(s.format(1, 9).FontSize, 11.0f);
    EXPECT_EQ(text(s, 1, 18), " I : 연속 10 점 중 적어도 4 점이 2σ와 3σ사이에 있을때");

    const chart::Chart2D& up = one(w);
    // Series 1 to 3 are the UCL, LCL and CL lines; series 4 is the statistic.
    EXPECT_EQ(series(up, 1), std::vector<double>(5, 13.3038));
    EXPECT_EQ(series(up, 2), std::vector<double>(5, 10.0962));
    EXPECT_EQ(series(up, 3), std::vector<double>(5, 11.7));
    EXPECT_EQ(series(up, 4), (std::vector<double>{11.5, 11, 14, 10, 12}));
    // Series 5 holds the run-rule rings, which are all holes here because no x̄ point earns a run
    // code.
    EXPECT_EQ(series(up, 5), std::vector<double>(5, H));
    // Series 7 and 9 hold the out-of-limit marks, placed only at subgroups 3 and 4.
    EXPECT_EQ(series(up, 7), (std::vector<double>{H, H, 14, 10, H}));
    EXPECT_EQ(series(up, 9), (std::vector<double>{H, H, 14, 10, H}));
    // The 2σ lines are 11.7 ± 0.66666666666 × 1.6038 (the limit distance 0.729 × 2.2), which gives
    // 12.7692 and 10.6308.
    EXPECT_EQ(series(up, 10), std::vector<double>(5, 12.7692));
    EXPECT_EQ(series(up, 11), std::vector<double>(5, 10.6308));
    EXPECT_EQ(up.Header.Text, QStringLiteral("xbar-R 관리도"));
    EXPECT_EQ(up.Footer.Text, QString());
    EXPECT_EQ(labels(up.Axes(1)), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(up.Axes(1).AnnotationAngle, 0);
    EXPECT_TRUE(up.Axes(3).AxisShowing);
    // The right-axis labels of the x̄ chart come in the order UCL, LCL, CL. The R chart below
    // lists UCL, CL, LCL.
    EXPECT_EQ(labels(up.Axes(3)), QStringList({"UCL= 13.3038", "LCL= 10.0962", "CL= 11.7"}));
    EXPECT_EQ(up.Axes(2).Title.Text, QStringLiteral("xbar"));
    // The x axis runs 0.05 beyond the first and last point: 1 − 0.05 and 5 + 0.05.
    EXPECT_DOUBLE_EQ(up.AxisMin(1), 0.95);
    EXPECT_DOUBLE_EQ(up.AxisMax(1), 5.05);
    EXPECT_LT(up.AxisMin(2), 10);
    EXPECT_GT(up.AxisMax(2), 14);
    // The right axis shares the left axis's maximum, so its limit labels line up with the plotted
    // lines.
    EXPECT_EQ(up.AxisMax(2), up.AxisMax(3));
    EXPECT_EQ(up.ChartGroups(1).StyleOf(4).SymBol.Shape, chart::kSymbolFillCircle);

    const chart::Chart2D& low = two(w);
    EXPECT_EQ(series(low, 1), std::vector<double>(5, 5.0204));
    EXPECT_EQ(series(low, 2), std::vector<double>(5, 0));
    EXPECT_EQ(series(low, 3), std::vector<double>(5, 2.2));
    EXPECT_EQ(series(low, 4), (std::vector<double>{3, 2, 2, 2, 2}));
    // The R chart has no out-of-limit marks and no 2σ lines (series 10 and 11) in this block.
    EXPECT_EQ(series(low, 7), std::vector<double>(5, H));
    EXPECT_EQ(series(low, 10), std::vector<double>(5, H));
    EXPECT_EQ(series(low, 11), std::vector<double>(5, H));
    // The header appears only on the upper chart, and the footer only on the lower one.
    EXPECT_EQ(low.Header.Text, QString());
    EXPECT_EQ(low.Footer.Text, QStringLiteral("Sample"));
    // With an LCL of 0 the R-chart LCL line is drawn with no pattern.
    EXPECT_EQ(low.ChartGroups(1).StyleOf(2).Line.Pattern, chart::kLineNone);  // LCL 0
    EXPECT_EQ(labels(low.Axes(3)), QStringList({"UCL= 5.0204", "CL= 2.2", "LCL= 0"}));
    EXPECT_EQ(low.Axes(2).Title.Text, QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(low.AxisMax(1), 5.05);
}

TEST(XbarRChart, RunRuleCodesFollowTheOutOfLimitCodeAndRingThePoints) {
    // Seven subgroups below the centre line, then eight above: rule A on both runs of the x̄
    // chart.
    Fixture f;
    std::vector<QStringList> block;
    for (int k = 0; k < 14; ++k) {
        // Subgroups 0 to 6 are (10, 11) with mean 10.5; subgroups 7 to 13 are (20, 21) with mean
        // 20.5. Every range is 1.
        const int base = k < 7 ? 10 : 20;
        block.push_back({QString::number(base), QString::number(base + 1)});
    }
    // The last subgroup has mean 16.5, within the limits but above x̿, and a range of 3.
    block.push_back({"15", "18"});
    f.h.fill(1, 1, block);
    f.h.selectBlock(1, 1, 2, 15);
    f.runXbarR({}, Fixture::byOrder);
    ASSERT_EQ(f.openForms(), 1);
    const grid::Sheet& s = f.window().dataSheet();
    // x̿ = 15.5 + 1/15, R̄ = 17/15, UCL ≈ 17.70: the upper run lies beyond the limit too.
    EXPECT_EQ(text(s, 5, 1), "* A ");
    EXPECT_EQ(text(s, 5, 8), "* A ");
    // Subgroup 15 lies within the limits, yet it closes the run of eight above the centre line, so
    // it gets rule A alone.
    EXPECT_EQ(text(s, 5, 15), "A ");
    // Fourteen ranges of 1 below R̄ = 17/15: rules C and D mark the whole window, the range of
    // 3 above the centre line included.
    EXPECT_EQ(text(s, 10, 15), "C D ");
    // The ring series place their marks on the x̄ values of the coded subgroups: 10.5 on the
    // first, 16.5 on the last.
    const std::vector<double> rings = series(one(f.window()), 5);
    EXPECT_EQ(rings[0], 10.5);
    EXPECT_EQ(rings[14], 16.5);
    // Series 5 and 6, the two rings, carry the same values.
    EXPECT_EQ(series(one(f.window()), 6), rings);
}

TEST(XbarRChart, TypedLimitsAreUsedAsTheyStand) {
    struct Case {
        QStringList typed;
        QStringList lowerLabels;
        std::vector<double> lowerLcl;
        int lclPattern;
    };
    const Case cases[] = {
        {{"13", "11.5", "10", "5", "2", "0.5"},
         {"UCL= 5", "CL= 2", "LCL= 0.5"},
         std::vector<double>(5, 0.5),
         chart::kLineShortDash},
        // A negative R-chart LCL draws no LCL line values and gets no label.
        {{"13", "11.5", "10", "5", "2", "-1"},
         {"UCL= 5", "CL= 2"},
         std::vector<double>(5, H),
         chart::kLineShortDash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join("|").toStdString());
        Fixture f;
        f.h.fill(1, 1, kBlock);
        f.h.selectBlock(1, 1, 4, 5);
        f.runXbarR(c.typed, Fixture::byOrder);
        ASSERT_EQ(f.openForms(), 1);
        ControlForm& w = f.window();
        const grid::Sheet& s = w.dataSheet();
        // The table shows typed limits as they were typed, with no rounding and no recomputation.
        EXPECT_EQ(column(s, 2, 1), QStringList({"13"}));
        EXPECT_EQ(column(s, 3, 1), QStringList({"11.5"}));
        EXPECT_EQ(column(s, 4, 1), QStringList({"10"}));
        EXPECT_EQ(column(s, 9, 1), QStringList({c.typed[5]}));
        // 14 lies above 13; 10 on the LCL is not beyond it.
        EXPECT_EQ(column(s, 5, 5), QStringList({"", "", "* ", "", ""}));
        // The 2σ line is 11.5 + 0.666666 × (13 − 11.5) = 12.499999 rather than 12.5, because the
        // factor has six sixes.
        EXPECT_EQ(series(one(w), 10), std::vector<double>(5, 11.5 + 0.666666 * 1.5));
        EXPECT_EQ(series(two(w), 2), c.lowerLcl);
        EXPECT_EQ(labels(two(w).Axes(3)), c.lowerLabels);
        // Both cases draw the LCL with a short dash, including the negative LCL whose values are
        // holes.
        EXPECT_EQ(two(w).ChartGroups(1).StyleOf(2).Line.Pattern, c.lclPattern);
    }
}

TEST(XbarRChart, DateLabelsFromTheRowsOfTheSubgroupsAtEachAngle) {
    for (const char* angle : {"Angle0", "Angle45", "Angle90", "Angle225", "Angle270"}) {
        SCOPED_TRACE(angle);
        Fixture f;
        // The data sit in columns 2 to 5, and column 1 holds one date per row, with row 3 left
        // empty.
        f.h.fill(2, 1, kBlock);
        f.h.fill(1, 1, {{"1/3"}, {"1/4"}, {""}, {"1/6"}, {"1/7"}});
        // Dragged from the bottom right: subgroup 1 is row 5.
        f.h.selectBlock(5, 5, 2, 1);
        f.runXbarR({}, [angle](QDialog& d) {
            Harness::clickButton(d, "DateOpt");
            // Row 0 of the list is its first entry, here the date column.
            Harness::chooseRow(d, "DateColList", 0);
            Harness::clickButton(d, angle);
            Harness::clickButton(d, "Ok");
        });
        ASSERT_EQ(f.openForms(), 1);
        // mid(5) drops the five letters "Angle": "Angle45" gives 45 and "Angle225" gives 225.
        const int degrees = QString::fromLatin1(angle).mid(5).toInt();
        for (const chart::Chart2D* c : {&one(f.window()), &two(f.window())}) {
            // The labels follow the reversed order of the subgroups. The empty date cell gives an
            // empty label; the subgroup is not dropped.
            EXPECT_EQ(labels(c->Axes(1)), QStringList({"1/7", "1/6", "", "1/4", "1/3"}));
            EXPECT_EQ(c->Axes(1).AnnotationAngle, degrees);
        }
        // The means reversed accordingly: row 5 (12) first, row 1 (11.5) last.
        EXPECT_EQ(column(f.window().dataSheet(), 1, 5),
                  QStringList({"12", "10", "14", "11", "11.5"}));
    }
}

TEST(XbarRChart, CancelledXAxisDialogLeavesNoWindowNoMessageNoLogLine) {
    Fixture f;
    f.h.fill(1, 1, kBlock);
    f.h.selectBlock(1, 1, 4, 5);
    const QStringList log = f.h.log();
    int limitResult = -1;
    f.h.ui().onForm("ControlTwoLimit", [&](QDialog& d) {
        Harness::clickButton(d, "Okay");
        limitResult = d.result();
    });
    // Cancelling the x-axis dialog ends the run without any warning.
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Cancle"); });
    f.h.click("mnuBarX-R");
    f.flush();
    EXPECT_EQ(f.openForms(), 0);
    // Only the worksheet window is left; no chart window opened and stayed open.
    EXPECT_EQ(f.h.windowCaptions(), QStringList({QStringLiteral("WorkSheet 1")}));
    // The log is unchanged: a cancel at the x-axis dialog writes neither a start line nor a cancel
    // line.
    EXPECT_EQ(f.h.log(), log);
    EXPECT_TRUE(f.h.messages().empty());
    EXPECT_EQ(limitResult, QDialog::Accepted);  // the limit dialog closed with the run
}

TEST(XbarRChart, RefusalsShowTheirMessageLeaveNoWindowAndLogAsDue) {
    struct Case {
        const char* name;
        std::vector<QStringList> data;
        std::function<void(Harness&)> select;
        bool typed;
        QString message;
        QStringList lines;
    };
    const auto block = [](int c1, int r1, int c2, int r2) {
        return [=](Harness& h) { h.selectBlock(c1, r1, c2, r2); };
    };
    // Each row holds equal values, so every range is 0, R̄ = 0, and computed limits fall on the
    // centre line.
    const std::vector<QStringList> equal = {{"5", "5"}, {"7", "7"}, {"6", "6"}};
    // Refusals found before the run starts write no log line. Refusals found while computing write
    // the start and cancel lines, except a first subgroup with letters, which writes only the
    // cancel line.
    const Case cases[] = {
        {"empty sheet", {}, block(1, 1, 2, 2), false, kNoData, {}},
        {"no block",
         kBlock,
         [](Harness& h) { h.selectCell(1, 1); },
         false,
         QStringLiteral("유효한 자료를 선택하세요"),
         {}},
        {"one column",
         kBlock,
         block(2, 1, 2, 5),
         false,
         QStringLiteral("시료군의 크기가 1인 경우에는 x-MR 관리도를 그려야 합니다"),
         {}},
        {"one whole column",
         kBlock,
         [](Harness& h) { h.selectColumns(3, 3); },
         false,
         QStringLiteral("시료군의 크기가 1인 경우에는 x-MR 관리도를 그려야 합니다"),
         {}},
        {"no number in the first column",
         {{"", "1"}, {"x", "2"}},
         block(1, 1, 2, 2),
         false,
         QStringLiteral("유효한 자료가 없는 열이 있습니다"),
         {}},
        {"third subgroup short",
         {{"1", "2"}, {"3", "4"}, {"5", ""}},
         block(1, 1, 2, 3),
         false,
         QStringLiteral("선택한 자료 크기가 같지 않거나 비어있습니다"),
         {kStartXR, kCancelXR}},
        {"first subgroup with letters",
         {{"1", "a"}, {"3", "4"}},
         block(1, 1, 2, 2),
         false,
         QStringLiteral("선택한 자료 크기가 같지 않거나 비어있습니다"),
         {kCancelXR}},
        {"no spread", equal, block(1, 1, 2, 3), false, kNotSuitable, {kStartXR, kCancelXR}},
        {"whole rows of one column",
         {{"1"}, {"2"}, {"4"}},
         [](Harness& h) { h.selectRows(1, 3); },
         false,
         kNotSuitable,
         {kStartXR, kCancelXR}},
        // The whole sheet is not refused for its one data column: the run goes through the
        // x-axis dialog and ends with subgroups of one value.
        {"whole sheet of one column",
         {{"1"}, {"2"}, {"4"}},
         [](Harness& h) { h.selectSheet(); },
         false,
         kNotSuitable,
         {kStartXR, kCancelXR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Cases with no data leave the sheet blank.
        if (!c.data.empty()) f.h.fill(1, 1, c.data);
        c.select(f.h);
        const int before = f.h.log().size();
        f.runXbarR({}, Fixture::byOrder);
        // Every refusal shows exactly one warning, titled as checked below.
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages()[0].text, c.message);
        EXPECT_EQ(f.h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(f.h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(f.newLines(before), c.lines);
        EXPECT_EQ(f.openForms(), 0);
        // No chart window is left open beside the worksheet.
        EXPECT_EQ(f.h.windowCaptions(), QStringList({QStringLiteral("WorkSheet 1")}));
    }
}

TEST(XbarRChart, WholeSheetOfOneColumnAsksForTheXAxisFirst) {
    Fixture f;
    f.h.fill(1, 1, {{"1"}, {"2"}, {"4"}});
    f.h.selectSheet();
    f.runXbarR({}, Fixture::byOrder);
    // The x-axis dialog was shown before the refusal was reached.
    EXPECT_TRUE(f.h.ui().formsShown().contains(QStringLiteral("ControlData")));
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages()[0].text, kNotSuitable);
}

// Typed limits always pass: one value per subgroup is charted, its ranges all 0.
TEST(XbarRChart, OneValuePerSubgroupIsChartedWithTypedLimits) {
    Fixture f;
    f.h.fill(1, 1, {{"5"}, {"7"}, {"6"}});
    // Three rows of one value each, selected as whole rows.
    f.h.selectRows(1, 3);
    f.runXbarR({"8", "6", "4", "1", "0.5", "0"}, Fixture::byOrder);
    EXPECT_TRUE(f.h.messages().empty());
    ASSERT_EQ(f.openForms(), 1);
    // Each subgroup's range, in column 6, is 0.
    EXPECT_EQ(column(f.window().dataSheet(), 6, 3), QStringList({"0", "0", "0"}));
}

TEST(XbarRChart, BlockWithoutSpreadIsChartedWithTypedLimits) {
    Fixture f;
    f.h.fill(1, 1, {{"5", "5"}, {"7", "7"}, {"6", "6"}});
    // Every row holds equal values, the same data refused in the no-spread case; with typed limits
    // the chart is drawn.
    f.h.selectBlock(1, 1, 2, 3);
    f.runXbarR({"8", "6", "4", "1", "0.5", "0"}, Fixture::byOrder);
    EXPECT_TRUE(f.h.messages().empty());
    ASSERT_EQ(f.openForms(), 1);
    EXPECT_EQ(column(f.window().dataSheet(), 6, 3), QStringList({"0", "0", "0"}));
}

TEST(XbarChartAlone, UpperChartWithFooterEightDecimalsAndItsLog) {
    Fixture f;
    f.h.fill(1, 1, kBlock);
    f.h.selectBlock(1, 1, 4, 5);
    const int before = f.h.log().size();
    // The x̄ chart alone is reached only by its command name.
    f.runCommand("mnuBarX");
    ASSERT_EQ(f.openForms(), 1);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::UpperChart);
    EXPECT_TRUE(w.chartOneShown());
    EXPECT_FALSE(w.chartTwoShown());
    EXPECT_EQ(w.caption(), QStringLiteral("xbar 관리도"));
    // No dialog is shown: neither the limit dialog nor the x-axis dialog.
    EXPECT_TRUE(f.h.ui().formsShown().isEmpty());
    EXPECT_EQ(f.newLines(before),
              QStringList({QStringLiteral("xbar 관리도 작성이 시작되었습니다"),
                           QStringLiteral("xbar 관리도 작성이 완료되었습니다")}));
    const grid::Sheet& s = w.dataSheet();
    // Only the x̄ half of the table: five columns, then 5 data rows plus 13 legend rows.
    EXPECT_EQ(s.MaxCols(), 5);
    EXPECT_EQ(s.MaxRows(), 18);
    EXPECT_EQ(column(s, 2, 1), QStringList({"13.3038"}));
    EXPECT_EQ(column(s, 5, 5), QStringList({"", "", "* ", "* ", ""}));
    EXPECT_EQ(text(s, 1, 8), " [관리도 판정코드] ");
    EXPECT_EQ(one(w).Header.Text, QStringLiteral("xbar 관리도"));
    EXPECT_EQ(one(w).Footer.Text, QStringLiteral("Sample"));
    EXPECT_EQ(one(w).Footer.Font.Size, 12);
    // The 2σ lines match those of the x̄-R chart on the same block.
    EXPECT_EQ(series(one(w), 10), std::vector<double>(5, 12.7692));
    // No x-axis dialog: the axis keeps its number scale from 0.95 to 5.05.
    EXPECT_EQ(one(w).Axes(1).AnnotationMode, chart::kAnnotateValues);
    EXPECT_TRUE(one(w).Axes(1).ValueLabels.empty());
    EXPECT_DOUBLE_EQ(one(w).AxisMax(1), 5.05);
    // The lower chart is left with no statistic points.
    EXPECT_EQ(two(w).ChartGroups(1).Data.NumPoints(4), 0);
}

TEST(RChartAlone, LowerHalfOfTheTableHeaderOnTheChartNoSecondAxis) {
    Fixture f;
    f.h.fill(1, 1, kBlock);
    f.h.selectBlock(1, 1, 4, 5);
    const int before = f.h.log().size();
    f.runCommand("mnuR");
    ASSERT_EQ(f.openForms(), 1);
    ControlForm& w = f.window();
    EXPECT_EQ(w.kind(), WindowKind::LowerChart);
    EXPECT_FALSE(w.chartOneShown());
    EXPECT_TRUE(w.chartTwoShown());
    EXPECT_EQ(w.caption(), QStringLiteral("R 관리도"));
    EXPECT_EQ(f.newLines(before), QStringList({QStringLiteral("R 관리도 작성이 시작되었습니다"),
                                               QStringLiteral("R 관리도 작성이 완료되었습니다")}));
    const grid::Sheet& s = w.dataSheet();
    // Columns 1 to 5, the x̄ half, are hidden, and the R half keeps columns 6 to 10.
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(s.ColHidden(c)) << c;
    EXPECT_EQ(text(s, 6, 0), "R");
    EXPECT_EQ(column(s, 6, 5), QStringList({"3", "2", "2", "2", "2"}));
    EXPECT_EQ(column(s, 7, 1), QStringList({"5.0204"}));
    EXPECT_EQ(column(s, 9, 1), QStringList({"0"}));
    // The legend starts at column 6, above the R half, and leaves column 1 empty.
    EXPECT_EQ(text(s, 6, 8), " [관리도 판정코드] ");
    EXPECT_EQ(text(s, 1, 8), "");
    EXPECT_EQ(two(w).Header.Text, QStringLiteral("R 관리도"));
    EXPECT_EQ(two(w).Header.Font.Size, 10);
    EXPECT_EQ(two(w).Footer.Text, QStringLiteral("Sample"));
    // The R chart alone has no right axis of limit labels.
    EXPECT_FALSE(two(w).Axes(3).AxisShowing);
    EXPECT_EQ(two(w).Axes(1).AnnotationMode, chart::kAnnotateValues);
    EXPECT_EQ(series(two(w), 2), std::vector<double>(5, H));  // LCL 0 is not plotted
    EXPECT_EQ(series(two(w), 10), std::vector<double>(5, H));
}

TEST(ChartsAlone, RefusalsAndTheirLogLines) {
    const QString startX = QStringLiteral("xbar 관리도 작성이 시작되었습니다");
    const QString cancelX = QStringLiteral("xbar 관리도 작성이 취소되었습니다");
    const QString startR = QStringLiteral("R 관리도 작성이 시작되었습니다");
    struct Case {
        const char* tool;
        std::vector<QStringList> data;
        std::function<void(Harness&)> select;
        QString message;
        QStringList lines;
    };
    const auto block = [](int c1, int r1, int c2, int r2) {
        return [=](Harness& h) { h.selectBlock(c1, r1, c2, r2); };
    };
    // One value per subgroup, whether selected as a block or as a whole column.
    const std::vector<QStringList> oneColumn = {{"1"}, {"3"}, {"2"}};
    // The x̄ chart alone writes only its start line when a subgroup has an empty cell; the R chart
    // alone does the same for a letter. The x̄ chart alone on one column starts and cancels, while
    // the R chart alone refuses it with no line.
    const Case cases[] = {
        {"mnuBarX", {}, block(1, 1, 2, 2), kNoData, {}},
        {"mnuR", {}, block(1, 1, 2, 2), kNoData, {}},
        {"mnuBarX",
         kBlock,
         [](Harness& h) { h.selectCell(1, 1); },
         QStringLiteral("유효한 자료를 선택하세요"),
         {}},
        {"mnuR",
         kBlock,
         [](Harness& h) { h.selectCell(1, 1); },
         QStringLiteral("유효한 자료를 선택하세요"),
         {}},
        {"mnuBarX", {{"", "1"}, {"", "2"}}, block(1, 1, 2, 2), kNoFirstOrSize, {}},
        {"mnuR", {{"", "1"}, {"", "2"}}, block(1, 1, 2, 2), kNoFirstOrSize, {}},
        {"mnuBarX", {{"1", "2"}, {"3", ""}}, block(1, 1, 2, 2), kNoData, {startX}},
        {"mnuR", {{"1", "2"}, {"3", "x"}}, block(1, 1, 2, 2), kNoData, {startR}},
        // One value per subgroup: the x̄ chart has no spread to set limits by, and the R chart
        // refuses it before it starts.
        {"mnuBarX", oneColumn, block(1, 1, 1, 3), kNotSuitable, {startX, cancelX}},
        {"mnuBarX",
         oneColumn,
         [](Harness& h) { h.selectColumns(1, 1); },
         kNotSuitable,
         {startX, cancelX}},
        {"mnuR", oneColumn, block(1, 1, 1, 3), kNoFirstOrSize, {}},
        {"mnuR", oneColumn, [](Harness& h) { h.selectColumns(1, 1); }, kNoFirstOrSize, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.message.toStdString());
        Fixture f;
        if (!c.data.empty()) f.h.fill(1, 1, c.data);
        c.select(f.h);
        const int before = f.h.log().size();
        f.runCommand(c.tool);
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages()[0].text, c.message);
        EXPECT_EQ(f.h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(f.newLines(before), c.lines);
        EXPECT_EQ(f.openForms(), 0);
    }
}

TEST(ChartsAlone, RChartWithoutSpreadIsShown) {
    Fixture f;
    f.h.fill(1, 1, {{"5", "5"}, {"7", "7"}});
    f.h.selectBlock(1, 1, 2, 2);
    f.runCommand("mnuR");
    EXPECT_TRUE(f.h.messages().empty());
    ASSERT_EQ(f.openForms(), 1);
    // With R̄ = 0 the R chart's UCL is 0 in every row, and the chart is still shown.
    EXPECT_EQ(column(f.window().dataSheet(), 7, 2), QStringList({"0", "0"}));
}

}  // namespace
}  // namespace tarvo
