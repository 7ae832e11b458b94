// End-to-end runs of the designs: the design dialogs (every refusal as typed),
// the sheets they make, typed responses, the button cell, the result windows
// with their tables, charts and log lines, and a sheet saved in a document
// and reopened.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <string>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/design_test_support.h"
#include "app/design_sheet/doe_doc.h"
#include "app/document/document_archive.h"
#include "app/doe/design_layout.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/tarvo_doc.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_view.h"
#include "platform/gridio/grid_file.h"
#include "platform/numtext/numtext.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using grid::headerColumn;
using grid::kHeaderCol;
using grid::kHeaderRow1;
using grid::kHeaderRow2;
using testing::Harness;
using testing::lastResult;
using testing::pressButton;
using testing::saveAndReopenDesign;
using testing::typeResponses;

// Message and log texts are compared exactly, so their spacing, including the leading space of the
// first one, must match what the code shows.
const QString kInvalidRepeat = QStringLiteral(" 유효한 값을 입력하세요");
const QString kOneWayDone = QStringLiteral("일원분산 분석이 완료되었습니다");
const QString kOneWayCancel = QStringLiteral("일원분산분석이 취소되었습니다");
const QString kTwoWayStart = QStringLiteral("이원분산분석이 시작되었습니다");
const QString kTwoWayDone = QStringLiteral("이원분산분석이 완료되었습니다");
const QString kTwoWayCancel = QStringLiteral("이원분산분석이 취소되었습니다");
const QString kInvalidCell =
    QStringLiteral("값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다");

// Object names differ from dialog to dialog: the factorial dialog's replicate box is "Repeat" and
// starts at "2", while the others use "TotalRepeat" and start at "1".
struct DesignTool {
    const char* tool;
    const char* form;
    const char* repeatBox;
    const char* ok;
    const char* cancel;
    const char* startText;
};
constexpr DesignTool kOneFactor{"mnuOneDesign", "DOEOneFactor", "TotalRepeat",
                                "OneOK",        "Cancle",       "1"};
constexpr DesignTool kTwoFactor{"mnuTwoDesign", "DOETwoFactor", "TotalRepeat", "Ok", "Cancle", "1"};
constexpr DesignTool kFactorial{"mnuFactorDesign", "DOESelection", "Repeat", "Ok", "Calcle", "2"};

// Turns the UTF-8 literals of the tables into QString for the lookups by object name.
QString q(const char* text) { return QString::fromUtf8(text); }

// Makes a design through its dialog: list rows chosen (0 = the first entry)
// and the replicates typed.
DOEDoc* makeDesign(Harness& h, const DesignTool& t, int firstRow, int secondRow,
                   const QString& reps) {
    // The handler is registered before the click that shows the dialog, and it runs while the
    // dialog is shown. It names every list any of the three dialogs has, so one helper drives all
    // of them.
    h.ui().onForm(q(t.form), [&](QDialog& d) {
        Harness::chooseRow(d, QStringLiteral("ALevel"), firstRow);
        Harness::chooseRow(d, QStringLiteral("FactorList"), firstRow);
        Harness::chooseRow(d, QStringLiteral("BLevel"), secondRow);
        Harness::setText(d, q(t.repeatBox), reps);
        Harness::clickButton(d, q(t.ok));
    });
    // The result is the design state's current design sheet, which stays null when OK made no
    // sheet.
    h.click(q(t.tool));
    return designState(h.main()).CurrentDOESheet;
}

// Opens the document at `path`; its design sheet, or null.
DOEDoc* openDesign(Harness& h, const QString& path) {
    // The queued answer is the path the open dialog returns; processEvents lets pending events run
    // before the current design sheet is read.
    h.ui().answerOpenFile(ui::FileAnswer{path, 0});
    h.click(QStringLiteral("mnuOpen"));
    QCoreApplication::processEvents();
    return designState(h.main()).CurrentDOESheet;
}

// Result cells are read by their leading number, so they can be compared with chart values as
// doubles.
double number(const grid::Sheet& s, int col, int row) {
    return numtext::leadingNumber(s.text(col, row));
}

