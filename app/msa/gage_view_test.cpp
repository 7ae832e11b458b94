// End-to-end runs of a Gage R&R study: the design dialog (every refusal as
// typed), the design sheet it makes, typed measurements, the button cell,
// the result window with its report, verdict and bar chart, and a sheet
// saved in a document and reopened with its tolerance.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>
#include <functional>

#include "app/design_sheet/doe_doc.h"
#include "app/msa/gage_sheet.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/numtext/numtext.h"
#include "testing/harness.h"

namespace tarvo {
namespace {

using grid::headerColumn;
using grid::kHeaderCol;
using grid::kHeaderRow1;
using testing::Harness;

// Refusal text of the design dialog, shown once for each refused entry in an Information box
// titled "Confirmation Data".
const QString kInvalid = QStringLiteral("Please, input valid data");
// Warning text for a press of the button cell when a measurement is empty, not a number, zero or
// negative, or when the sheet's stored design does not fit it.
const QString kInvalidCell =
    QStringLiteral("값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다");
// Session-log lines: a good analysis appends kStart then kDone, while a refused one appends only
// kCancel, with no start line before it.
const QString kStart = QStringLiteral("측정시스템 분석이 시작되었습니다");
const QString kDone = QStringLiteral("측정시스템 분석이 완료되었습니다");
const QString kCancel = QStringLiteral("측정시스템 분석이 취소되었습니다");

// The worked example: two parts (columns), operators A and B with two
// replicates each (rows).
const std::vector<std::vector<double>> kExample = {{10, 12, 11, 11}, {20, 22, 21, 21}};

// The defaults equal what the dialog preselects (10 parts, 3 operators, 3 replicates, tolerance
// 1), so Design{} confirms the dialog unchanged. Replicates and tolerance are text because they
// are typed into line edits.
struct Design {
    int parts = 10;
    int operators = 3;
    QString reps = QStringLiteral("3");
    QString tolerance = QStringLiteral("1");
};

// Makes a study through the design dialog.
DOEDoc* makeStudy(Harness& h, const Design& d) {
    // The script is registered before the menu click below, which opens the form and runs it.
    h.ui().onForm(QStringLiteral("GageRRFactor"), [&](QDialog& dialog) {
        // Both lists start at 2 (ListsAndStartTexts checks this for Parts), so the row index is
        // the count less 2: 10 parts pick row 8 and 3 operators pick row 1.
        Harness::chooseRow(dialog, QStringLiteral("Parts"), d.parts - 2);
        Harness::chooseRow(dialog, QStringLiteral("Operators"), d.operators - 2);
        Harness::setText(dialog, QStringLiteral("TotalRepeat"), d.reps);
        Harness::setText(dialog, QStringLiteral("Toltxt"), d.tolerance);
        Harness::clickButton(dialog, QStringLiteral("Ok"));
    });
    h.click(QStringLiteral("mnuGageRR"));
    // Null when the dialog was cancelled, as ListsAndStartTexts expects after its cancels.
    return designState(h.main()).CurrentDOESheet;
}

// The outer index is the sheet column (the part) and the inner index is the row from 1. kExample
// puts 10, 12, 11, 11 into column 1, rows 1 to 4, which a 2×2×2 design labels A rep 1, A rep 2, B
// rep 1, B rep 2.
void typeColumns(grid::Sheet& s, const std::vector<std::vector<double>>& columns) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t r = 0; r < columns[c].size(); ++r)
            s.setText(static_cast<int>(c) + 1, static_cast<int>(r) + 1,
                      numtext::formatGeneral(columns[c][r]));
}

// Acts like a click on the button cell: the document becomes the active child, then ButtonClicked
// fires at the last column and row. That is where DefaultDesignLaysOutTheStudy finds the button
// (10, 10 in the default design).
void pressButton(Harness& h, DOEDoc& doc) {
    h.main().activateChild(&doc);
    const grid::Sheet& s = doc.sheet();
    emit doc.DOESheet()->ButtonClicked(s.MaxCols(), s.MaxRows());
}

// Returns the DataChart that comes last in childWindows order, or nullptr when there is none.
// Tests compare it before and after a press to see whether a window was added.
DataChart* lastResult(Harness& h) {
    DataChart* found = nullptr;
    for (ChildWindow* w : h.main().childWindows())
        if (auto* chart = qobject_cast<DataChart*>(w)) found = chart;
    return found;
}

