// The run chart end to end: a worksheet block, the tool, the x-axis dialog and RunSelection
// answered, then the window's chart, the messages and the session log.
#include "app/individuals/run_chart_view.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <functional>

#include "app/individuals/individuals_commands.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using testing::Harness;

// The tool writes kStart to the session log, then kDone once a chart window is open, or kCancel if
// RunSelection is closed without an answer. kSizeText is the warning shown when the typed subgroup
// size is refused.
const QString kStart = QStringLiteral("Run 챠트 작성이 시작되었습니다");
const QString kDone = QStringLiteral("Run 챠트 작성이 완료되었습니다");
const QString kCancel = QStringLiteral("변수 선택이 취소되었습니다");
const QString kSizeText = QStringLiteral("부분군 크기의 수를 입력하세요");

// Each test gets a new harness with the individuals commands bound. `before` keeps the log length
// from that moment, so newLines() returns only the lines the test itself caused.
struct Fixture {
    Harness h;

    int before = 0;

    Fixture() {
        bindIndividualsCommands(h.main());
        // The log is measured after binding, so anything logged while binding never appears in
        // newLines().
        before = static_cast<int>(h.log().size());
    }
    QStringList newLines() const { return h.log().mid(before); }

    // The x-axis dialog answered by order, or by the texts of the `labelRow`-th column offered.
    void xAxis(int labelRow = -1) {
        // The handler is registered before run() and answers the "ControlData" form when the tool
        // shows it.
        h.ui().onForm("ControlData", [labelRow](QDialog& d) {
            // With the default -1 the dialog's own choice stands and only Ok is pressed. Otherwise
            // the date option is taken and a row of DateColList picked.
            if (labelRow >= 0) {
                Harness::clickButton(d, "DateOpt");
                Harness::chooseRow(d, "DateColList", labelRow);
            }
            Harness::clickButton(d, "Ok");
        });
    }
    // RunSelection answered: all columns or the `listRow`-th column, the size typed, OK.
    void answer(const QString& size, bool all = true, int listRow = 0) {
        h.ui().onForm("RunSelection", [size, all, listRow](QDialog& d) {
            // `all` presses Allopt. Otherwise a row of RunList is chosen, and the Partopt default
            // seen in the first test stays in force.
            if (all)
                Harness::clickButton(d, "Allopt");
            else
                Harness::chooseRow(d, "RunList", listRow);
            Harness::setText(d, "SubSizetxt", size);
            Harness::clickButton(d, "RunOk");
        });
    }
    void run() {
        h.click("mnuRun");
        // Processes pending deferred deletions, so objects scheduled with deleteLater during the
        // run are gone before the child windows are inspected.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only DataChart children are kept; qobject_cast yields null for any other child window, and
    // those are skipped.
    std::vector<DataChart*> windows() {
        std::vector<DataChart*> out;
        for (ChildWindow* w : h.main().childWindows())
            if (auto* c = qobject_cast<DataChart*>(w)) out.push_back(c);
        return out;
    }
    // The chart of the last DataChart window. This needs at least one such window to exist.
    chart::Chart2D& chart() { return windows().back()->DataChartView()->Chart(); }
};

// Points are numbered from 1, so p runs 1 .. NumPoints(series) of the chosen group.
std::vector<double> ys(const chart::Chart2D& c, int group, int series) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(group).Data;
    for (int p = 1; p <= d.NumPoints(series); ++p) out.push_back(d.Y(series, p));
    return out;
}

std::vector<double> xs(const chart::Chart2D& c, int group) {
    std::vector<double> out;
    const chart::ChartData& d = c.ChartGroups(group).Data;
    // The X values are read from series 1 only.
    for (int p = 1; p <= d.NumPoints(1); ++p) out.push_back(d.X(1, p));
    return out;
}

QStringList labels(const chart::Chart2D& c) {
    QStringList out;
    // The texts of the value labels on axis 1, the subgroup axis.
    for (const chart::ValueLabel& l : c.Axes(1).ValueLabels) out << l.Text;
    return out;
}

