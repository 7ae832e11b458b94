// The chart property editor end to end: a result window made by its analysis, a right click on
// its chart, "속성창 보기..." from the pop-up, the dialog answered, and the chart, the messages
// and the session log checked afterwards.
#include "app/chartprop/chart_property.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "app/capability/cpk_form.h"
#include "app/chartprop/chart_color.h"
#include "app/chartprop/property_reader.h"
#include "app/chartprop/style_previews.h"
#include "app/design_sheet/design_test_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_services.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/commandbar/command_bar.h"
#include "platform/numtext/numtext.h"
#include "testing/harness.h"

namespace tarvo::chartprop {
namespace {

using testing::Harness;
using namespace chart;

// The line the cancel path writes to the session log; the tests count its occurrences, so each
// "취소" or close box must add exactly one and OK none.
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");
// Passed as the button argument of the charts' MouseUp handlers to stand for a right click; the
// point passed with it is always (10, 10).
constexpr int kRight = 2;

// Five subgroups of four.
const std::vector<QStringList> kSubgroups = {
    {"10", "12", "11", "13"}, {"11", "11", "12", "10"}, {"13", "14", "15", "14"},
    {"9", "10", "11", "10"},  {"12", "11", "13", "12"},
};

// Upper and Lower pick ChartOne and ChartTwo of a control window; a window with one chart is
// reached through Single.
enum class Which { Upper, Lower, Single };

// Everything one run needs: a fresh harness holding the main window, plus the names of the pop-ups
// the program asked to show.
struct Editor {
    Harness h;
    QStringList popups;

    // The pop-up is replaced by a recorder, so a right click logs the band's name instead of
    // opening a menu; the main test expects exactly {"mnuProperty"}.
    Editor() {
        resultServices(h.main()).showPopup = [this](Band& band, const QPoint&) {
            popups << band.Name();
        };
    }

    // Delivers pending DeferredDelete events, so objects scheduled with deleteLater are destroyed
    // before the next window lookup or check.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The window the editor works on: the one captioned so, else the last one made.
    QString caption;
    // With a caption set, the first window carrying it wins; otherwise, or when none matches, the
    // last child window, and nullptr when there are none.
    ChildWindow* lastWindow() {
        const auto& windows = h.main().childWindows();
        for (ChildWindow* w : windows)
            if (!caption.isEmpty() && w->caption() == caption) return w;
        return windows.empty() ? nullptr : windows.back();
    }

    // Types the values into rows 1, 2, … of column `col`, one cell each.
    void column(int col, const QStringList& values) {
        for (int i = 0; i < values.size(); ++i) h.type(col, i + 1, values[i]);
    }

    // --- The analyses, each leaving its window in front --------------------------------------
    void controlDialogs(const char* limitForm) {
        // The handlers answer, in order, the limit form and the ControlData dialog that the chart
        // tool opens, so the analysis runs without user input.
        h.ui().onForm(limitForm, [](QDialog& d) { Harness::clickButton(d, "Okay"); });
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
    }
    // Five rows of four values from cell (1, 1), selected as a 4-by-5 block before the tool is
    // clicked.
    void subgroupChart(const char* tool) {
        h.fill(1, 1, kSubgroups);
        h.selectBlock(1, 1, 4, 5);
        controlDialogs("ControlTwoLimit");
        h.click(tool);
        flush();
    }
    void xbarR() { subgroupChart("mnuBarX-R"); }
    void xbarS() { subgroupChart("mnuBarXS"); }
    // Subgroup sizes 4, 3, 4, 2, 4: the limits step, drawn in chart group 2.
    void xbarSVarying() {
        h.fill(1, 1, kSubgroups);
        h.type(4, 2, QString());
        h.type(3, 4, QString());
        h.type(4, 4, QString());
        h.selectBlock(1, 1, 4, 5);
        controlDialogs("ControlTwoLimit");
        h.click("mnuBarXS");
        flush();
    }
    // Six single values in one column, so every point is its own subgroup.
    void xMR() {
        column(1, {"10", "12", "11", "13", "9", "12"});
        h.selectBlock(1, 1, 1, 6);
        controlDialogs("ControlTwoLimit");
        h.click("mnuX-Rs");
        flush();
    }
    // Four rows of two numbers; the first column changes between rows (50, 50, 100, 80), and the p
    // and u cases expect their limits drawn in chart group 2.
    void pOrU(const char* tool) {
        h.fill(1, 1, {{"50", "2"}, {"50", "3"}, {"100", "5"}, {"80", "4"}});
        h.selectBlock(1, 1, 2, 4);
        h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.click(tool);
        flush();
    }
    void p() { pOrU("mnuP"); }
    void u() { pOrU("mnuU"); }
    // Five counts in one column; "ControlLimit" replaces "ControlTwoLimit" as the limit form for
    // this chart.
    void c() {
        column(1, {"2", "3", "1", "4", "0"});
        h.selectBlock(1, 1, 1, 5);
        controlDialogs("ControlLimit");
        h.click("mnuC");
        flush();
    }
    // Same counts as the c chart, plus the PnSubForm answer that types 50 into Pntxt before
    // "PnOk".
    void np() {
        column(1, {"2", "3", "1", "4", "0"});
        h.selectBlock(1, 1, 1, 5);
        controlDialogs("ControlLimit");
        h.ui().onForm("PnSubForm", [](QDialog& d) {
            Harness::setText(d, "Pntxt", QStringLiteral("50"));
            Harness::clickButton(d, "PnOk");
        });
        h.click("mnuPn");
        flush();
    }
    // "Allopt" is clicked and a subgroup size of 4 typed before "RunOk", matching the four columns
    // of kSubgroups.
    void run() {
        h.fill(1, 1, kSubgroups);
        h.selectBlock(1, 1, 4, 5);
        h.ui().onForm("RunSelection", [](QDialog& d) {
            Harness::clickButton(d, "Allopt");
            Harness::setText(d, "SubSizetxt", QStringLiteral("4"));
            Harness::clickButton(d, "RunOk");
        });
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.click("mnuRun");
        flush();
    }
    // Ten values with a two-sided specification: upper 15, lower 7, and "SubNo" clicked before
    // "CpkOk".
    void capability() {
        column(1, {"10", "12", "11", "13", "9", "12", "11", "10", "12", "11"});
        h.selectBlock(1, 1, 1, 10);
        h.ui().onForm("CpkForm", [](QDialog& d) {
            auto& form = static_cast<CpkForm&>(d);
            form.TwoOpt->click();
            form.Uppertxt->setText(QStringLiteral("15"));
            form.Lowertxt->setText(QStringLiteral("7"));
            form.SubNo->click();
            form.CpkOk->click();
        });
        h.click("mnuPCR");
        flush();
    }
    // Eight values, no dialog answered: the histogram tool runs straight from the selection.
    void histogram() {
        column(1, {"2.1", "2.5", "3.0", "3.3", "3.7", "4.1", "4.4", "4.8"});
        h.selectBlock(1, 1, 1, 8);
        h.click("mnuHistogram");
        flush();
    }
    // Accepts the Selection dialog with whatever it preselects; scatter, Pareto, pie and one-way
    // all go through it.
    void twoColumnDialog(const char* tool) {
        h.ui().onForm("Selection", [](QDialog& d) { Harness::clickButton(d, "SelOk"); });
        h.click(tool);
        flush();
    }
    void scatter() {
        column(1, {"1", "2", "3", "4", "5"});
        column(2, {"2.1", "3.9", "6.2", "7.8", "10.1"});
        h.selectBlock(1, 1, 2, 5);
        twoColumnDialog("mnuDotplot");
    }
    void pareto() {
        column(1, {"A", "B", "C", "D"});
        column(2, {"5", "3", "8", "2"});
        h.selectBlock(1, 1, 2, 4);
        twoColumnDialog("mnuPareto");
    }
    // Two columns of six values; the box plot tool opens no dialog that needs an answer.
    void boxPlot() {
        column(1, {"1", "2", "3", "4", "5", "6"});
        column(2, {"2", "4", "6", "8", "9", "12"});
        h.selectBlock(1, 1, 2, 6);
        h.click("mnuBoxPlot");
        flush();
    }