// The report block, columns 1 to 5 and rows 1 to 24, is the full size
// WorkedExampleFromTheButtonCell checks. Two runs are compared as one text.
std::string reportText(DataChart& w) { return *w.dataSheet().blockText(1, 1, 5, 24); }

// Opens the dialog twice, typing over the defaults and cancelling each time. A cancelled dialog
// adds no message and makes no design sheet.
TEST(GageDialog, ListsAndStartTexts) {
    Harness h;
    for (int opening = 0; opening < 2; ++opening) {
        h.ui().onForm(QStringLiteral("GageRRFactor"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("측정시스템 분석"));
            auto* parts = d.findChild<QListWidget*>(QStringLiteral("Parts"));
            auto* ops = d.findChild<QListWidget*>(QStringLiteral("Operators"));
            EXPECT_EQ(parts->item(0)->text(), QStringLiteral("2"));
            EXPECT_EQ(parts->item(parts->count() - 1)->text(), QStringLiteral("100"));
            EXPECT_EQ(parts->currentItem()->text(), QStringLiteral("10"));
            EXPECT_EQ(ops->count(), 9);
            EXPECT_EQ(ops->currentItem()->text(), QStringLiteral("3"));
            // Every opening starts from the defaults, whatever was typed before.
            auto* reps = d.findChild<QLineEdit*>(QStringLiteral("TotalRepeat"));
            auto* tol = d.findChild<QLineEdit*>(QStringLiteral("Toltxt"));
            EXPECT_EQ(reps->text(), QStringLiteral("3"));
            EXPECT_EQ(tol->text(), QStringLiteral("1"));
            reps->setText(QStringLiteral("7"));
            tol->setText(QStringLiteral("2.5"));
            Harness::clickButton(d, QStringLiteral("Cancel"));
        });
        // The form script registered above runs inside this click.
        h.click(QStringLiteral("mnuGageRR"));
    }
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(designState(h.main()).CurrentDOESheet, nullptr);
}

// Each case types a sequence of texts into one box. A refusal shows one message and puts the box
// back to its default, 3 replicates or tolerance 1. Replicates take whole numbers from 2 to 15;
// the tolerance takes positive values, even ".5" with no leading zero.
TEST(GageDialog, EachBoxIsCheckedAsTyped) {
    const struct {
        const char* box;
        std::vector<const char*> keystrokes;  // the box's text after each key
        bool refused;
        const char* textAfter;
    } cases[] = {
        // The first digit of 12 is already below 2.
        {"TotalRepeat", {"1"}, true, "3"},
        {"TotalRepeat", {"16"}, true, "3"},
        {"TotalRepeat", {"4", "4.", "4.5"}, true, "3"},
        {"TotalRepeat", {""}, true, "3"},
        {"TotalRepeat", {"abc"}, true, "3"},
        {"TotalRepeat", {"15"}, false, "15"},
        {"TotalRepeat", {"2"}, false, "2"},
        {"Toltxt", {"0"}, true, "1"},
        {"Toltxt", {"-"}, true, "1"},
        {"Toltxt", {"x"}, true, "1"},
        {"Toltxt", {""}, true, "1"},
        {"Toltxt", {"1", "1.", "1.5", ".5"}, false, ".5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.keystrokes.back());
        // A fresh Harness for each case, so its messages and log start empty.
        Harness h;
        QString textAfter;
        // Value of the UpDown spin box when the script ends, used to show that it follows the
        // replicate box.
        int spin = 0;
        h.ui().onForm(QStringLiteral("GageRRFactor"), [&](QDialog& d) {
            for (const char* text : c.keystrokes)
                Harness::setText(d, QString::fromLatin1(c.box), QString::fromLatin1(text));
            textAfter = d.findChild<QLineEdit*>(QString::fromLatin1(c.box))->text();
            spin = d.findChild<QSpinBox*>(QStringLiteral("UpDown"))->value();
            Harness::clickButton(d, QStringLiteral("Cancel"));
        });
        // The log is taken before the dialog runs; the last check shows that typing and refusals
        // append no session-log lines.
        const QStringList log = h.log();
        h.click(QStringLiteral("mnuGageRR"));
        EXPECT_EQ(textAfter, QString::fromLatin1(c.textAfter));
        if (c.refused) {
            // Exactly one message for each refused case, including those typed in several
            // keystrokes.
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, kInvalid);
            EXPECT_EQ(h.messages()[0].title, QStringLiteral("Confirmation Data"));
            EXPECT_EQ(h.messages()[0].icon, ui::Icon::Information);
        } else {
            EXPECT_TRUE(h.messages().empty());
        }
        // For the replicate box, the spin value tracks the text: 15 after "15", and 3 after a
        // refusal restores "3".
        if (std::string(c.box) == "TotalRepeat") EXPECT_EQ(spin, textAfter.toInt());
        EXPECT_EQ(h.log(), log);
    }
}