TEST(DesignDialogs, ReplicateBoxRefusesWhatIsNoWholeNumberInRange) {
    // The cases show the rule: whole numbers from 1 to 99, with surrounding spaces allowed. The
    // factorial dialog also refuses "1", its start being "2"; fractions, empty text and letters
    // are refused everywhere.
    const struct {
        DesignTool tool;
        const char* text;
        bool accepted;
    } cases[] = {
        {kOneFactor, "0", false},  {kOneFactor, "100", false}, {kOneFactor, "abc", false},
        {kOneFactor, "", false},   {kOneFactor, "2.5", false}, {kOneFactor, "99", true},
        {kOneFactor, " 7 ", true}, {kTwoFactor, "1", true},    {kTwoFactor, "1.5", false},
        {kFactorial, "1", false},  {kFactorial, "2", true},    {kFactorial, "2.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool.form) + " '" + c.text + "'");
        // A fresh harness for each case, so the message list and the log start empty.
        Harness h;
        const QStringList logBefore = h.log();
        QString textAfter;
        int spinAfter = 0;
        h.ui().onForm(q(c.tool.form), [&](QDialog& d) {
            Harness::setText(d, q(c.tool.repeatBox), q(c.text));
            // The box and the spin button are read while the dialog is still shown, right after
            // the text is typed.
            textAfter = d.findChild<QLineEdit*>(q(c.tool.repeatBox))->text();
            spinAfter = d.findChild<QSpinBox*>(QStringLiteral("UpDown"))->value();
            Harness::clickButton(d, q(c.tool.cancel));
        });
        h.click(q(c.tool.tool));
        if (c.accepted) {
            EXPECT_TRUE(h.messages().empty());
            // The spin button writes its whole number back into the box.
            EXPECT_EQ(textAfter.trimmed(), q(c.text).trimmed());
            // dialogCount turns " 7 " into 7, so the spin button must show 7; value_or(-1) makes
            // an unparsed text fail the check instead of matching 0.
            EXPECT_EQ(spinAfter, doe::dialogCount(c.text, 1, 99).value_or(-1));
        } else {
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, kInvalidRepeat);
            EXPECT_EQ(h.messages()[0].title, QStringLiteral("입력 확인"));
            EXPECT_EQ(h.messages()[0].icon, ui::Icon::Information);
            // A refused text is replaced by the dialog's start text, "1" or "2".
            EXPECT_EQ(textAfter, q(c.tool.startText));
        }
        // Cancel makes no sheet and writes no log line.
        EXPECT_EQ(designState(h.main()).CurrentDOESheet, nullptr);
        EXPECT_EQ(h.log(), logBefore);
    }
}

// The A list runs from "1" to "100" with "1" chosen, and B also has 100 entries. The factor list
// offers 2 to 5; reject closes each dialog without OK.
TEST(DesignDialogs, ListsOfferTheLevelsAndTheFactorCounts) {
    Harness h;
    QStringList first, factors;
    h.ui().onForm(QStringLiteral("DOETwoFactor"), [&](QDialog& d) {
        auto* a = d.findChild<QListWidget*>(QStringLiteral("ALevel"));
        auto* b = d.findChild<QListWidget*>(QStringLiteral("BLevel"));
        first << a->item(0)->text() << a->item(a->count() - 1)->text()
              << QString::number(b->count()) << a->currentItem()->text();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("실험계획(DOE) 설계"));
        d.reject();
    });
    h.click(QStringLiteral("mnuTwoDesign"));
    h.ui().onForm(QStringLiteral("DOESelection"), [&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("FactorList"));
        for (int i = 0; i < list->count(); ++i) factors << list->item(i)->text();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("요인배치법 변수 선택"));
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Repeat"))->text(), QStringLiteral("2"));
        d.reject();
    });
    h.click(QStringLiteral("mnuFactorDesign"));
    EXPECT_EQ(first, (QStringList{"1", "100", "100", "1"}));
    EXPECT_EQ(factors, (QStringList{"2", "3", "4", "5"}));
}

// Row 2 of ALevel is 3 levels and 2 replicates are typed. That gives Tag " 2; 3", 3 columns and 3
// rows: 2 data rows plus the button row, with the button at (3,3).
TEST(DesignSheets, OneFactorSheetWithItsTagHeadersAndButton) {
    Harness h;
    const int before = h.main().WorkSheetCount;
    DOEDoc* doc = makeDesign(h, kOneFactor, 2, 0, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), QStringLiteral("일원배치설계"));
    EXPECT_EQ(doc->kind(), WindowKind::DesignSheet);
    EXPECT_EQ(h.main().activeChild(), doc);
    EXPECT_EQ(h.main().WorkSheetCount, before + 1);
    const grid::Sheet& s = doc->sheet();
    EXPECT_EQ(s.Tag(), " 2; 3");
    EXPECT_EQ(s.MaxCols(), 3);
    EXPECT_EQ(s.MaxRows(), 3);
    EXPECT_EQ(s.HeaderColumnCount(), 1);
    EXPECT_EQ(s.ColHeaderRows(), 1);
    EXPECT_EQ(s.text(kHeaderCol, kHeaderRow1), "인자 수준");
    EXPECT_EQ(s.text(3, kHeaderRow1), "A 인자  3수준");
    EXPECT_TRUE(s.format(3, kHeaderRow1).FontBold);
    EXPECT_EQ(s.text(kHeaderCol, 2), "실험  2");
    // The header of the button row stays empty; only data rows get replicate labels.
    EXPECT_EQ(s.text(kHeaderCol, 3), "");
    EXPECT_DOUBLE_EQ(s.ColWidth(1), 20);
    EXPECT_DOUBLE_EQ(s.RowHeight(3), 25);
    EXPECT_EQ(s.cellType(3, 3).CellType, grid::kCellTypeButton);
    EXPECT_EQ(s.cellType(3, 3).ButtonText, "일원분산분석 실행");
    EXPECT_EQ(s.cellType(1, 3).CellType, grid::kCellTypeStaticText);
    EXPECT_EQ(s.cellType(2, 3).CellType, grid::kCellTypeStaticText);
    // Data cells keep the general type; only the button row's cells change type.
    EXPECT_EQ(s.cellType(1, 2).CellType, grid::kCellTypeGeneral);
    EXPECT_TRUE(h.messages().empty());
}