    // Items in column 1, numbers in columns 2 and 3.
    void itemColumns() {
        column(1, {"A", "B", "C", "D"});
        column(2, {"10", "20", "50", "30"});
        column(3, {"2.5", "7", "4", "6"});
        h.selectBlock(1, 1, 3, 4);
    }
    // The selection in SelList2 is cleared first, so exactly rows 1 and 2 are chosen before
    // "SelOk".
    void chooseGraphColumns(const char* tool) {
        h.ui().onForm("GraphSelection", [](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("SelList2"));
            list->clearSelection();
            for (int r : {1, 2}) list->item(r)->setSelected(true);
            Harness::clickButton(d, "SelOk");
        });
        h.click(tool);
        flush();
    }
    // Line, bar and radar graphs share the same data and column choice; only the tool clicked
    // differs.
    void lineGraph() {
        itemColumns();
        chooseGraphColumns("mnuDotGraphPlot");
    }
    void barGraph() {
        itemColumns();
        chooseGraphColumns("mnuBarGraph");
    }
    void radar() {
        itemColumns();
        chooseGraphColumns("mnuRader");
    }
    // The first item carries its own parentheses, which the pie case uses to check that a renamed
    // slice's label keeps exactly two '(' characters.
    void pie() {
        column(1, {"Type (A)", "B", "C"});
        column(2, {"5", "3", "2"});
        h.selectBlock(1, 1, 2, 3);
        twoColumnDialog("mnuPie");
    }
    // Six values in one column; the normality dialog is accepted with "cmdOk" as it opens.
    void normality() {
        column(1, {"4", "2", "1", "7", "5", "3"});
        h.selectBlock(1, 1, 1, 6);
        h.ui().onForm("NormalityVariable", [](QDialog& d) { Harness::clickButton(d, "cmdOk"); });
        h.click("mnuNormalTest");
        flush();
    }
    // Row 0 of SelList1 and row 1 of SelList2 are chosen, pairing column 1 with column 2.
    void regression() {
        column(1, {"1", "2", "3", "4", "5"});
        column(2, {"1", "3", "2", "5", "4"});
        h.selectBlock(1, 1, 2, 5);
        h.ui().onForm("Selection", [](QDialog& d) {
            Harness::chooseRow(d, "SelList1", 0);
            Harness::chooseRow(d, "SelList2", 1);
            Harness::clickButton(d, "SelOk");
        });
        h.click("mnuSimpleReg");
        flush();
    }
    // Column 1 holds the group codes 1, 1, 2, 2, 3, 3 and column 2 the six values.
    void oneway() {
        h.fill(1, 1, {{"1", "5"}, {"1", "7"}, {"2", "8"}, {"2", "10"}, {"3", "6"}, {"3", "6"}});
        h.selectBlock(1, 1, 2, 6);
        twoColumnDialog("mnuOneway");
    }
    // Eight rows of three columns; the two selection lists below take rows 1, 2 and 0 in that
    // order.
    void twoway() {
        h.fill(1, 1,
               {{"1", "1", "1"},
                {"3", "1", "1"},
                {"5", "1", "2"},
                {"7", "1", "2"},
                {"2", "2", "1"},
                {"4", "2", "1"},
                {"8", "2", "2"},
                {"10", "2", "2"}});
        // Whole columns 1 to 3 are selected here, not a block as in the other analyses.
        h.selectColumns(1, 3);
        h.ui().onForm("Selection2", [](QDialog& d) {
            Harness::chooseRow(d, "SelList1", 1);
            Harness::chooseRow(d, "SelList2", 2);
            Harness::chooseRow(d, "SelList3", 0);
            Harness::clickButton(d, "SelOk");
        });
        h.click("mnuTwoway");
        flush();
    }

    // The time-weighted charts: one column, the parameter dialog taken as it opens.
    void timeWeighted(const char* tool, const char* form) {
        column(1, {"10", "12", "11", "14", "9", "13", "12", "15"});
        h.selectBlock(1, 1, 1, 8);
        h.ui().onForm("ControlData", [](QDialog& d) { Harness::clickButton(d, "Ok"); });
        h.ui().onForm(form, [](QDialog& d) {
            Harness::clickButton(d, "inputopt");
            Harness::setText(d, "Targettxt", QStringLiteral("12"));
            Harness::clickButton(d, "OptionOk");
        });
        h.click(tool);
        flush();
    }
    // CUSUM answers "OptionForm", while EWMA and moving average both answer "EWMAForm".
    void cusum() { timeWeighted("mnuCUSUM", "OptionForm"); }
    void ewma() { timeWeighted("mnuEWMA", "EWMAForm"); }
    void movingAverage() { timeWeighted("mnuMA", "EWMAForm"); }
    // The subgroup data of x̄-R, with the single-limit form and the CVEstimation dialog accepted
    // through "SelectOk".
    void cv() {
        h.fill(1, 1, kSubgroups);
        h.selectBlock(1, 1, 4, 5);
        controlDialogs("ControlLimit");
        h.ui().onForm("CVEstimation", [](QDialog& d) { Harness::clickButton(d, "SelectOk"); });
        h.click("mnuCV");
        flush();
    }
    // A 2^3 design with two replicates, analysed from its button cell.
    void factorial() {
        h.ui().onForm("DOESelection", [](QDialog& d) {
            Harness::chooseRow(d, QStringLiteral("FactorList"), 1);
            Harness::setText(d, QStringLiteral("Repeat"), QStringLiteral("2"));
            Harness::clickButton(d, QStringLiteral("Ok"));
        });
        h.click("mnuFactorDesign");
        DOEDoc* doc = designState(h.main()).CurrentDOESheet;
        // When no design sheet became current, nothing more is typed or analysed.
        if (!doc) return;
        testing::typeResponses(
            doc->sheet(),
            {{28, 25}, {36, 32}, {18, 19}, {31, 30}, {27, 24}, {34, 33}, {20, 22}, {29, 31}},
            false);
        testing::pressButton(*doc);
        flush();
    }

    // A Gage R&R study of two parts and two operators, analysed from its button cell.
    void gage() {
        h.ui().onForm("GageRRFactor", [](QDialog& d) {
            Harness::chooseRow(d, QStringLiteral("Parts"), 0);
            Harness::chooseRow(d, QStringLiteral("Operators"), 0);
            Harness::setText(d, QStringLiteral("TotalRepeat"), QStringLiteral("2"));
            Harness::setText(d, QStringLiteral("Toltxt"), QStringLiteral("50"));
            Harness::clickButton(d, QStringLiteral("Ok"));
        });
        h.click("mnuGageRR");
        DOEDoc* doc = designState(h.main()).CurrentDOESheet;
        if (!doc) return;
        // The values are written through the sheet itself, each formatted by formatGeneral, into
        // columns 1 and 2, rows 1 to 4.
        const double columns[2][4] = {{10, 12, 11, 11}, {20, 22, 21, 21}};
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 4; ++r)
                doc->sheet().setText(c + 1, r + 1, numtext::formatGeneral(columns[c][r]));
        // The design sheet is made the active child before its button is pressed.
        h.main().activateChild(doc);
        testing::pressButton(*doc);
        flush();
    }