// The spin box has the replicate box's range of 2 to 15. One step up from 3 gives 4, twenty more
// stop at 15, and twenty down stop at 2; the box text follows with no refusal.
TEST(GageDialog, SpinButtonStepsWithinItsRange) {
    Harness h;
    QStringList texts;
    h.ui().onForm(QStringLiteral("GageRRFactor"), [&](QDialog& d) {
        auto* spin = d.findChild<QSpinBox*>(QStringLiteral("UpDown"));
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("TotalRepeat"));
        spin->stepUp();
        texts << box->text();
        for (int i = 0; i < 20; ++i) spin->stepUp();
        texts << box->text();
        for (int i = 0; i < 20; ++i) spin->stepDown();
        texts << box->text();
        Harness::clickButton(d, QStringLiteral("Cancel"));
    });
    h.click(QStringLiteral("mnuGageRR"));
    EXPECT_EQ(texts, (QStringList{"4", "15", "2"}));
    EXPECT_TRUE(h.messages().empty());
}

// The default design: a Tag, one column per part, and operators × replicates data rows plus one
// row for the button cell.
TEST(GageSheet, DefaultDesignLaysOutTheStudy) {
    Harness h;
    const int before = h.main().WorkSheetCount;
    DOEDoc* doc = makeStudy(h, Design{});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->caption(), QStringLiteral("측정시스템 분석 설계"));
    EXPECT_EQ(doc->kind(), WindowKind::DesignSheet);
    EXPECT_EQ(h.main().activeChild(), doc);
    EXPECT_EQ(h.main().WorkSheetCount, before + 1);
    const GageState& state = gageState(h.main());
    EXPECT_EQ(state.GageReps, 3);
    EXPECT_EQ(state.GageParts, 10);
    EXPECT_EQ(state.GageOperators, 3);
    EXPECT_EQ(state.GageTolerance, 1);
    const grid::Sheet& s = doc->sheet();
    // Tag fields follow GageState's order: 3 replicates, 10 parts, 3 operators, tolerance 1.
    EXPECT_EQ(s.Tag(), " 3; 10; 3; 1");
    EXPECT_EQ(s.MaxCols(), 10);
    // 3 operators × 3 replicates = 9 data rows, plus row 10 for the button cell.
    EXPECT_EQ(s.MaxRows(), 10);
    // Two header columns: operator names in kHeaderCol and replicate labels in headerColumn(2).
    EXPECT_EQ(s.HeaderColumnCount(), 2);
    EXPECT_EQ(s.ColHeaderRows(), 1);
    EXPECT_TRUE(s.MergeDown(kHeaderCol));
    EXPECT_EQ(s.text(kHeaderCol, kHeaderRow1), "측정시스템");
    EXPECT_EQ(s.text(1, kHeaderRow1), "부품  1");
    EXPECT_EQ(s.text(10, kHeaderRow1), "부품  10");
    const char* ops[] = {"측정자 A", "측정자 A", "측정자 A", "측정자 B", "측정자 B",
                         "측정자 B", "측정자 C", "측정자 C", "측정자 C"};
    for (int row = 1; row <= 9; ++row) {
        EXPECT_EQ(s.text(kHeaderCol, row), ops[row - 1]);
        // The replicate number cycles with the row: row 4 gives (4 − 1) % 3 + 1 = 1, the first
        // replicate of operator B.
        EXPECT_EQ(s.text(headerColumn(2), row), "측정 반복  " + std::to_string((row - 1) % 3 + 1));
        EXPECT_DOUBLE_EQ(s.RowHeight(row), 15);
    }
    // The button row is 25 high, taller than the data rows at 15.
    EXPECT_DOUBLE_EQ(s.RowHeight(10), 25);
    EXPECT_DOUBLE_EQ(s.ColWidth(headerColumn(2)), 11);
    EXPECT_DOUBLE_EQ(s.ColWidth(5), 11);
    // The button sits in the last column of the last row. The rest of row 10 is static text, while
    // row 9 above stays an ordinary cell.
    EXPECT_EQ(s.cellType(10, 10).CellType, grid::kCellTypeButton);
    EXPECT_EQ(s.cellType(10, 10).ButtonText, "분석 실행");
    EXPECT_EQ(s.cellType(10, 10).ButtonColor, grid::rgbColor(255, 0, 0));
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(s.cellType(c, 10).CellType, grid::kCellTypeStaticText);
    EXPECT_EQ(s.cellType(1, 9).CellType, grid::kCellTypeGeneral);
    EXPECT_EQ(s.text(1, 1), "");
    EXPECT_TRUE(h.messages().empty());

    // The largest study: ten operators, fifteen replicates; a second sheet
    // leaves the first as it was.
    DOEDoc* big = makeStudy(h, Design{100, 10, QStringLiteral("15"), QStringLiteral("2")});
    ASSERT_NE(big, nullptr);
    EXPECT_NE(big, doc);
    EXPECT_EQ(designState(h.main()).CurrentDOESheet, big);
    EXPECT_EQ(big->sheet().MaxRows(), 151);
    EXPECT_EQ(big->sheet().MaxCols(), 100);
    EXPECT_EQ(big->sheet().text(kHeaderCol, 150), "측정자 J");
    EXPECT_EQ(big->sheet().text(headerColumn(2), 150), "측정 반복  15");
    EXPECT_EQ(big->sheet().Tag(), " 15; 100; 10; 2");
    // The second design leaves the first sheet's Tag and size unchanged.
    EXPECT_EQ(doc->sheet().Tag(), " 3; 10; 3; 1");
    EXPECT_EQ(doc->sheet().MaxRows(), 10);
}