TEST(DesignSheets, TwoFactorSheetGroupsRowsByLevelOfB) {
    Harness h;
    // Rows 1 and 1 give 2 levels of A and 2 of B, and with 2 replicates the sheet has 4 data rows
    // plus the button row 5.
    DOEDoc* doc = makeDesign(h, kTwoFactor, 1, 1, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    const grid::Sheet& s = doc->sheet();
    EXPECT_EQ(doc->caption(), QStringLiteral("이원배치설계"));
    EXPECT_EQ(s.Tag(), " 2; 2; 2");
    EXPECT_EQ(s.MaxCols(), 2);
    EXPECT_EQ(s.MaxRows(), 5);
    EXPECT_EQ(s.HeaderColumnCount(), 2);
    EXPECT_TRUE(s.MergeDown(kHeaderCol));
    // The level label of B repeats on every row of its group; MergeDown on that column shows each
    // group as one cell.
    const char* b[] = {"B 인자  1수준", "B 인자  1수준", "B 인자  2수준", "B 인자  2수준"};
    const char* t[] = {"실험  1", "실험  2", "실험  1", "실험  2"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(s.text(kHeaderCol, row), b[row - 1]);
        EXPECT_EQ(s.text(headerColumn(2), row), t[row - 1]);
    }
    EXPECT_EQ(s.text(kHeaderCol, kHeaderRow1), "인자 수준");
    // The replicate column has no header text of its own; the corner text sits in the first header
    // column only.
    EXPECT_EQ(s.text(headerColumn(2), kHeaderRow1), "");
    EXPECT_DOUBLE_EQ(s.ColWidth(headerColumn(2)), 8);
    EXPECT_EQ(s.cellType(2, 5).ButtonText, "이원분산분석 실행");
    EXPECT_EQ(s.cellType(1, 5).CellType, grid::kCellTypeStaticText);
}

TEST(DesignSheets, FactorialSheetInStandardOrder) {
    Harness h;
    // There are 8 runs plus the button row, making 9 rows. Four header columns hold the three
    // signs and the label, with one data column per replicate.
    DOEDoc* doc = makeDesign(h, kFactorial, 1, 0, QStringLiteral("2"));  // k = 3
    ASSERT_NE(doc, nullptr);
    const grid::Sheet& s = doc->sheet();
    EXPECT_EQ(doc->caption(), QStringLiteral("요인배치설계"));
    EXPECT_EQ(s.Tag(), " 2; 3");
    EXPECT_EQ(s.MaxRows(), 9);
    EXPECT_EQ(s.MaxCols(), 2);
    EXPECT_EQ(s.HeaderColumnCount(), 4);
    EXPECT_EQ(s.ColHeaderRows(), 2);
    EXPECT_EQ(s.text(headerColumn(1), kHeaderRow1), "실험 조건");
    EXPECT_EQ(s.text(headerColumn(3), kHeaderRow2), "C");
    EXPECT_EQ(s.text(headerColumn(4), kHeaderRow1), "처리 조합");
    EXPECT_EQ(s.text(headerColumn(4), kHeaderRow2), "처리 조합");
    EXPECT_EQ(s.text(2, kHeaderRow1), "실험 데이터 ");
    EXPECT_EQ(s.text(2, kHeaderRow2), "실험  2");
    EXPECT_TRUE(s.MergeAcross(kHeaderRow1));
    EXPECT_TRUE(s.MergeDown(headerColumn(4)));
    // Each line joins the sign columns A, B, C and the label. A changes every run, B every 2 runs
    // and C every 4, and the all-low run is labelled "(1)".
    const char* rows[] = {"―――(1)", "＋――a",   "―＋―b",   "＋＋―ab",
                          "――＋c",  "＋―＋ac", "―＋＋bc", "＋＋＋abc"};
    for (int run = 1; run <= 8; ++run) {
        std::string line;
        for (int h2 = 1; h2 <= 4; ++h2) line += s.text(headerColumn(h2), run);
        EXPECT_EQ(line, rows[run - 1]) << run;
        // Signs are blue and not bold, while the treatment label is bold.
        EXPECT_EQ(s.format(headerColumn(1), run).ForeColor, grid::rgbColor(0, 0, 255));
        EXPECT_FALSE(s.format(headerColumn(1), run).FontBold);
        EXPECT_TRUE(s.format(headerColumn(4), run).FontBold);
    }
    EXPECT_EQ(s.cellType(2, 9).ButtonText, "분산분석 실행");
    EXPECT_EQ(s.cellType(1, 9).CellType, grid::kCellTypeStaticText);
    // The button row carries no signs; only the run rows 1 to 8 get them.
    EXPECT_EQ(s.text(headerColumn(1), 9), "");
}

TEST(DesignSheets, ActivationSwitchesTheToolsAndKeysDoLittle) {
    Harness h;
    DOEDoc* doc = makeDesign(h, kOneFactor, 1, 0, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    // Making the design sheet records its handle as the active document and switches the menus and
    // bands to its set.
    EXPECT_EQ(h.main().state().ActiveDocHwnd, doc->hwnd());
    EXPECT_FALSE(h.enabled(QStringLiteral("mnuMain"), QStringLiteral("mnuGraph")));
    EXPECT_FALSE(h.enabled(QStringLiteral("mnuMain"), QStringLiteral("mnuAnalysis")));
    EXPECT_FALSE(h.enabled(QStringLiteral("barStandard"), QStringLiteral("mnuInsertRow")));
    EXPECT_FALSE(h.bandVisible(QStringLiteral("barFormat")));
    EXPECT_TRUE(h.visible(QStringLiteral("mnuProperty"), QStringLiteral("mnuGraphSave")));
    EXPECT_TRUE(h.enabled(QStringLiteral("barStandard"), QStringLiteral("mnuCopy")));
    // A click leaves the row, column, find and rename tools off: they would
    // break the layout or act on a worksheet.
    doc->DOESheet_Click();
    EXPECT_FALSE(h.enabled(QStringLiteral("mnuEdit"), QStringLiteral("mnuInsertRow")));
    EXPECT_FALSE(h.enabled(QStringLiteral("mnuEdit"), QStringLiteral("mnuWorkSheetName")));
    // Delete clears nothing; Ctrl+Shift+K shows the about box.
    doc->sheet().setText(1, 1, "5");
    doc->sheet().SetSelection(1, 1, 1, 1);
    doc->DOESheet_KeyUp(46, 0);
    EXPECT_EQ(doc->sheet().text(1, 1), "5");
    doc->DOESheet_KeyUp(75, 3);
    EXPECT_TRUE(h.ui().formsShown().contains(QStringLiteral("DeveloperInfo")));
    // A design caption has no pop-up menu; another caption has.
    int popups = 0;
    // The pop-up service is replaced by a counter, so the test can count pop-ups without showing a
    // menu.
    resultServices(h.main()).showPopup = [&](Band&, const QPoint&) { ++popups; };
    doc->DOESheet_MouseUp(2);
    EXPECT_EQ(popups, 0);
    doc->setCaption(QStringLiteral("일원배치설계 "));
    doc->DOESheet_MouseUp(2);
    EXPECT_EQ(popups, 1);
    // ... and a button that starts nothing.
    const std::size_t windows = h.main().childWindows().size();
    // The caption still carries the trailing space set above when the button is pressed.
    pressButton(*doc);
    EXPECT_EQ(h.main().childWindows().size(), windows);
    // Back on the worksheet, its tools come back.
    h.main().activateChild(h.main().childWindows().front());
    EXPECT_TRUE(h.enabled(QStringLiteral("mnuMain"), QStringLiteral("mnuGraph")));
    EXPECT_TRUE(h.bandVisible(QStringLiteral("barFormat")));
    // Closing asks nothing and logs nothing.
    const QStringList log = h.log();
    h.main().activateChild(doc);
    // True means the window closed without a question; the current design sheet is cleared as
    // well.
    EXPECT_TRUE(h.closeActiveWindow());
    EXPECT_EQ(h.log(), log);
    EXPECT_EQ(designState(h.main()).CurrentDOESheet, nullptr);
}

TEST(DesignAnalyses, OneWayFromTheButtonCell) {
    Harness h;
    // 3 levels with 3 replicates; each inner list of responses fills one level's column.
    DOEDoc* doc = makeDesign(h, kOneFactor, 2, 0, QStringLiteral("3"));
    ASSERT_NE(doc, nullptr);
    typeResponses(doc->sheet(), {{10, 12, 14}, {13, 15, 17}, {20, 22, 24}}, true);
    pressButton(*doc);
    EXPECT_TRUE(h.messages().empty());
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("일원분산분석"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    // The one-way result opens on tab 0; the two-way test below expects tab 1.
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 0);
    EXPECT_EQ(h.lastLogLine(), kOneWayDone);
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 18);
    EXPECT_EQ(s.text(2, 3), "158");
    EXPECT_EQ(s.text(4, 4), "4");
    EXPECT_EQ(s.text(3, 6), "수준간의 차이가 있다고 말할 수 있다");
    EXPECT_TRUE(s.RowHidden(13));
    EXPECT_TRUE(s.ColHidden(0));
    EXPECT_EQ(s.format(1, 5).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(s.format(3, 6).TypeHAlign, grid::kAlignLeft);
    EXPECT_DOUBLE_EQ(s.ColWidth(6), 20);
    const chart::Chart2D& c = w->DataChartView()->Chart();
    EXPECT_EQ(c.ChartGroups(1).Data.NumPoints(1), 3);
    // Level 2's responses 13, 15 and 17 have mean 15, which is point 2 of the mean series.
    EXPECT_DOUBLE_EQ(c.ChartGroups(1).Data.Y(1, 2), 15);
    EXPECT_EQ(c.ChartGroups(2).ChartType, chart::kChartTypeHiLoOpenClose);
    // In group 2, series 1 holds the lower interval ends and series 2 the upper ones; for level 3
    // they match columns 2 and 4 of result row 12.
    EXPECT_DOUBLE_EQ(c.ChartGroups(2).Data.Y(1, 3), number(s, 2, 12));
    EXPECT_DOUBLE_EQ(c.ChartGroups(2).Data.Y(2, 3), number(s, 4, 12));
    // The x axis runs from level 1 − 0.05 to level 3 + 0.05, so the end points are not drawn on
    // the edges.
    EXPECT_DOUBLE_EQ(c.Axes(1).Min.FixedValue, 0.95);
    EXPECT_DOUBLE_EQ(c.Axes(1).Max.FixedValue, 3.05);
    // Both y axes share limits that hold every mean and interval end.
    EXPECT_EQ(c.Axes(2).Max, c.Axes(3).Max);
    EXPECT_EQ(c.Axes(2).Min, c.Axes(3).Min);
    EXPECT_LE(c.Axes(2).Min.FixedValue, number(s, 2, 10));
    EXPECT_GE(c.Axes(2).Max.FixedValue, number(s, 4, 12));
    EXPECT_EQ(c.Legend.Text, QStringLiteral("항목 구분"));
    // The design's numbers are the sheet's.
    EXPECT_EQ(designState(h.main()).DOEReps, 3);
    EXPECT_EQ(designState(h.main()).DOELevelsA, 3);
}

// Level 1's interval reaches below the lowest mean and below the means'
// own automatic minimum; the shared scale still shows it whole.
TEST(DesignAnalyses, OneWayChartShowsEveryIntervalWhole) {
    Harness h;
    DOEDoc* doc = makeDesign(h, kOneFactor, 2, 0, QStringLiteral("3"));
    ASSERT_NE(doc, nullptr);
    // The means are 2, 5 and 8, so level 1's lower end falls below every mean.
    typeResponses(doc->sheet(), {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, true);
    pressButton(*doc);
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartData& ends = c.ChartGroups(2).Data;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        for (int axis : {2, 3}) {
            EXPECT_LE(c.Axes(axis).Min.FixedValue, ends.Y(1, level));
            EXPECT_GE(c.Axes(axis).Max.FixedValue, ends.Y(2, level));
        }
    }
    // Level 1's lower end is about 0.587, under the lowest mean of 2, and both y axes still reach
    // down to it.
    EXPECT_NEAR(ends.Y(1, 1), 0.587, 5e-4);
}

TEST(DesignAnalyses, RefusalsLeaveNoWindow) {
    const struct {
        const char* name;
        std::vector<std::vector<double>> columns;
        const char* blank;  // a cell left as this text
        QString message;
        ui::Icon icon;
        QString logLine;  // "" when the refusal logs nothing
    } cases[] = {
        {"empty cell", {{1, 2}, {3, 4}}, "", kInvalidCell, ui::Icon::Warning, kOneWayCancel},
        {"negative",
         {{1, 2}, {-3, 4}},
         nullptr,
         QStringLiteral("유효하지 않은 인자변수가 포함되어 있습니다"),
         ui::Icon::Warning,
         kOneWayCancel},
        {"equal replicates",
         {{5, 5}, {7, 7}},
         nullptr,
         QStringLiteral("본 자료로는 분석을 수행할 수 없습니다"),
         ui::Icon::None,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        DOEDoc* doc = makeDesign(h, kOneFactor, 1, 0, QStringLiteral("2"));
        ASSERT_NE(doc, nullptr);
        typeResponses(doc->sheet(), c.columns, true);
        // The blank is written after the responses, replacing the number at column 2, row 1.
        if (c.blank) doc->sheet().setText(2, 1, c.blank);
        const QStringList before = h.log();
        pressButton(*doc);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, c.message);
        EXPECT_EQ(h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(h.messages()[0].icon, c.icon);
        EXPECT_EQ(lastResult(h), nullptr);
        EXPECT_EQ(resultServices(h.main()).CurrentDataChart, nullptr);
        // Only the log lines added by this press are compared.
        const QStringList added = h.log().mid(before.size());
        EXPECT_EQ(added, c.logLine.isEmpty() ? QStringList{} : QStringList{c.logLine});
        // After a refusal the design sheet is still the active window, and no result window was
        // made.
        ASSERT_NE(h.main().activeChild(), nullptr);
        EXPECT_EQ(h.main().activeChild()->caption(), doc->caption());
    }
}

TEST(DesignAnalyses, TwoWayFromTheButtonCell) {
    Harness h;
    // a = 3, b = 2, r = 2.
    DOEDoc* doc = makeDesign(h, kTwoFactor, 2, 1, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    // Each inner list is one A level's column, 4 rows deep: B level 1 with replicates 1 and 2,
    // then B level 2 with replicates 1 and 2.
    typeResponses(doc->sheet(), {{10, 12, 14, 16}, {11, 13, 19, 21}, {9, 12, 15, 17}}, true);
    pressButton(*doc);
    EXPECT_TRUE(h.messages().empty());
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("이원분산분석"));
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    // The two-way analysis logs a start line and a done line, and they are the last two lines.
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{kTwoWayStart, kTwoWayDone}));
    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 31);
    EXPECT_EQ(s.text(1, 5), "A×B");
    EXPECT_EQ(s.text(1, 31), "A3B2");
    EXPECT_TRUE(s.RowHidden(19));
    EXPECT_TRUE(s.RowHidden(23));
    const chart::Chart2D& c = w->DataChartView()->Chart();
    EXPECT_EQ(c.Header.Text, QStringLiteral("주 효과"));
    const chart::ChartData& d = c.ChartGroups(1).Data;
    EXPECT_EQ(d.NumPoints(1), 3);
    EXPECT_EQ(d.NumPoints(2), 3);
    // In the main-effects chart, series 1 holds A's level means and series 2 holds B's, read
    // against the result sheet.
    EXPECT_DOUBLE_EQ(d.Y(1, 3), number(s, 3, 18));
    EXPECT_DOUBLE_EQ(d.Y(2, 2), number(s, 3, 22));
    // B has two levels: its third point is a hole, not a zero.
    EXPECT_TRUE(d.IsHole(2, 3));
    EXPECT_EQ(c.ChartGroups(1).SeriesLabels, (QStringList{"A 인자", "B 인자"}));
    EXPECT_EQ(designState(h.main()).DOEReps, 2);
}