    // --- The chart and the editor ---------------------------------------------------------
    ChartView* chartOf(Which which) {
        ChildWindow* w = lastWindow();
        if (auto* form = qobject_cast<ControlForm*>(w))
            return which == Which::Upper ? form->ChartOne() : form->ChartTwo();
        if (auto* result = qobject_cast<DataChart*>(w)) return result->DataChartView();
        return nullptr;
    }

    // A right click on the chart opens its pop-up, from which the editor is chosen.
    void rightClick(Which which) {
        ChildWindow* w = lastWindow();
        if (auto* form = qobject_cast<ControlForm*>(w)) {
            if (which == Which::Upper) form->ChartOne_MouseUp(kRight, 10, 10);
            if (which == Which::Lower) form->ChartTwo_MouseUp(kRight, 10, 10);
        }
        if (auto* result = qobject_cast<DataChart*>(w))
            result->DataChartView_MouseUp(kRight, 10, 10);
    }

    // The right click comes first, so the pop-up is recorded; the dialog's handler is registered
    // before the command opens it, then deletions are flushed.
    void openEditor(Which which, std::function<void(ChartProperty&)> handler) {
        rightClick(which);
        h.ui().onForm("ChartProperty",
                      [handler](QDialog& d) { handler(static_cast<ChartProperty&>(d)); });
        h.click("mnuChartProperty");
        flush();
    }
};

// A colour from the palette, chosen by its button, for the label of `target`.
void choosePaletteColor(Harness& h, ChartProperty& d, int target, int button) {
    h.ui().onForm("ChartColor", [button](QDialog& p) {
        Harness::clickButton(p, QStringLiteral("Color1(%1)").arg(button));
    });
    d.ColorLabel_Click(target);
}

// Lets TEST_F bodies call the Editor's builders and helpers directly, each test getting a fresh
// harness.
struct EditorRun : ::testing::Test, Editor {};

// Looks the control up by object name; nullptr when the dialog has none so named.
template <typename W>
W* child(QDialog& d, const QString& name) {
    return d.findChild<W*>(name);
}

// The pop-up's command opens the editor over the chart that was right-clicked.
void clickApplyThenOk(QDialog& d) {
    // Apply writes first, then OK, which runs the same steps again and closes the dialog; the
    // callers expect neither a message nor a log line.
    Harness::clickButton(d, "CmdApply");
    Harness::clickButton(d, "cmdOK");
}

// Clicking the box assumes "자동" starts ticked, which unlocks the range fields; y uses fields 0
// (max) and 2 (min), x uses 3 (max) and 1 (min).
void typeRange(QDialog& d, bool y, const QString& max, const QString& min) {
    auto* automatic = child<QCheckBox>(d, y ? "Autocheck" : "Autocheckx");
    automatic->click();
    child<QLineEdit>(d, y ? "AxisInterval(0)" : "AxisInterval(3)")->setText(max);
    child<QLineEdit>(d, y ? "AxisInterval(2)" : "AxisInterval(1)")->setText(min);
}

// Positions count from 1, so choose(d, "ComboLine(1)", 6) sets index 5.
void choose(QDialog& d, const char* picker, int position) {
    child<QComboBox>(d, QString::fromLatin1(picker))->setCurrentIndex(position - 1);
}