// Two parts, two operators, two replicates and tolerance 50, filled with kExample and run from the
// button cell. Checks the report cells, their colours and alignment, and the bar chart built from
// them.
TEST(GageAnalysis, WorkedExampleFromTheButtonCell) {
    Harness h;
    DOEDoc* doc = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("50")});
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->sheet().Tag(), " 2; 2; 2; 50");
    typeColumns(doc->sheet(), kExample);
    pressButton(h, *doc);
    EXPECT_TRUE(h.messages().empty());
    // No form without a script was shown, so the analysis asks nothing when the sheet's Tag holds
    // its tolerance.
    EXPECT_TRUE(h.ui().unscriptedForms().isEmpty());
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("측정시스템 분석"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    EXPECT_EQ(h.main().activeChild(), w);
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 0);
    // The press's last two log lines are start, then done.
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{kStart, kDone}));
    EXPECT_EQ(gageState(h.main()).GageReps, 2);

    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxCols(), 5);
    EXPECT_EQ(s.MaxRows(), 24);
    EXPECT_EQ(s.text(1, 1), "1. 측정시스템 분석");
    EXPECT_EQ(s.text(3, 2), " %기여");
    EXPECT_EQ(s.text(2, 3), "0.68755174");
    EXPECT_EQ(s.text(3, 3), "1.35604678");
    // The AV row of the %contribution column is 0 because operators A and B have equal means in
    // each part: 11 for part 1 (10, 12 against 11, 11) and 21 for part 2.
    EXPECT_EQ(s.text(3, 5), "0");
    EXPECT_EQ(s.text(3, 7), "100.00");
    // Row 8 shows the sheet's tolerance, 50, from its Tag.
    EXPECT_EQ(s.text(2, 8), "50");
    EXPECT_EQ(s.text(5, 10), " %공차(SV/공차)");
    EXPECT_EQ(s.text(4, 11), "11.64494217");
    // GRR row of the %tolerance column. With tolerance 10 instead of 50, the same data give
    // 49.75124378, five times as much (see EachSheetUsesItsOwnTolerance).
    EXPECT_EQ(s.text(5, 11), "9.95024876");
    EXPECT_EQ(s.text(4, 15), "100.00");
    EXPECT_EQ(s.text(2, 17), "12");
    EXPECT_EQ(s.text(2, 19), "측정시스템이 적합함");
    EXPECT_EQ(s.text(1, 22), "(Dravinskoll,1997)  ");
    // (4, 11) is red while (4, 12) below it is black, so colour is set per cell, not for the whole
    // column.
    EXPECT_EQ(s.format(4, 11).ForeColor, grid::rgbColor(255, 0, 0));
    EXPECT_EQ(s.format(4, 12).ForeColor, grid::kBlack);
    EXPECT_EQ(s.format(2, 19).ForeColor, grid::rgbColor(0, 0, 255));
    EXPECT_EQ(s.format(1, 21).ForeColor, grid::rgbColor(0, 0, 255));
    EXPECT_EQ(s.format(3, 3).TypeHAlign, grid::kAlignRight);
    EXPECT_EQ(s.format(1, 1).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(2, 10).TypeHAlign, grid::kAlignCenter);
    EXPECT_EQ(s.format(2, 19).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(2, 23).TypeHAlign, grid::kAlignLeft);
    EXPECT_FLOAT_EQ(s.format(3, 14).FontSize, 11);
    EXPECT_DOUBLE_EQ(s.ColWidth(1), 26);
    EXPECT_DOUBLE_EQ(s.ColWidth(4), 23);
    // Column 0 and row 0, the sheet's own headers, are hidden.
    EXPECT_TRUE(s.ColHidden(0));
    EXPECT_TRUE(s.RowHidden(0));

    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.ChartType, chart::kChartTypeBar);
    // Three series (%contribution, %SV, %tolerance), each with the four points GRR, EV, AV, PV.
    EXPECT_EQ(g.Data.NumSeries(), 3);
    EXPECT_EQ(g.SeriesLabels, (QStringList{"%기여", "%연구 변동", "%공차"}));
    EXPECT_EQ(g.PointLabels, (QStringList{"Gage R&R", "반복성", "재현성", "부품-대-부품"}));
    // %contribution from the variance table, %SV and %tolerance from the
    // spread table, rows GRR, EV, AV, PV.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g.Data.NumPoints(i), 4);
        for (int j = 1; j <= 4; ++j) {
            // leadingNumber parses the number at the start of the shown text, so the chart values
            // must equal the rounded report texts.
            const double shown = i == 1 ? numtext::leadingNumber(s.text(3, 2 + j))
                                        : numtext::leadingNumber(s.text(i + 2, 10 + j));
            EXPECT_DOUBLE_EQ(g.Data.Y(i, j), shown) << i << ", " << j;
        }
    }
    // Points sit at x = 1 to 4.
    EXPECT_DOUBLE_EQ(g.Data.X(1, 4), 4);
    EXPECT_EQ(c.Axes(1).AnnotationMode, chart::kAnnotatePointLabels);
    // The value axis runs from 0 to 100 instead of an automatic range.
    EXPECT_FALSE(c.Axes(2).Max.IsDefault);
    EXPECT_DOUBLE_EQ(c.Axes(2).Max.FixedValue, 100);
    EXPECT_DOUBLE_EQ(c.Axes(2).Min.FixedValue, 0);
    EXPECT_EQ(c.Axes(2).Title.Text, QStringLiteral("백분율(%)"));
    EXPECT_EQ(c.Header.Text, QStringLiteral("측정시스템 분석"));
    EXPECT_TRUE(c.Legend.IsShowing);
    EXPECT_EQ(c.Legend.Font.Name, QStringLiteral("Arial"));
}