TEST(DesignAnalyses, TwoWayRefusalsComeBeforeItsWindow) {
    Harness h;
    DOEDoc* doc = makeDesign(h, kTwoFactor, 1, 1, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    // The negative value sits in the second column, second row; a sheet this size only passes
    // through the refusal path.
    typeResponses(doc->sheet(), {{10, 12, 14, 16}, {11, -13, 19, 21}}, true);
    const QStringList before = h.log();
    pressButton(*doc);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, QStringLiteral("유효하지 않은 인자변수가 포함되어 있습니다"));
    // Only the cancel line is added, with no start line, because the refusal comes before the
    // analysis starts.
    EXPECT_EQ(h.log().mid(before.size()), QStringList{kTwoWayCancel});
    EXPECT_EQ(lastResult(h), nullptr);
}

// Makes the sheet `dataRows` rows deep under the given Tag, every data cell a number.
void claimReplicates(grid::Sheet& s, const char* tag, int dataRows) {
    // The Tag is replaced and the sheet grows to dataRows data rows plus one more row, keeping the
    // layout's column count. Each cell gets row % 7 + col, so row 8 of column 1 holds "2".
    s.setTag(tag);
    s.setMaxRows(dataRows + 1);
    for (int col = 1; col <= s.MaxCols(); ++col)
        for (int row = 1; row <= dataRows; ++row)
            s.setText(col, row, std::to_string(row % 7 + col));
}