// One chart kind under test: how to make it, which chart to open, the edit made, and the expected
// outcome.
struct KindCase {
    // Shown through SCOPED_TRACE, so a failure names the case it came from.
    const char* name;
    // A pointer to one of the Editor's analysis builders, called on each case's fresh Editor.
    void (Editor::*make)();
    Which which;
    const char* caption;  // of the window among several an analysis makes; "" the last
    // The dialog as it opened, an edit made in it, and what the chart must show afterwards.
    std::function<void(Editor&, ChartProperty&)> edit;
    // Gets copies of the chart before the dialog and after OK, so a case can demand that parts
    // stayed as they were.
    std::function<void(const Chart2D& before, const Chart2D& after)> check;
};

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Both loop tests walk this list; the unchanged-chart test uses only make, which and caption and
// ignores edit and check.
std::vector<KindCase> kindCases() {
    return {
        {"x̄-R upper: marker colour", &Editor::xbarR, Which::Upper, "",
         [](Editor& f, ChartProperty& d) {
             // A fresh x̄-R upper chart lists one series entry, and page 2 of C1Tab1 is enabled.
             EXPECT_EQ(d.values().seriesCount.entries, QStringList{"1"});
             EXPECT_TRUE(d.values().pages.enabled(Tab::C1Tab1, 2));
             choosePaletteColor(f.h, d, kTargetMarker, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             // Style 4 takes the chosen colour while style 7 is expected to stay red, so the
             // marker edit does not reach that style.
             EXPECT_EQ(c.ChartGroups(1).StyleOf(4).SymBol.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(7).SymBol.Color, kRed);
         }},
        {"x̄-R lower: limit lines colour", &Editor::xbarR, Which::Lower, "",
         [](Editor& f, ChartProperty& d) {
             // The lower chart of the same window opens with page 2 of C1Tab1 disabled.
             EXPECT_FALSE(d.values().pages.enabled(Tab::C1Tab1, 2));
             choosePaletteColor(f.h, d, kTargetLimitLines, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             // The limit-lines colour lands on styles 1 and 2 of group 1.
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Line.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, kBlue);
         }},
        {"x̄-s upper: 2σ lines", &Editor::xbarS, Which::Upper, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetAuxLines, 22); },
         [](const Chart2D&, const Chart2D& c) {
             // The auxiliary lines are styles 10 and 11 of group 1.
             EXPECT_EQ(c.ChartGroups(1).StyleOf(10).Line.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(11).Line.Color, kBlue);
         }},
        {"x̄-s varying sizes, lower: the limit steps", &Editor::xbarSVarying, Which::Lower, "",
         [](Editor&, ChartProperty& d) { choose(d, "ComboLine(1)", 6); },
         [](const Chart2D&, const Chart2D& c) {
             // ASSERT inside the lambda returns only from the check, so the loop still runs the
             // remaining cases.
             ASSERT_GE(c.ChartGroups(2).Data.NumSeries(), 2);
             EXPECT_EQ(c.ChartGroups(2).StyleOf(1).Line.Pattern, kLineSolid);
             EXPECT_EQ(c.ChartGroups(2).StyleOf(2).Line.Pattern, kLineSolid);
         }},
        {"x-MR upper: a typed y range on both y axes", &Editor::xMR, Which::Upper, "",
         [](Editor&, ChartProperty& d) { typeRange(d, true, "20", "0"); },
         [](const Chart2D&, const Chart2D& c) {
             for (int a : {2, 3}) {
                 EXPECT_EQ(c.AxisMax(a), 20);
                 EXPECT_EQ(c.AxisMin(a), 0);
             }
         }},
        {"np upper: marker size", &Editor::np, Which::Upper, "",
         [](Editor&, ChartProperty& d) {
             // The text is set without leaving the box, so Apply must read the edited text itself.
             child<QComboBox>(d, "SymbolSize(0)")->setEditText(QStringLiteral("12"));
         },
         [](const Chart2D&, const Chart2D& c) {
             // Worked example: typing 12 gives style 4 size 12, style 8 size 16 (12 + 4) and style
             // 9 size 14 (12 + 2).
             EXPECT_EQ(c.ChartGroups(1).StyleOf(4).SymBol.Size, 12);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(8).SymBol.Size, 16);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(9).SymBol.Size, 14);
         }},
        {"p lower: the 2σ steps", &Editor::p, Which::Lower, "",
         [](Editor& f, ChartProperty& d) {
             // Unlike the x̄-R lower chart, the p lower chart opens with page 2 enabled.
             EXPECT_TRUE(d.values().pages.enabled(Tab::C1Tab1, 2));
             choosePaletteColor(f.h, d, kTargetAuxLines, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             // Group 2 must hold at least four series before styles 3 and 4 are read.
             ASSERT_GE(c.ChartGroups(2).Data.NumSeries(), 4);
             EXPECT_EQ(c.ChartGroups(2).StyleOf(3).Line.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(2).StyleOf(4).Line.Color, kBlue);
         }},
        {"u lower: the limit steps' colour", &Editor::u, Which::Lower, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetLimitLines, 22); },
         [](const Chart2D&, const Chart2D& c) {
             // The limit colour must reach both chart groups, 1 and 2.
             for (int g : {1, 2}) {
                 EXPECT_EQ(c.ChartGroups(g).StyleOf(1).Line.Color, kBlue);
                 EXPECT_EQ(c.ChartGroups(g).StyleOf(2).Line.Color, kBlue);
             }
         }},
        {"c lower: centre line width", &Editor::c, Which::Lower, "",
         [](Editor&, ChartProperty& d) {
             // LineSize(2) sets the width of style 3 in group 1.
             child<QComboBox>(d, "LineSize(2)")->setEditText(QStringLiteral("3"));
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(3).Line.Width, 3);
         }},
        {"run: the values' marker through entry 2", &Editor::run, Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // The run chart lists two series entries; row 1 selects entry "2", whose marker is
             // style 1 of group 1, while group 2 stays as it was.
             EXPECT_EQ(d.values().seriesCount.entries, (QStringList{"1", "2"}));
             child<QListWidget>(d, "Seriescount")->setCurrentRow(1);
             choosePaletteColor(f.h, d, kTargetMarker, 22);
         },
         [](const Chart2D& before, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).SymBol.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(2).StyleOf(1), before.ChartGroups(2).StyleOf(1));
         }},
        {"capability: bar colour", &Editor::capability, Which::Single, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetBars, 22); },
         [](const Chart2D&, const Chart2D& c) {
             // On the capability chart the bars colour is the fill of style 1.
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Fill.Color, kBlue);
         }},
        {"histogram: bar fill", &Editor::histogram, Which::Single, "",
         [](Editor&, ChartProperty& d) {
             // The fill is chosen by its caption, and the handler is called directly after the
             // index is set, as a click would.
             auto* fill = child<QComboBox>(d, "BarType");
             fill->setCurrentIndex(fill->findText(QStringLiteral("대각선")));
             d.BarType_Click();
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Fill.Pattern, kFillDiagonal);
         }},
        {"scatter: the line's colour", &Editor::scatter, Which::Single, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetSeriesLine, 17); },
         [](const Chart2D&, const Chart2D& c) {
             // The scatter's line is style 2 of group 1.
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, kRed);
         }},
        {"Pareto: the cumulative line's marker", &Editor::pareto, Which::Single, "",
         [](Editor&, ChartProperty& d) { choose(d, "ComboShape(0)", 12); },
         [](const Chart2D&, const Chart2D& c) {
             // Position 12 of ComboShape(0) must give kSymbolBox on style 1 of group 2.
             EXPECT_EQ(c.ChartGroups(2).StyleOf(1).SymBol.Shape, kSymbolBox);
         }},
        {"box plot: a typed y range on both y axes", &Editor::boxPlot, Which::Single, "",
         [](Editor&, ChartProperty& d) { typeRange(d, true, "30", "-5"); },
         [](const Chart2D&, const Chart2D& c) {
             for (int a : {2, 3}) {
                 EXPECT_EQ(c.AxisMax(a), 30);
                 EXPECT_EQ(c.AxisMin(a), -5);
             }
         }},
        {"CUSUM: the lower sum through entry 2", &Editor::cusum, Which::Upper, "",
         [](Editor&, ChartProperty& d) {
             // The CUSUM chart lists two entries and opens with page 2 disabled; row 1 is chosen
             // before the size is typed.
             EXPECT_EQ(d.values().seriesCount.entries, (QStringList{"1", "2"}));
             EXPECT_FALSE(d.values().pages.enabled(Tab::C1Tab1, 2));
             child<QListWidget>(d, "Seriescount")->setCurrentRow(1);
             child<QComboBox>(d, "SymbolSize(0)")->setEditText(QStringLiteral("6"));
         },
         [](const Chart2D& before, const Chart2D& c) {
             // Worked example: typing 6 sets styles 10 and 12 to 6, style 13 to 10 (6 + 4) and
             // style 14 to 8 (6 + 2), while style 4 stays as it was.
             const ChartGroup& g = c.ChartGroups(1);
             EXPECT_EQ(g.StyleOf(10).SymBol.Size, 6);
             EXPECT_EQ(g.StyleOf(12).SymBol.Size, 6);
             EXPECT_EQ(g.StyleOf(13).SymBol.Size, 10);
             EXPECT_EQ(g.StyleOf(14).SymBol.Size, 8);
             EXPECT_EQ(g.StyleOf(4), before.ChartGroups(1).StyleOf(4));
         }},
        {"EWMA lower: marks without the run-rule rings", &Editor::ewma, Which::Lower, "",
         [](Editor&, ChartProperty& d) {
             child<QComboBox>(d, "SymbolSize(0)")->setEditText(QStringLiteral("7"));
         },
         [](const Chart2D& before, const Chart2D& c) {
             // Typing 7 gives style 4 size 7 and style 8 size 11 (7 + 4), while style 5 must be
             // untouched.
             const ChartGroup& g = c.ChartGroups(1);
             EXPECT_EQ(g.StyleOf(4).SymBol.Size, 7);
             EXPECT_EQ(g.StyleOf(8).SymBol.Size, 11);
             EXPECT_EQ(g.StyleOf(5), before.ChartGroups(1).StyleOf(5));
         }},
        {"MA lower: the limit lines", &Editor::movingAverage, Which::Lower, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetLimitLines, 22); },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Line.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, kBlue);
             // Group 2 is checked only when limitsStepInGroup2 says the limits are drawn there.
             if (limitsStepInGroup2(c)) EXPECT_EQ(c.ChartGroups(2).StyleOf(1).Line.Color, kBlue);
         }},
        {"CV upper: the centre line", &Editor::cv, Which::Upper, "",
         [](Editor&, ChartProperty& d) {
             // The CV upper chart opens with page 2 disabled; position 6 of ComboLine(2) must make
             // the centre line (style 3) solid.
             EXPECT_FALSE(d.values().pages.enabled(Tab::C1Tab1, 2));
             choose(d, "ComboLine(2)", 6);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(3).Line.Pattern, kLineSolid);
         }},
        {"factorial: factor C's line", &Editor::factorial, Which::Single, "",
         [](Editor&, ChartProperty& d) {
             // The factorial plot lists three line entries; row 2 chooses the third, whose pattern
             // lands on style 3.
             EXPECT_EQ(d.values().seriesLineCount.entries, (QStringList{"1", "2", "3"}));
             child<QListWidget>(d, "SeriesLinecount")->setCurrentRow(2);
             choose(d, "ComboLine(0)", 2);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(3).Line.Pattern, kLineDot);
         }},
        {"Gage R&R: a chart of no known kind shows the defaults and takes nothing", &Editor::gage,
         Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // A chart of kind None opens with default values: marker position 2 and an empty
             // series list; the edits below must leave the whole chart equal to before.
             EXPECT_EQ(d.target().kind, ChartKind::None);
             EXPECT_EQ(d.values().marker.position, 2);
             EXPECT_TRUE(d.values().seriesCount.entries.isEmpty());
             choosePaletteColor(f.h, d, kTargetMarker, 22);
             child<QLineEdit>(d, "ChartName")->setText(QStringLiteral("x"));
         },
         [](const Chart2D& before, const Chart2D& c) { EXPECT_EQ(c, before); }},
        {"normality: the observations' marker", &Editor::normality, Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // The normality plot opens with the x axis page disabled.
             EXPECT_FALSE(d.values().pages.enabled(Tab::ChartTab, kXAxisPage));
             choosePaletteColor(f.h, d, kTargetMarker, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).SymBol.Color, kBlue);
         }},
        {"regression: the residuals' marker", &Editor::regression, Which::Single, "단순회귀분석",
         [](Editor&, ChartProperty& d) {
             EXPECT_TRUE(d.values().seriesLineCount.entries.isEmpty());
             child<QComboBox>(d, "SymbolSize(0)")->setEditText(QStringLiteral("14"));
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).SymBol.Size, 14);
         }},
        {"regression's scatter window: its fitted line", &Editor::regression, Which::Single, "",
         [](Editor& f, ChartProperty& d) { choosePaletteColor(f.h, d, kTargetSeriesLine, 22); },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, kBlue);
         }},
        {"one-way: the intervals through line entry 2", &Editor::oneway, Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // Line entry 2 is group 2's style 1; group 1's style 1 must stay as it was.
             child<QListWidget>(d, "SeriesLinecount")->setCurrentRow(1);
             choosePaletteColor(f.h, d, kTargetSeriesLine, 22);
         },
         [](const Chart2D& before, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(2).StyleOf(1).Line.Color, kBlue);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1), before.ChartGroups(1).StyleOf(1));
         }},
        {"two-way: factor B's marker", &Editor::twoway, Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // Row 1 of the two entries sets the marker of style 2 in group 1.
             EXPECT_EQ(d.values().seriesCount.entries, (QStringList{"1", "2"}));
             child<QListWidget>(d, "Seriescount")->setCurrentRow(1);
             choosePaletteColor(f.h, d, kTargetMarker, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).SymBol.Color, kBlue);
         }},
        {"line graph: series 2's legend text and line colour", &Editor::lineGraph, Which::Single,
         "",
         [](Editor& f, ChartProperty& d) {
             // Row 1 of SubList is series 2, so the label goes to index 1 of SeriesLabels and the
             // colour to style 2; the legend page is shown before Apply because the page shown
             // decides.
             child<QListWidget>(d, "SubList")->setCurrentRow(1);
             child<QLineEdit>(d, "SubMaintxt")->setText(QStringLiteral("둘째"));
             choosePaletteColor(f.h, d, kTargetLegendItem, 22);
             child<QTabWidget>(d, "ChartTab")->setCurrentIndex(kLegendPage);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).SeriesLabels.value(1), QStringLiteral("둘째"));
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Line.Color, kBlue);
         }},
        {"bar graph: bar 2's colour", &Editor::barGraph, Which::Single, "",
         [](Editor& f, ChartProperty& d) {
             // The bar graph opens on the x axis page.
             EXPECT_EQ(d.values().pages.current(Tab::ChartTab), kXAxisPage);
             child<QListWidget>(d, "SubList")->setCurrentRow(1);
             choosePaletteColor(f.h, d, kTargetLegendItem, 22);
         },
         [](const Chart2D&, const Chart2D& c) {
             EXPECT_EQ(c.ChartGroups(1).StyleOf(2).Fill.Color, kBlue);
         }},
        {"radar: the radial range", &Editor::radar, Which::Single, "",
         [](Editor&, ChartProperty& d) { typeRange(d, true, "100", "0"); },
         [](const Chart2D&, const Chart2D& c) {
             // The radar chart's radial range is axis 2 only.
             EXPECT_EQ(c.AxisMax(2), 100);
             EXPECT_EQ(c.AxisMin(2), 0);
         }},
        {"pie: a slice renamed and pulled out", &Editor::pie, Which::Single, "",
         [](Editor&, ChartProperty& d) {
             // The pie opens on the legend page; the last row is the one named typeA.
             EXPECT_EQ(d.values().pages.current(Tab::ChartTab), kLegendPage);
             auto* slices = child<QListWidget>(d, "SubList");
             const int typeA = d.values().subList.entries.size() - 1;
             slices->setCurrentRow(typeA);
             child<QLineEdit>(d, "SubMaintxt")->setText(QStringLiteral("Type (B)"));
             child<QListWidget>(d, "Labellist")->setCurrentRow(0);
             // The offset typed here is expected on style 1 of group 1, while the rename lands on
             // the last series.
             child<QComboBox>(d, "ChartOffset")->setEditText(QStringLiteral("20"));
         },
         [](const Chart2D&, const Chart2D& c) {
             // n is the number of series, so the renamed slice is n - 1 in SeriesLabels and n for
             // sliceLabel.
             const int n = c.ChartGroups(1).Data.NumSeries();
             EXPECT_EQ(c.ChartGroups(1).SeriesLabels.value(n - 1), QStringLiteral("Type (B)"));
             const ChartLabel* label = sliceLabel(c, n);
             ASSERT_TRUE(label);
             EXPECT_TRUE(label->Text.startsWith(QStringLiteral("Type (B) (")));
             // Exactly two '(' means the slice name's own parenthesis is kept and only the value's
             // is added.
             EXPECT_EQ(label->Text.count(QLatin1Char('(')), 2);
             EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Slice.Offset, 20);
         }},
    };
}