// Each bad value goes into column 2, row 3 (operator B's first replicate of part 2). Zero and
// negative measurements are refused just like blanks and text.
TEST(GageAnalysis, RefusedCellsLeaveNoWindow) {
    for (const char* bad : {"", "abc", "0", "-1"}) {
        SCOPED_TRACE(bad);
        Harness h;
        DOEDoc* doc = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("50")});
        ASSERT_NE(doc, nullptr);
        typeColumns(doc->sheet(), kExample);
        doc->sheet().setText(2, 3, bad);
        // Snapshot of the measurements, to show that a refused press changes no cell.
        const std::string cells = *doc->sheet().blockText(1, 1, 2, 4);
        const QStringList before = h.log();
        pressButton(h, *doc);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, kInvalidCell);
        EXPECT_EQ(h.messages()[0].title, QStringLiteral("자료 확인"));
        EXPECT_EQ(h.messages()[0].icon, ui::Icon::Warning);
        // Only the cancel line is added; no start line comes before it.
        EXPECT_EQ(h.log().mid(before.size()), QStringList{kCancel});
        EXPECT_EQ(lastResult(h), nullptr);
        EXPECT_EQ(*doc->sheet().blockText(1, 1, 2, 4), cells);
        // Focus stays on the design sheet, since no result window opened.
        EXPECT_EQ(h.main().activeChild(), doc);
    }
}