// A sheet is outside input once it has been stored: counts that do not
// describe it are refused, never divided by.
TEST(DesignAnalyses, SheetsWhoseCountsDoNotFitAreRefused) {
    const struct {
        const char* name;
        DesignTool tool;
        std::function<void(grid::Sheet&)> spoil;
        QString cancelLine;
    } cases[] = {
        {"one factor, Tag without ;", kOneFactor, [](grid::Sheet& s) { s.setTag(" 2"); },
         kOneWayCancel},
        {"one factor, Tag of more levels", kOneFactor, [](grid::Sheet& s) { s.setTag(" 2; 5"); },
         kOneWayCancel},
        {"two factors, no replicate label", kTwoFactor,
         [](grid::Sheet& s) {
             // With the Tag cleared the counts have to come from the headers, and the last data
             // row loses its replicate label.
             s.setTag("");
             s.setText(headerColumn(2), s.MaxRows() - 1, "");
         },
         kTwoWayCancel},
        {"two factors, fractional levels", kTwoFactor,
         [](grid::Sheet& s) { s.setTag(" 2; 2; 2.5"); }, kTwoWayCancel},
        // Tag and size agree and every cell holds a number, but no dialog lays out 100
        // replicates: such a sheet is refused before its cells are read.
        {"one factor, 100 replicates", kOneFactor,
         [](grid::Sheet& s) { claimReplicates(s, " 100; 2", 100); }, kOneWayCancel},
        {"two factors, 100 replicates", kTwoFactor,
         [](grid::Sheet& s) { claimReplicates(s, " 100; 2; 2", 200); }, kTwoWayCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // The same rows serve both kinds: the one-factor dialog gets 2 levels, and the two-factor
        // dialog gets 2 levels of A and 2 of B, each with 2 replicates.
        DOEDoc* doc = makeDesign(h, c.tool, 1, 1, QStringLiteral("2"));
        ASSERT_NE(doc, nullptr);
        typeResponses(doc->sheet(), {{1, 2, 3, 4}, {5, 7, 6, 9}}, true);
        c.spoil(doc->sheet());
        pressButton(*doc);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, kInvalidCell);
        EXPECT_EQ(h.lastLogLine(), c.cancelLine);
        EXPECT_EQ(lastResult(h), nullptr);
    }
}