// Each case runs on a fresh Editor, so no window, mark or log line carries over between kinds.
TEST(ChartPropertyEditor, EveryKindFromItsPopupThroughApplyAndOk) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        Editor f;
        f.caption = QString::fromUtf8(c.caption);
        (f.*c.make)();
        ChartView* view = f.chartOf(c.which);
        ASSERT_TRUE(view);
        // Copied by value, so the comparison after OK sees the chart as it was before the dialog
        // opened.
        const Chart2D before = view->Chart();
        // Log and message counts are taken before the dialog so Apply plus OK can be shown to add
        // neither.
        const int logBefore = f.h.log().size();
        const std::size_t messagesBefore = f.h.messages().size();
        f.openEditor(c.which, [&f, &c](ChartProperty& d) {
            c.edit(f, d);
            clickApplyThenOk(d);
        });
        // Exactly one pop-up, "mnuProperty", proves the right click reached the chart's own band.
        EXPECT_EQ(f.popups, QStringList{"mnuProperty"});
        EXPECT_TRUE(f.h.ui().formsShown().contains("ChartProperty"));
        c.check(before, view->Chart());
        EXPECT_EQ(f.h.messages().size(), messagesBefore);
        EXPECT_EQ(f.h.log().size(), logBefore);
    }
}

// Opening the editor and pressing OK without an edit leaves every chart as it was.
TEST(ChartPropertyEditor, OkWithoutEditsLeavesEveryKindUnchanged) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        Editor f;
        f.caption = QString::fromUtf8(c.caption);
        (f.*c.make)();
        ChartView* view = f.chartOf(c.which);
        ASSERT_TRUE(view);
        const Chart2D before = view->Chart();
        const std::size_t messagesBefore = f.h.messages().size();
        f.openEditor(c.which, [](ChartProperty& d) { clickApplyThenOk(d); });
        // OK after Apply with no edit must leave the chart equal, field for field, to the copy
        // taken before.
        EXPECT_EQ(view->Chart(), before);
        EXPECT_EQ(f.h.messages().size(), messagesBefore);
    }
}