TEST(RunChartView, EntryListsTheBlocksColumnsAscendingAndLogsBeforeTheDialog) {
    // The block is dragged both ways. The value typed at column 6, row 50 lies outside the block,
    // so the list offers only the block's columns 2, 3 and 4, in ascending order.
    for (bool dragBackwards : {false, true}) {
        SCOPED_TRACE(dragBackwards);
        Fixture f;
        f.h.type(6, 50, "1");
        if (dragBackwards)
            f.h.selectBlock(4, 30, 2, 2);
        else
            f.h.selectBlock(2, 2, 4, 30);
        f.xAxis();
        QStringList listed;
        QString size;
        bool partOn = false;
        int current = -1;
        QStringList logAtDialog;
        // The dialog's state is recorded at the moment it opens: the listed columns, the current
        // row 0, Partopt checked and "2" in the size box. The log at that moment holds only
        // kStart, which shows the start line comes before this dialog. The dialog is then
        // cancelled.
        f.h.ui().onForm("RunSelection", [&](QDialog& d) {
            auto* list = d.findChild<QListWidget*>("RunList");
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            current = list->currentRow();
            partOn = d.findChild<QRadioButton*>("Partopt")->isChecked();
            size = d.findChild<QLineEdit*>("SubSizetxt")->text();
            logAtDialog = f.newLines();
            Harness::clickButton(d, "RunCancle");
        });
        f.run();
        EXPECT_EQ(listed, (QStringList{"2", "3", "4"}));
        EXPECT_EQ(current, 0);
        EXPECT_TRUE(partOn);
        EXPECT_EQ(size, "2");
        EXPECT_EQ(logAtDialog, QStringList{kStart});
        EXPECT_EQ(f.newLines(), (QStringList{kStart, kCancel}));
        EXPECT_TRUE(f.windows().empty());
    }
}

// Cancel, the close box and the dialog's Esc each log the cancel line once.
TEST(RunChartView, CancelAndCloseLogTheCancelLineOnce) {
    // reject() stands for the close box and Esc, since QDialog ends through reject in both cases.
    const std::function<void(QDialog&)> closings[] = {
        [](QDialog& d) { Harness::clickButton(d, "RunCancle"); },
        [](QDialog& d) { d.reject(); },
    };
    for (const auto& closing : closings) {
        Fixture f;
        f.h.fill(1, 1, {{"1"}, {"2"}});
        f.h.selectBlock(1, 1, 1, 2);
        f.xAxis();
        f.h.ui().onForm("RunSelection", closing);
        f.run();
        EXPECT_EQ(f.newLines(), (QStringList{kStart, kCancel}));
        EXPECT_TRUE(f.windows().empty());
    }
}

TEST(RunChartView, CancelledXAxisDialogShowsNothingAndLogsNothing) {
    Fixture f;
    f.h.fill(1, 1, {{"1"}, {"2"}});
    f.h.selectBlock(1, 1, 1, 2);
    // "Cancle" is the button's object name as it stands.
    f.h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Cancle"); });
    f.run();
    // Not even kStart is logged, so the start line follows a completed x-axis dialog.
    EXPECT_TRUE(f.newLines().isEmpty());
    EXPECT_FALSE(f.h.ui().formsShown().contains("RunSelection"));
}