TEST(DesignDocuments, ASavedSheetReopensWithItsTagAndGivesTheSameAnalysis) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("설계.tvo"));
    Harness h;
    DOEDoc* doc = makeDesign(h, kTwoFactor, 1, 1, QStringLiteral("2"));
    ASSERT_NE(doc, nullptr);
    typeResponses(doc->sheet(), {{10, 12, 14, 16}, {11, 13, 19, 21}}, true);
    pressButton(*doc);
    ASSERT_NE(lastResult(h), nullptr);
    // blockText returns an optional; the block of columns 1 to 6 and rows 1 to 28 is the result
    // kept for comparison after reopening.
    const std::string before = *lastResult(h)->dataSheet().blockText(1, 1, 6, 28);

    h.main().activateChild(doc);
    DOEDoc* reopened = saveAndReopenDesign(h, path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(designState(h.main()).CurrentDOESheet, reopened);
    EXPECT_EQ(reopened->caption(), QStringLiteral("이원배치설계"));
    const grid::Sheet& s = reopened->sheet();
    EXPECT_EQ(s.Tag(), " 2; 2; 2");
    EXPECT_EQ(s.HeaderColumnCount(), 2);
    EXPECT_EQ(s.text(kHeaderCol, 3), "B 인자  2수준");
    EXPECT_EQ(s.cellType(2, 5).ButtonText, "이원분산분석 실행");

    h.main().activateChild(reopened);
    pressButton(*reopened);
    DataChart* again = lastResult(h);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*again->dataSheet().blockText(1, 1, 6, 28), before);

    // A sheet from a file without its Tag is rebuilt from its headers.
    reopened->sheet().setTag("");
    h.main().activateChild(reopened);
    pressButton(*reopened);
    EXPECT_EQ(reopened->sheet().Tag(), " 2; 2; 2");
    ASSERT_NE(lastResult(h), nullptr);
    EXPECT_EQ(*lastResult(h)->dataSheet().blockText(1, 1, 6, 28), before);
}