TEST_F(EditorRun, CancelAndTheCloseBoxWriteNothingAndLogOneLine) {
    // One x̄-R window is reused across all five openings below, so the log count grows across
    // them.
    xbarR();
    ChartView* view = chartOf(Which::Upper);
    ASSERT_NE(view, nullptr);
    const Chart2D before = view->Chart();
    // A colour chosen, then "취소".
    openEditor(Which::Upper, [this](ChartProperty& d) {
        choosePaletteColor(h, d, kTargetMarker, 22);
        Harness::clickButton(d, "cmdCancle");
    });
    // The colour chosen and then cancelled must not have reached the chart.
    EXPECT_EQ(view->Chart(), before);
    EXPECT_EQ(h.log().count(kCancelLine), 1);
    // The close box.
    openEditor(Which::Upper, [this](ChartProperty& d) {
        choosePaletteColor(h, d, kTargetMarker, 22);
        d.close();
    });
    EXPECT_EQ(view->Chart(), before);
    EXPECT_EQ(h.log().count(kCancelLine), 2);
    // Apply, then Cancel: the chart keeps what was applied; OK logs nothing.
    openEditor(Which::Upper, [this](ChartProperty& d) {
        choosePaletteColor(h, d, kTargetMarker, 22);
        Harness::clickButton(d, "CmdApply");
        Harness::clickButton(d, "cmdCancle");
    });
    EXPECT_EQ(view->Chart().ChartGroups(1).StyleOf(4).SymBol.Color, kBlue);
    EXPECT_EQ(h.log().count(kCancelLine), 3);
    // Closing with OK adds no cancel line, so the count stays at three.
    openEditor(Which::Upper, [](ChartProperty& d) { Harness::clickButton(d, "cmdOK"); });
    EXPECT_EQ(h.log().count(kCancelLine), 3);
    // Each opening starts from the chart, not from what was edited and cancelled before.
    openEditor(Which::Upper, [](ChartProperty& d) {
        EXPECT_EQ(d.values().marker.color, kBlue);
        Harness::clickButton(d, "cmdOK");
    });
}

// The target is fixed when the dialog opens: marks changed while it is open do not move it.
TEST_F(EditorRun, TheChartOpenedIsTheChartWritten) {
    // Both charts of the x̄-R window are compared: only the one the dialog opened on may change.
    xbarR();
    ChartView* upper = chartOf(Which::Upper);
    ChartView* lower = chartOf(Which::Lower);
    ASSERT_TRUE(upper && lower);
    const Chart2D upperBefore = upper->Chart();
    openEditor(Which::Lower, [this](ChartProperty& d) {
        EXPECT_EQ(d.target().role, ChartRole::Lower);
        // Marking the upper chart while the dialog is open must not move the target fixed at
        // opening.
        h.main().state().ChartOneSelected = true;
        choosePaletteColor(h, d, kTargetMarker, 22);
        Harness::clickButton(d, "cmdOK");
    });
    EXPECT_EQ(lower->Chart().ChartGroups(1).StyleOf(4).SymBol.Color, kBlue);
    EXPECT_EQ(upper->Chart(), upperBefore);
}

// A mark left from another window names a chart this window lacks: nothing is read or
// written, and nothing fails.
TEST_F(EditorRun, AStaleMarkOpensNoChart) {
    // A histogram window has one chart, so a mark for the control window's first chart names
    // nothing here.
    histogram();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    const Chart2D before = view->Chart();
    ClassModule& s = h.main().state();
    s.ChartOneSelected = true;
    // No right click precedes this: the command is clicked directly, so the stale mark is all the
    // dialog has to go on.
    h.ui().onForm("ChartProperty", [this](QDialog& dialog) {
        auto& d = static_cast<ChartProperty&>(dialog);
        EXPECT_EQ(d.target().role, ChartRole::None);
        choosePaletteColor(h, d, kTargetBars, 22);
        clickApplyThenOk(d);
    });
    h.click("mnuChartProperty");
    // Neither the chart nor the message list may change: the dialog reads and writes nothing, and
    // reports nothing.
    EXPECT_EQ(view->Chart(), before);
    EXPECT_TRUE(h.messages().empty());
}

// The window closed while the dialog was open: Apply reports it, OK keeps the dialog.
TEST_F(EditorRun, AWindowGoneIsReported) {
    histogram();
    // Starts true so the check fails if the dialog's handler never ran.
    bool accepted = true;
    openEditor(Which::Single, [this, &accepted](ChartProperty& d) {
        // The window is destroyed while the dialog still holds its target.
        delete lastWindow();
        choosePaletteColor(h, d, kTargetBars, 22);
        Harness::clickButton(d, "cmdOK");
        accepted = d.result() == QDialog::Accepted;
    });
    EXPECT_FALSE(accepted);
    // Exactly one message, titled "안내", reports the missing window, and the dialog is not
    // accepted.
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages().back().title, QStringLiteral("안내"));
}

// A refused range: the message, the dialog stays open for a correction.
TEST_F(EditorRun, OkWithARefusedRangeStaysOpen) {
    scatter();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    const Chart2D before = view->Chart();
    bool accepted = true;
    openEditor(Which::Single, [&accepted](ChartProperty& d) {
        // The x axis gets a maximum of 3 and a minimum of 8, so the range is refused.
        typeRange(d, false, "3", "8");
        Harness::clickButton(d, "cmdOK");
        accepted = d.result() == QDialog::Accepted;
    });
    EXPECT_FALSE(accepted);
    ASSERT_EQ(h.messages().size(), 1u);
    // The refused range shows one message, keeps the dialog open, and leaves the chart unchanged.
    EXPECT_EQ(h.messages().back().text, QStringLiteral("최대값은 최소값보다 커야합니다"));
    EXPECT_EQ(view->Chart(), before);
}

// --- The dialog's own rules ------------------------------------------------------------------