// Counts from a stored sheet are checked before anything is divided by
// them or indexed with them.
TEST(GageAnalysis, SheetsWhoseDesignDoesNotFitAreRefused) {
    // Each case spoils a valid 2×2×2 sheet after it is filled. Every case must end with
    // kInvalidCell, the cancel line and no window; "more operators than rows" asks for 3 × 2 = 6
    // data rows on a sheet with 4.
    const struct {
        const char* name;
        std::function<void(grid::Sheet&)> spoil;
    } cases[] = {
        {"Tag without operators", [](grid::Sheet& s) { s.setTag(" 2; 2"); }},
        {"fractional replicates", [](grid::Sheet& s) { s.setTag(" 2.5; 2; 2; 50"); }},
        {"more operators than rows", [](grid::Sheet& s) { s.setTag(" 2; 2; 3; 50"); }},
        {"eleven operators", [](grid::Sheet& s) { s.setTag(" 2; 2; 11; 50"); }},
        {"no replicate label to rebuild from",
         [](grid::Sheet& s) {
             // An empty Tag makes the design be rebuilt from the row labels; clearing row 4's
             // replicate label leaves nothing to rebuild from.
             s.setTag("");
             s.setText(headerColumn(2), 4, "");
         }},
        {"a column added", [](grid::Sheet& s) { s.setMaxCols(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        DOEDoc* doc = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("50")});
        ASSERT_NE(doc, nullptr);
        typeColumns(doc->sheet(), kExample);
        // Spoiled right before the press, so the refusal comes from reading the stored design.
        c.spoil(doc->sheet());
        pressButton(h, *doc);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, kInvalidCell);
        EXPECT_EQ(h.lastLogLine(), kCancel);
        EXPECT_EQ(lastResult(h), nullptr);
    }
}

// Each study keeps the tolerance it was designed with; the dialog confirmed
// last does not reach an older sheet.
TEST(GageAnalysis, EachSheetUsesItsOwnTolerance) {
    // Two sheets of the same design with tolerances 50 and 10. The second dialog sets GageState's
    // tolerance to 10 before the first sheet is analysed.
    Harness h;
    DOEDoc* first = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("50")});
    ASSERT_NE(first, nullptr);
    typeColumns(first->sheet(), kExample);
    DOEDoc* second = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("10")});
    ASSERT_NE(second, nullptr);
    typeColumns(second->sheet(), kExample);
    // The first sheet still reports 50 and 9.95024876, the values of the worked example.
    pressButton(h, *first);
    ASSERT_NE(lastResult(h), nullptr);
    EXPECT_EQ(lastResult(h)->dataSheet().text(2, 8), "50");
    EXPECT_EQ(lastResult(h)->dataSheet().text(5, 11), "9.95024876");
    pressButton(h, *second);
    EXPECT_EQ(lastResult(h)->dataSheet().text(2, 8), "10");
    // Tolerance 10 gives five times the %tolerance: 9.95024876 × 5 = 49.75124378.
    EXPECT_EQ(lastResult(h)->dataSheet().text(5, 11), "49.75124378");
    // The shared state holds the last dialog's value, while each report takes the tolerance from
    // its own sheet's Tag.
    EXPECT_EQ(gageState(h.main()).GageTolerance, 10);
}