// A design sheet far wider than the dialog allows, laid out by the program and saved in a
// document, opens again with every column shown at its stored width.
TEST(DesignDocuments, AVeryWideSheetReopensWithItsWidths) {
    // 5000 replicates is far past the dialog's 99, so the layout is called directly. With 2
    // factors the sheet has 4 runs plus the button row.
    constexpr int kReps = 5000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.tvo"));
    {
        Harness h;
        DOEDoc* doc = beginDesignSheet(h.main(), q(doe::kFactorialCaption));
        layOutFactorialSheet(doc->sheet(), kReps, 2);
        doc->sheet().setColWidth(kReps / 2, 3);  // one column narrowed by the user
        showDesignSheet(h.main(), *doc);
        h.main().activateChild(doc);
        h.ui().answerSaveFile(ui::FileAnswer{path, 0});
        h.click(QStringLiteral("mnuSaveAs"));
    }
    Harness h;
    DOEDoc* reopened = openDesign(h, path);
    ASSERT_NE(reopened, nullptr);
    const grid::Sheet& s = reopened->sheet();
    ASSERT_EQ(s.MaxCols(), kReps);
    EXPECT_DOUBLE_EQ(s.ColWidth(kReps / 2), 3);
    const QHeaderView* cols = reopened->DOESheet()->horizontalHeader();
    ASSERT_EQ(cols->count(), kReps);
    // Sheet columns start at 1 and header sections at 0, so column c is section c − 1.
    for (int c = 1; c <= kReps; ++c)
        ASSERT_EQ(cols->sectionSize(c - 1), grid::widthUnitsToPixels(s.ColWidth(c))) << c;
}