// A size that could never complete a subgroup (negative, fractional) is refused like an
// empty one: the box is emptied and the dialog stays for another answer.
TEST(RunChartView, BadSubgroupSizeIsRefusedAndTheDialogStays) {
    // "0", text, empty, negative and fractional sizes are each refused the same way.
    for (const QString& bad :
         {QString("0"), QString("abc"), QString(""), QString("-3"), QString("2.5")}) {
        SCOPED_TRACE(bad.toStdString());
        Fixture f;
        f.h.fill(1, 1, {{"1"}, {"2"}});
        f.h.selectBlock(1, 1, 1, 2);
        f.xAxis();
        QString boxAfter = "unchanged";
        bool stillOpen = false;
        f.h.ui().onForm("RunSelection", [&](QDialog& d) {
            Harness::setText(d, "SubSizetxt", bad);
            Harness::clickButton(d, "RunOk");
            boxAfter = d.findChild<QLineEdit*>("SubSizetxt")->text();
            // result() is still Rejected and no chart window exists, which means the refused OK
            // neither accepted nor drew anything. The handler then cancels, so the run ends with
            // the cancel line.
            stillOpen = d.result() == QDialog::Rejected && f.windows().empty();
            Harness::clickButton(d, "RunCancle");
        });
        f.run();
        ASSERT_EQ(f.h.messages().size(), 1u);
        EXPECT_EQ(f.h.messages()[0].text, kSizeText);
        EXPECT_EQ(f.h.messages()[0].title, QStringLiteral("변수 확인"));
        EXPECT_EQ(f.h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(boxAfter, "");
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(f.newLines(), (QStringList{kStart, kCancel}));
    }
}

// Two columns read one after the other, n = 2: a subgroup runs on into the next column.
TEST(RunChartView, AllColumnsDrawValuesMeansAndCentreLine) {
    Fixture f;
    // The two columns {1, 2, 4} and {6, 7, 10} are read column by column, giving 1, 2, 4, 6, 7,
    // 10.
    f.h.fill(1, 1, {{"1", "6"}, {"2", "7"}, {"4", "10"}});
    f.h.selectBlock(1, 1, 2, 3);
    f.xAxis();
    f.answer("2");
    f.run();
    ASSERT_EQ(f.windows().size(), 1u);
    DataChart& w = *f.windows().back();
    EXPECT_EQ(w.caption(), QStringLiteral("Run 챠트"));
    EXPECT_EQ(w.kind(), WindowKind::ChartOnly);
    EXPECT_FALSE(w.DataChartTab()->TabEnabled(1));
    EXPECT_EQ(w.DataChartTab()->CurrTab(), 0);

    const chart::Chart2D& c = f.chart();
    // With n = 2 the subgroups are (1,2), (4,6) and (7,10); the pair (4,6) crosses into the second
    // column. xs gives each value its subgroup number. The centre line is the grand mean 30/6 = 5,
    // drawn at all six points. The subgroup means are 1.5, 5 and 8.5.
    EXPECT_EQ(ys(c, 1, 1), (std::vector<double>{1, 2, 4, 6, 7, 10}));
    EXPECT_EQ(xs(c, 1), (std::vector<double>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(ys(c, 1, 2), std::vector<double>(6, 5.0));
    EXPECT_EQ(ys(c, 2, 1), (std::vector<double>{1.5, 5, 8.5}));
    EXPECT_EQ(xs(c, 2), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(labels(c), (QStringList{"1", "2", "3"}));
    // The x axis is padded by 0.05 on each side of subgroups 1 .. 3, giving 0.95 and 3.05.
    EXPECT_DOUBLE_EQ(c.Axes(1).Min.FixedValue, 0.95);
    EXPECT_DOUBLE_EQ(c.Axes(1).Max.FixedValue, 3.05);
    EXPECT_FALSE(c.Axes(1).Min.IsDefault);
    // Both y axes on one scale, every point inside it.
    EXPECT_EQ(c.Axes(2).Min.FixedValue, c.Axes(3).Min.FixedValue);
    EXPECT_EQ(c.Axes(2).Max.FixedValue, c.Axes(3).Max.FixedValue);
    EXPECT_LT(c.Axes(2).Min.FixedValue, 1);
    EXPECT_GT(c.Axes(2).Max.FixedValue, 10);
    EXPECT_FALSE(c.Axes(3).AxisShowing);
    EXPECT_EQ(c.Axes(1).AnnotationMode, chart::kAnnotateValueLabels);

    EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Line.Pattern, chart::kLineNone);
    EXPECT_EQ(c.ChartGroups(1).StyleOf(1).SymBol.Shape, chart::kSymbolFillCircle);
    EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Pattern, chart::kLineShortDash);
    EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, QColor(255, 0, 0));
    EXPECT_EQ(c.ChartGroups(2).StyleOf(1).SymBol.Shape, chart::kSymbolTri);
    EXPECT_EQ(c.ChartGroups(2).StyleOf(1).SymBol.Color, QColor(255, 0, 0));
    EXPECT_EQ(c.Header.Text, QStringLiteral("Run 챠트"));
    EXPECT_EQ(c.Border.Type, 6);

    EXPECT_EQ(f.newLines(), (QStringList{kStart, kDone}));
    EXPECT_TRUE(f.h.messages().empty());
}

// One column chosen from the list: only that column, in the direction of the selection.
TEST(RunChartView, OneChosenColumnIsReadAlone) {
    Fixture f;
    f.h.fill(1, 1, {{"1", "6", "x"}, {"2", "", "30"}, {"4", "10", "20"}});
    // The block is dragged from (3,3) back to (1,1). Column 3 holds "x", 30 and 20. Read in the
    // selection's direction it gives 20 and 30, and "x" is skipped. With n = 4 these two values
    // still form one subgroup, with mean 25, so its x axis ends at 1 + 0.05.
    f.h.selectBlock(3, 3, 1, 1);
    f.xAxis();
    f.answer("4", false, 2);  // the list holds 1, 2, 3: column 3
    f.run();
    const chart::Chart2D& c = f.chart();
    EXPECT_EQ(ys(c, 1, 1), (std::vector<double>{20, 30}));
    EXPECT_EQ(ys(c, 2, 1), std::vector<double>{25});
    EXPECT_DOUBLE_EQ(c.Axes(1).Max.FixedValue, 1.05);
}

// Labels from column 5: the row of each subgroup's last value.
TEST(RunChartView, LabelsFromAColumnFollowTheLastValueOfEachSubgroup) {
    Fixture f;
    f.h.fill(1, 1,
             {{"1", "5", "", "", "a"},
              {"2", "6", "", "", "b"},
              {"3", "7", "", "", "c"},
              {"4", "8", "", "", "d"}});
    f.h.selectBlock(1, 1, 2, 4);
    f.xAxis(2);  // columns offered: 3, 4, 5
    f.answer("2");
    f.run();
    // The values 1..8 form subgroups (1,2), (3,4), (5,6) and (7,8). Their last values sit in rows
    // 2, 4, 2 and 4, so column 5 gives b, d, b, d.
    EXPECT_EQ(labels(f.chart()), (QStringList{"b", "d", "b", "d"}));
}

TEST(RunChartView, BlockWithoutNumbersOpensAnEmptyWindow) {
    Fixture f;
    f.h.fill(1, 1, {{"a"}, {"b"}});
    f.h.selectBlock(1, 1, 1, 2);
    f.xAxis();
    f.answer("2");
    f.run();
    ASSERT_EQ(f.windows().size(), 1u);
    EXPECT_EQ(f.chart().ChartGroups(1).Data.NumPoints(1), 0);
    // Even with no points, the x axis keeps a minimum below its maximum.
    EXPECT_LT(f.chart().Axes(1).Min.FixedValue, f.chart().Axes(1).Max.FixedValue);
    EXPECT_EQ(f.newLines(), (QStringList{kStart, kDone}));
}

TEST(RunChartView, EmptySheetIsRefused) {
    Fixture f;
    // Nothing is selected. The tool warns before any dialog and logs no line at all.
    f.run();
    ASSERT_EQ(f.h.messages().size(), 1u);
    EXPECT_EQ(f.h.messages()[0].text, QStringLiteral("유효한 자료를 입력하세요"));
    EXPECT_TRUE(f.newLines().isEmpty());
}

}  // namespace
}  // namespace tarvo