// A sheet saved and reopened in a new Harness reproduces its report exactly. A Tag without the
// tolerance makes the analysis ask for it.
TEST(GageDocuments, ASavedSheetKeepsItsToleranceAndGivesTheSameReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("측정.tvo"));
    std::string before;
    {
        // This Harness ends with the block and stands for the first run of the program.
        Harness h;
        DOEDoc* doc = makeStudy(h, Design{2, 2, QStringLiteral("2"), QStringLiteral("50")});
        ASSERT_NE(doc, nullptr);
        typeColumns(doc->sheet(), kExample);
        pressButton(h, *doc);
        ASSERT_NE(lastResult(h), nullptr);
        before = reportText(*lastResult(h));
        h.main().activateChild(doc);
        // The save-file answer is queued before mnuSaveAs asks for a path.
        h.ui().answerSaveFile(ui::FileAnswer{path, 0});
        h.click(QStringLiteral("mnuSaveAs"));
    }

    // Another run of the program, whose design dialog confirmed another
    // tolerance last: the stored sheet keeps its own.
    Harness h2;
    // This study's dialog sets the shared tolerance to 7, which the reopened sheet must not use.
    makeStudy(h2, Design{2, 2, QStringLiteral("2"), QStringLiteral("7")});
    h2.ui().answerOpenFile(ui::FileAnswer{path, 0});
    h2.click(QStringLiteral("mnuOpen"));
    // Only the open's own question: all windows are closed.
    ASSERT_EQ(h2.messages().size(), 1u);
    EXPECT_EQ(h2.messages()[0].title, QStringLiteral("열기"));
    // The opened document becomes CurrentDOESheet and keeps its caption, Tag and labels.
    DOEDoc* reopened = designState(h2.main()).CurrentDOESheet;
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->caption(), QStringLiteral("측정시스템 분석 설계"));
    EXPECT_EQ(reopened->sheet().Tag(), " 2; 2; 2; 50");
    EXPECT_EQ(reopened->sheet().text(kHeaderCol, 3), "측정자 B");
    pressButton(h2, *reopened);
    ASSERT_NE(lastResult(h2), nullptr);
    EXPECT_EQ(reportText(*lastResult(h2)), before);
    // With the tolerance in the Tag, the tolerance form is never shown.
    EXPECT_TRUE(h2.ui().formsShown().filter(QStringLiteral("GageToleranceForm")).isEmpty());

    // A sheet that lost its Tag, or one stored without its tolerance, is
    // asked for the tolerance, which it then keeps.
    for (const char* tag : {"", " 2; 2; 2"}) {
        SCOPED_TRACE(tag);
        // Both Tags lack the tolerance: the empty one is rebuilt from the row labels, and the
        // three-field one has only the counts.
        reopened->sheet().setTag(tag);
        h2.ui().onForm(QStringLiteral("GageToleranceForm"), [](QDialog& d) {
            // The form proposes 1, the dialog default, not GageState's 7.
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("Toltxt"))->text(),
                      QStringLiteral("1"));
            Harness::setText(d, QStringLiteral("Toltxt"), QStringLiteral("50"));
            Harness::clickButton(d, QStringLiteral("Ok"));
        });
        pressButton(h2, *reopened);
        // The answer is written back into the Tag as its fourth field.
        EXPECT_EQ(reopened->sheet().Tag(), " 2; 2; 2; 50");
        EXPECT_EQ(reportText(*lastResult(h2)), before);
        // GageState keeps 7; the answer goes to the sheet only.
        EXPECT_EQ(gageState(h2.main()).GageTolerance, 7);
    }
    // Neither run added a message beyond the open's question.
    EXPECT_EQ(h2.messages().size(), 1u);

    // Cancelling the question cancels the analysis; the rebuilt Tag stays.
    reopened->sheet().setTag("");
    DataChart* last = lastResult(h2);
    h2.ui().onForm(QStringLiteral("GageToleranceForm"),
                   [](QDialog& d) { Harness::clickButton(d, QStringLiteral("Cancel")); });
    pressButton(h2, *reopened);
    // No new result window: the last one found is still the earlier one.
    EXPECT_EQ(lastResult(h2), last);
    EXPECT_EQ(h2.lastLogLine(), kCancel);
    // The Tag keeps the three fields rebuilt from the labels, without a tolerance.
    EXPECT_EQ(reopened->sheet().Tag(), " 2; 2; 2");
    EXPECT_EQ(h2.messages().size(), 1u);
}

}  // namespace
}  // namespace tarvo