// A design sheet laid out by the program and saved in a document whose file was then patched: a
// default row height of almost nothing and a million rows. The sheet opens with the grid's
// default height, so that its rows fill the view and a paint ends at the view's edge.
TEST(DesignDocuments, ARowHeightNoUserCanGiveOpensAsTheDefault) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("patched.tvo"));
    {
        Harness h;
        DOEDoc* doc = beginDesignSheet(h.main(), q(doe::kTwoFactorCaption));
        layOutTwoFactorSheet(doc->sheet(), 2, 2, 2);
        showDesignSheet(h.main(), *doc);
        h.main().activateChild(doc);
        h.ui().answerSaveFile(ui::FileAnswer{path, 0});
        h.click(QStringLiteral("mnuSaveAs"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::optional<std::vector<document::ArchiveMember>> members =
        document::readArchive(file.readAll());
    file.close();
    ASSERT_TRUE(members.has_value());
    // Archive members of design sheets are found by a name that starts with the numeric window
    // kind; exactly one must be found and patched.
    const QString designKind = QString::number(static_cast<int>(WindowKind::DesignSheet));
    int patched = 0;
    for (document::ArchiveMember& m : *members) {
        if (!m.name.startsWith(designKind)) continue;
        std::optional<gridio::GridFile> grid = gridio::parseGridFile(m.data);
        ASSERT_TRUE(grid.has_value());
        // Only the stored default row height and row count are changed; the rows written by the
        // layout keep their own heights.
        grid->defaultRowHeight = 7.09e-308;
        grid->maxRows = 1'000'000;
        m.data = gridio::saveGridFile(*grid);
        ++patched;
    }
    ASSERT_EQ(patched, 1);
    const std::optional<QByteArray> bytes = document::buildArchive(*members);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*bytes);
    file.close();

    Harness h;
    DOEDoc* reopened = openDesign(h, path);
    ASSERT_NE(reopened, nullptr);
    const grid::Sheet& s = reopened->sheet();
    EXPECT_EQ(s.MaxRows(), 1'000'000);
    EXPECT_EQ(s.RowHeight(grid::kAll), grid::kDefaultRowHeight);
    // Rows 1 to 5 were laid out at 17 and 25 points, so row 10 is the first row checked that falls
    // back to the grid default.
    EXPECT_EQ(s.RowHeight(1), 17);  // the layout's own heights stay
    grid::SheetView& view = *reopened->DOESheet();
    ASSERT_GT(view.viewport()->height(), 0);
    // The last pixel of the viewport must fall on a row, which shows that rows of the default
    // height fill the view.
    EXPECT_GE(view.rowAt(view.viewport()->height() - 1), 0);
    EXPECT_EQ(view.rowHeight(10), grid::pointsToPixels(grid::kDefaultRowHeight));
}

TEST(DesignDocuments, AFilledSheetPrints) {
    QTemporaryDir dir;
    Harness h;
    QStringList outputs;
    // Each print is redirected to a numbered PDF in the temporary directory, so the test can count
    // the outputs and check their size.
    resultServices(h.main()).preparePrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        outputs << dir.filePath(QStringLiteral("sheet%1.pdf").arg(outputs.size()));
        printer.setOutputFileName(outputs.back());
    };
    DOEDoc* doc = makeDesign(h, kOneFactor, 2, 0, QStringLiteral("3"));
    ASSERT_NE(doc, nullptr);
    typeResponses(doc->sheet(), {{10, 12, 14}, {13, 15, 17}, {20, 22, 24}}, true);
    // The queued print answer stands in for the print dialog, so mnuPrint runs without a user.
    h.ui().answerPrint(ui::PrintAnswer{});
    h.click(QStringLiteral("mnuPrint"));
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_GT(QFileInfo(outputs.front()).size(), 0);
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace tarvo