// The size boxes judge the text before a key applies, and never swallow the key.
TEST_F(EditorRun, SizeBoxesCheckTheirKeys) {
    xbarR();
    openEditor(Which::Upper, [](ChartProperty& d) {
        auto* size = child<QComboBox>(d, "SymbolSize(0)");
        QLineEdit* edit = size->lineEdit();
        auto* preview = child<ChartView>(d, "SymBol");
        // Return with 20 in the box previews marker size 20.
        size->setEditText(QStringLiteral("20"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(previewStyleOf(*preview).SymBol.Size, 20);
        // Worked example: "25" is judged when the 3 key arrives, cleared as out of range, and only
        // the key's "3" remains.
        size->setEditText(QStringLiteral("25"));
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_3);
        EXPECT_EQ(size->currentText(), QStringLiteral("3"));
        // A size of 1 is refused on Return as well, leaving the box empty.
        size->setEditText(QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(size->currentText(), QString());

        auto* width = child<QComboBox>(d, "LineSize(0)");
        // 2.5 previews as a width of 2.
        width->setEditText(QStringLiteral("2.5"));
        QTest::keyClick(width->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(previewStyleOf(*child<ChartView>(d, "SymbolLine(0)")).Line.Width, 2);
        // With "12" in the width box the text is cleared when 'a' is typed, and the box keeps the
        // 'a' itself, because the key is not swallowed.
        width->setEditText(QStringLiteral("12"));
        width->lineEdit()->setCursorPosition(2);
        QTest::keyClick(width->lineEdit(), Qt::Key_A);
        EXPECT_EQ(width->currentText(), QStringLiteral("a"));
        // Choosing 15 from the list previews it: the list is not held to the typed range.
        width->setCurrentIndex(width->findText(QStringLiteral("15")));
        // The handler is called as a click would, taking 15 from the list even though typed widths
        // are judged by their own range.
        d.LineSize_Click(0);
        EXPECT_EQ(previewStyleOf(*child<ChartView>(d, "SymbolLine(0)")).Line.Width, 15);
        Harness::clickButton(d, "cmdCancle");
    });
}

// The pie's offset boxes take whatever is typed, key by key; leaving the box holds the value to
// its range.
TEST_F(EditorRun, PieBoxesKeepTheirRanges) {
    pie();
    openEditor(Which::Single, [](ChartProperty& d) {
        auto* offset = child<QComboBox>(d, "ChartOffset");
        auto* distance = child<QComboBox>(d, "Labelsize");
        auto* angle = child<QComboBox>(d, "LabelAngle");
        // Each row gives the typed text and what the offset and distance boxes must show after
        // losing focus.
        const struct {
            const char* typed;
            const char* offset;
            const char* distance;
        } cases[] = {{"", "0", "-50"},         {"-", "0", "-50"},   {"51", "50", "50"},
                     {"12.5", "12.5", "12.5"}, {"-60", "0", "-50"}, {"-20", "0", "-20"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            // Each key must be taken as typed; the ranges are held only when the box loses focus.
            for (QComboBox* box : {offset, distance}) {
                box->lineEdit()->clear();
                QTest::keyClicks(box->lineEdit(), typed);
                EXPECT_EQ(box->currentText(), typed);
            }
            d.ChartOffset_LostFocus();
            d.Labelsize_LostFocus();
            EXPECT_EQ(offset->currentText(), QString::fromUtf8(c.offset));
            EXPECT_EQ(distance->currentText(), QString::fromUtf8(c.distance));
        }
        // The angles 45, 0 and 180 all turn the box to "없음".
        for (const char* typed : {"45", "0", "180"}) {
            angle->setEditText(QString::fromUtf8(typed));
            d.LabelAngle_LostFocus();
            EXPECT_EQ(angle->currentText(), QStringLiteral("없음"));
        }
        // Text that is not purely a number, such as "90abc", is left as typed.
        angle->setEditText(QStringLiteral("90abc"));
        d.LabelAngle_LostFocus();
        EXPECT_EQ(angle->currentText(), QStringLiteral("90abc"));
        Harness::clickButton(d, "cmdCancle");
    });
}

// Apply right after typing, the box not left: the boxes show what the chart got.
TEST_F(EditorRun, ApplyShowsTheSizesTheChartTook) {
    np();
    ChartView* view = chartOf(Which::Upper);
    openEditor(Which::Upper, [view](ChartProperty& d) {
        auto* size = child<QComboBox>(d, "SymbolSize(0)");
        auto* width = child<QComboBox>(d, "LineSize(0)");
        // 25 is typed into both boxes without leaving them before Apply.
        size->setEditText(QStringLiteral("25"));
        width->setEditText(QStringLiteral("25"));
        Harness::clickButton(d, "CmdApply");
        // The chart takes 20, and both boxes are rewritten to show it.
        EXPECT_EQ(view->Chart().ChartGroups(1).StyleOf(4).SymBol.Size, 20);
        EXPECT_EQ(size->currentText(), QStringLiteral("20"));
        EXPECT_EQ(width->currentText(), QStringLiteral("20"));
        Harness::clickButton(d, "cmdCancle");
    });
}

TEST_F(EditorRun, ApplyHoldsThePieBoxesToTheirRanges) {
    pie();
    ChartView* pieView = chartOf(Which::Single);
    openEditor(Which::Single, [pieView](ChartProperty& d) {
        // Row 0 of Labellist is chosen so the distance box edits slice 1's label.
        child<QListWidget>(d, "Labellist")->setCurrentRow(0);
        auto* offset = child<QComboBox>(d, "ChartOffset");
        auto* distance = child<QComboBox>(d, "Labelsize");
        offset->lineEdit()->clear();
        // Keys typed one by one: 60 lies above the offset range, -20 within the distance range.
        QTest::keyClicks(offset->lineEdit(), QStringLiteral("60"));
        distance->lineEdit()->clear();
        QTest::keyClicks(distance->lineEdit(), QStringLiteral("-20"));
        Harness::clickButton(d, "CmdApply");
        // Apply holds the offset to 50 and keeps -20, and writes those same values to the chart.
        EXPECT_EQ(offset->currentText(), QStringLiteral("50"));
        EXPECT_EQ(distance->currentText(), QStringLiteral("-20"));
        const Chart2D& c = pieView->Chart();
        EXPECT_EQ(c.ChartGroups(1).StyleOf(1).Slice.Offset, 50);
        const ChartLabel* label = sliceLabel(c, 1);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Offset, -20);
        Harness::clickButton(d, "cmdCancle");
    });
}

TEST_F(EditorRun, RangeBoxesCheckNumbersAndOrder) {
    scatter();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    openEditor(Which::Single, [this, view](ChartProperty& d) {
        auto* automatic = child<QCheckBox>(d, "Autocheck");
        auto* max = child<QLineEdit>(d, "AxisInterval(0)");
        auto* min = child<QLineEdit>(d, "AxisInterval(2)");
        // The maximum shown while "자동" is ticked; refused entries must return to it.
        const QString shownMax = max->text();
        EXPECT_FALSE(max->isEnabled());
        automatic->click();
        EXPECT_TRUE(max->isEnabled());
        EXPECT_EQ(max->text(), shownMax);

        // GotFocus keeps the text before the edit, which LostFocus puts back on a refusal.
        d.AxisInterval_GotFocus(kYMax);
        max->setText(QStringLiteral("abc"));
        // "abc" is not a number: one "입력확인" message, and the old maximum comes back.
        d.AxisInterval_LostFocus(kYMax);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages().back().text, QStringLiteral("숫자를 입력하세요"));
        EXPECT_EQ(h.messages().back().title, QStringLiteral("입력확인"));
        EXPECT_EQ(max->text(), shownMax);

        d.AxisInterval_GotFocus(kYMax);
        // A maximum equal to the minimum is refused too: the maximum must be strictly greater.
        max->setText(min->text());
        d.AxisInterval_LostFocus(kYMax);
        ASSERT_EQ(h.messages().size(), 2u);
        EXPECT_EQ(h.messages().back().text, QStringLiteral("최대값은 최소값보다 커야합니다"));
        EXPECT_EQ(max->text(), shownMax);

        // Ticking "자동" again shows the chart's range and locks the boxes.
        max->setText(QStringLiteral("99"));
        // Ticking again replaces the typed 99 with the chart's axis 2 maximum and locks the field.
        automatic->click();
        EXPECT_EQ(max->text(), QString::number(view->Chart().AxisMax(2)));
        EXPECT_FALSE(max->isEnabled());
        Harness::clickButton(d, "cmdCancle");
    });
}

TEST_F(EditorRun, FontChoices) {
    scatter();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    QFont chosen(QStringLiteral("NanumGothic"));
    chosen.setPointSizeF(10.5);
    chosen.setBold(true);
    // Answers are taken in order: one for the y axis, a cancelled one, then one for the header.
    h.ui().answerFont(chosen);        // y axis
    h.ui().answerFont(std::nullopt);  // header, cancelled
    h.ui().answerFont(chosen);        // header
    openEditor(Which::Single, [](ChartProperty& d) {
        d.AxisFontShow_Click(kFontY);
        // Both axes carry the font chosen last for either.
        EXPECT_EQ(child<QLabel>(d, "AxisFont(0)")->text(), QStringLiteral("NanumGothic,10.5,굵게"));
        EXPECT_EQ(child<QLabel>(d, "AxisFont(1)")->text(), QStringLiteral("NanumGothic,10.5,굵게"));
        const QString header = child<QLabel>(d, "AxisFont(3)")->text();
        // The cancelled answer leaves the header label as it was.
        d.AxisFontShow_Click(kFontHeader);
        EXPECT_EQ(child<QLabel>(d, "AxisFont(3)")->text(), header);
        d.AxisFontShow_Click(kFontHeader);
        EXPECT_EQ(child<QLabel>(d, "AxisFont(3)")->text(), QStringLiteral("NanumGothic,10.5,굵게"));
        clickApplyThenOk(d);
    });
    const Chart2D& c = view->Chart();
    // After OK the axis font size and the header's name and boldness are on the chart.
    EXPECT_EQ(c.Axes(1).Font.Size, 10.5);
    EXPECT_TRUE(c.Header.Font.Bold);
    EXPECT_EQ(c.Header.Font.Name, QStringLiteral("NanumGothic"));
}

TEST_F(EditorRun, PaletteChoicesAndWaysOut) {
    histogram();
    openEditor(Which::Single, [this](ChartProperty& d) {
        // Esc or a click outside closes the palette without a choice.
        const QColor before = d.values().bar.color;
        // The palette is rejected, as Esc or a click outside would, so the bar colour must stay.
        h.ui().onForm("ChartColor", [](QDialog& p) { p.reject(); });
        d.ColorLabel_Click(kTargetBars);
        EXPECT_EQ(d.values().bar.color, before);
        // "다른 색..." cancelled leaves the palette open for another choice.
        h.ui().answerColor(std::nullopt);
        h.ui().answerColor(QColor(1, 2, 3));
        bool stayedOpen = false;
        h.ui().onForm("ChartColor", [&stayedOpen](QDialog& p) {
            Harness::clickButton(p, "OtherColor");
            stayedOpen = p.result() != QDialog::Accepted;
            Harness::clickButton(p, "OtherColor");
        });
        d.ColorLabel_Click(kTargetBars);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(d.values().bar.color, QColor(1, 2, 3));
        // The chosen colour reaches both the bar label and the bar preview.
        EXPECT_EQ(d.values().bar.preview.Color, QColor(1, 2, 3));
        // Each label colours itself and its own preview.
        choosePaletteColor(h, d, kTargetBars, 22);
        EXPECT_EQ(colorValue(d.values().bar.color), 16711680);
        choosePaletteColor(h, d, kTargetMarker, 17);
        EXPECT_EQ(colorValue(d.values().marker.color), 255);
        EXPECT_EQ(colorValue(d.values().marker.preview.Color), 255);
        choosePaletteColor(h, d, kTargetAuxLines, 20);
        EXPECT_EQ(d.values().lines[kAuxLines].preview.Color, paletteColor(20));
        choosePaletteColor(h, d, kTargetXAxisLine, 20);
        EXPECT_EQ(d.values().axes[kXAxisLine].preview.Color, paletteColor(20));
        choosePaletteColor(h, d, kTargetWholeChart, 20);
        EXPECT_EQ(d.values().colorView[kWholeChart], paletteColor(20));
        choosePaletteColor(h, d, kTargetLegendItem, 20);
        EXPECT_EQ(d.values().legendItem.color, paletteColor(20));
        Harness::clickButton(d, "cmdCancle");
    });
}

// OK runs exactly Apply's steps: with both colours of series 1 changed, the page shown decides.
TEST_F(EditorRun, OkWritesWhatApplyWrites) {
    lineGraph();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    openEditor(Which::Single, [this](ChartProperty& d) {
        // Series 1 gets one colour for its line and another for its legend item.
        choosePaletteColor(h, d, kTargetSeriesLine, 22);
        choosePaletteColor(h, d, kTargetLegendItem, 17);
        // With the legend page current, the legend item's colour is the one written to the line,
        // which check expects to be red.
        child<QTabWidget>(d, "ChartTab")->setCurrentIndex(kLegendPage);
        Harness::clickButton(d, "cmdOK");
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(view->Chart().ChartGroups(1).StyleOf(1).Line.Color, kRed);
}

// The real palette closes on Esc without a choice.
TEST(ChartColorPalette, EscapeClosesWithoutAChoice) {
    int chosen = 0;
    // The palette's callback counts choices, so a close by Esc must leave it at zero.
    ChartColor palette(kTargetMarker, [&chosen](int, const QColor&) { ++chosen; });
    palette.show();
    QTest::keyClick(&palette, Qt::Key_Escape);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(palette.result(), QDialog::Rejected);
    EXPECT_EQ(chosen, 0);
}

// Choosing another series reloads its page from the chart; what was not applied is dropped.
TEST_F(EditorRun, ChoosingASeriesReloadsItsPage) {
    lineGraph();
    ChartView* view = chartOf(Which::Single);
    ASSERT_NE(view, nullptr);
    const Chart2D before = view->Chart();
    openEditor(Which::Single, [this, &before](ChartProperty& d) {
        auto* list = child<QListWidget>(d, "Seriescount");
        // A marker colour chosen for series 1 and never applied.
        choosePaletteColor(h, d, kTargetMarker, 17);
        // Moving to series 2 loads its marker from the chart, and moving back loads series 1's
        // chart colour, dropping the unapplied choice.
        list->setCurrentRow(1);
        EXPECT_EQ(d.values().marker.color, before.ChartGroups(1).StyleOf(2).SymBol.Color);
        list->setCurrentRow(0);
        EXPECT_EQ(d.values().marker.color, before.ChartGroups(1).StyleOf(1).SymBol.Color);
        auto* lines = child<QListWidget>(d, "SeriesLinecount");
        // The line list reloads the same way: row 1 shows style 2's line colour from the chart.
        lines->setCurrentRow(1);
        EXPECT_EQ(d.values().lines[kSeriesLine].color, before.ChartGroups(1).StyleOf(2).Line.Color);
        clickApplyThenOk(d);
    });
    // Apply and OK after the reloads write nothing, so the chart still equals the copy taken
    // before.
    EXPECT_EQ(view->Chart(), before);
}

}  // namespace
}  // namespace tarvo::chartprop
