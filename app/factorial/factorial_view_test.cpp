// End-to-end runs of the 2^k analysis: the design dialog, the sheet, typed
// responses, the button cell, the report and the main-effect plot, the log
// lines, the refusals, and a sheet saved in a document and reopened.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTemporaryDir>
#include <string>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/design_test_support.h"
#include "app/design_sheet/doe_doc.h"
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

using testing::Harness;
using testing::lastResult;
using testing::pressButton;
using testing::saveAndReopenDesign;
using testing::typeResponses;

// A completed run ends the log with kStart then kDone; each refusal below adds kCancel alone,
// after a warning box showing kInvalidCell.
const QString kStart = QStringLiteral("요인분산분석이 시작되었습니다");
const QString kDone = QStringLiteral("요인분산분석이 완료되었습니다");
const QString kCancel = QStringLiteral("요인분산분석이 취소되었습니다");
const QString kInvalidCell =
    QStringLiteral("값이 비어있거나 유효하지 않는 자료가 포함되어 있습니다");

// A 2^k sheet made through DOESelection (k from 2, listed first).
DOEDoc* makeFactorialSheet(Harness& h, int factors, int reps) {
    h.ui().onForm(QStringLiteral("DOESelection"), [=](QDialog& d) {
        // The list starts at two factors, so row factors - 2 selects k; for 3 factors that is row
        // 1.
        Harness::chooseRow(d, QStringLiteral("FactorList"), factors - 2);
        Harness::setText(d, QStringLiteral("Repeat"), QString::number(reps));
        Harness::clickButton(d, QStringLiteral("Ok"));
    });
    h.click(QStringLiteral("mnuFactorDesign"));
    // The new sheet is read back from the shared design state rather than from the dialog.
    return designState(h.main()).CurrentDOESheet;
}

// Eight runs of two replicates each give sixteen responses summing to 439. Runs 1, 3, 5 and 7 sum
// to 183 and runs 2, 4, 6 and 8 to 256; these are the low and high groups of A that the sums and
// means checked below come from.
const std::vector<std::vector<double>> kThreeFactors = {{28, 25}, {36, 32}, {18, 19}, {31, 30},
                                                        {27, 24}, {34, 33}, {20, 22}, {29, 31}};

TEST(FactorialAnalysis, ReportAndPlotFromTheButtonCell) {
    Harness h;
    DOEDoc* doc = makeFactorialSheet(h, 3, 2);
    ASSERT_NE(doc, nullptr);
    typeResponses(doc->sheet(), kThreeFactors, false);
    pressButton(*doc);
    EXPECT_TRUE(h.messages().empty());
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("요인설계분석"));
    EXPECT_EQ(w->kind(), WindowKind::ChartAndTable);
    EXPECT_EQ(w->DataChartTab()->CurrTab(), 1);
    // Only the last two log lines are compared, so lines logged while the sheet was being made do
    // not matter.
    EXPECT_EQ(h.log().mid(h.log().size() - 2), (QStringList{kStart, kDone}));

    const grid::Sheet& s = w->dataSheet();
    EXPECT_EQ(s.MaxRows(), 20);
    EXPECT_EQ(s.MaxCols(), 8);
    EXPECT_EQ(s.text(1, 3), "A 인자");
    // Column 2 of row 3 is the sum of squares of A: (256 - 183)² / 16 = 5329 / 16.
    EXPECT_EQ(s.text(2, 3), "333.0625");
    EXPECT_EQ(s.text(1, 9), "A×B×C");
    EXPECT_EQ(s.text(7, 3), " A 인자 수준간 차이가 있다고 말할 수 있다");
    EXPECT_EQ(s.text(8, 5), " C 인자 수준간 차이가 없다고 말할 수 있다");
    // The " 8" in column 3 of row 10 equals the 16 responses less the 8 runs.
    EXPECT_EQ(s.text(3, 10), " 8");
    // Column 2 of row 11 equals 12511, the sum of the squared responses, less 439² / 16 =
    // 12045.0625.
    EXPECT_EQ(s.text(2, 11), "465.9375");
    EXPECT_EQ(s.text(1, 12), "2. 요인 효과");
    // 9.125 is the high mean of A, 32, less its low mean, 22.875.
    EXPECT_EQ(s.text(2, 14), "9.125");
    EXPECT_EQ(s.format(7, 3).TypeHAlign, grid::kAlignLeft);
    EXPECT_EQ(s.format(7, 2).TypeHAlign, grid::kAlignCenter);
    EXPECT_TRUE(s.ColHidden(0));
    EXPECT_TRUE(s.RowHidden(0));

    const chart::Chart2D& c = w->DataChartView()->Chart();
    const chart::ChartGroup& g = c.ChartGroups(1);
    EXPECT_EQ(g.Data.NumSeries(), 3);
    EXPECT_EQ(g.SeriesLabels, (QStringList{"A 인자", "B 인자", "C 인자"}));
    EXPECT_EQ(g.PointLabels, (QStringList{"―", "＋"}));
    // A: low (28+25+18+19+27+24+20+22) / 8, high 32; C flat but for 0.125.
    EXPECT_DOUBLE_EQ(g.Data.Y(1, 1), 22.875);
    EXPECT_DOUBLE_EQ(g.Data.Y(1, 2), 32);
    EXPECT_DOUBLE_EQ(g.Data.Y(3, 2) - g.Data.Y(3, 1), 0.125);
    EXPECT_EQ(c.Header.Text, QStringLiteral("주 효과"));
    EXPECT_EQ(c.Legend.Text, QStringLiteral("인자 구분"));
    EXPECT_FALSE(c.Axes(3).AxisShowing);
    // No mean lies on a limit of the axis.
    EXPECT_GT(c.AxisMax(2), 32);
    EXPECT_LT(c.AxisMin(2), 22.875);
    EXPECT_EQ(designState(h.main()).DOEFactorCount, 3);
    EXPECT_EQ(designState(h.main()).DOEReps, 2);
}

TEST(FactorialAnalysis, RefusedCellsAndSheetsLeaveNoWindow) {
    // Each case spoils a filled three-factor sheet in one way. The Tag reads replicates then
    // factors, split by ";", so this sheet's Tag is " 2; 3", and " 1; 3", " 2 3" and " 2; 4" each
    // differ from it.
    const struct {
        const char* name;
        std::function<void(grid::Sheet&)> spoil;
    } cases[] = {
        {"empty cell",
         [](grid::Sheet& s) {
             s.setText(2, 3, "");
             s.setText(1, 5, "x");
         }},
        {"a letter", [](grid::Sheet& s) { s.setText(1, 5, "x"); }},
        {"Tag of one replicate", [](grid::Sheet& s) { s.setTag(" 1; 3"); }},
        {"Tag without its ;", [](grid::Sheet& s) { s.setTag(" 2 3"); }},
        {"Tag of four factors", [](grid::Sheet& s) { s.setTag(" 2; 4"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Harness is made for each case, so no case sees the windows, messages or log of
        // another.
        Harness h;
        DOEDoc* doc = makeFactorialSheet(h, 3, 2);
        ASSERT_NE(doc, nullptr);
        typeResponses(doc->sheet(), kThreeFactors, false);
        c.spoil(doc->sheet());
        // The log is copied before the press, so only the lines the press adds are compared.
        const QStringList before = h.log();
        pressButton(*doc);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, kInvalidCell);
        EXPECT_EQ(h.messages()[0].icon, ui::Icon::Warning);
        EXPECT_EQ(h.log().mid(before.size()), QStringList{kCancel});
        EXPECT_EQ(lastResult(h), nullptr);
        EXPECT_EQ(resultServices(h.main()).CurrentDataChart, nullptr);
        // With no result window made, the design sheet remains the active child.
        ASSERT_NE(h.main().activeChild(), nullptr);
        EXPECT_EQ(h.main().activeChild()->caption(), QStringLiteral("요인배치설계"));
    }
}

// A document is outside input: a Tag and a width claiming more replicates than the dialog
// offers are refused before a cell is read, however few bytes they take in the file.
TEST(FactorialAnalysis, ADocumentClaimingTooManyReplicatesIsRefusedUnread) {
    // Five factors give 32 runs, the rows filled below; each case widens the sheet to its
    // replicate count and writes a Tag claiming the same count.
    const struct {
        const char* name;
        int reps;
        bool filled;
    } cases[] = {
        {"100 replicates, every cell a number", 100, true},
        {"ten million replicates", 10'000'000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("요인.tvo"));
        Harness h;
        DOEDoc* doc = makeFactorialSheet(h, 5, 2);
        ASSERT_NE(doc, nullptr);
        grid::Sheet& s = doc->sheet();
        s.setMaxCols(c.reps);
        s.setTag(doe::designTag({c.reps, 5}));
        // Only the 100-replicate case gets numbers in its cells; the ten-million sheet is saved
        // with every cell empty.
        if (c.filled)
            for (int row = 1; row <= 32; ++row)
                for (int col = 1; col <= c.reps; ++col)
                    s.setText(col, row, std::to_string((row * col) % 11));
        DOEDoc* reopened = saveAndReopenDesign(h, path);
        ASSERT_NE(reopened, nullptr);
        ASSERT_EQ(reopened->sheet().MaxCols(), c.reps);
        h.main().activateChild(reopened);
        const QStringList before = h.log();
        // Messages already shown are counted first, so the check below requires exactly one new
        // message.
        const std::size_t shown = h.messages().size();
        pressButton(*reopened);
        ASSERT_EQ(h.messages().size(), shown + 1);
        EXPECT_EQ(h.messages().back().text, kInvalidCell);
        EXPECT_EQ(h.log().mid(before.size()), QStringList{kCancel});
        EXPECT_EQ(lastResult(h), nullptr);
    }
}

// Equal replicates: the report completes with "*" where there is no error
// to test with.
TEST(FactorialAnalysis, NoErrorGivesStarsAndNoVerdict) {
    Harness h;
    DOEDoc* doc = makeFactorialSheet(h, 2, 2);
    ASSERT_NE(doc, nullptr);
    // Each run's two replicates are equal, so nothing varies within a run.
    typeResponses(doc->sheet(), {{1.1, 1.1}, {2.3, 2.3}, {0.7, 0.7}, {4.9, 4.9}}, false);
    pressButton(*doc);
    EXPECT_TRUE(h.messages().empty());
    DataChart* w = lastResult(h);
    ASSERT_NE(w, nullptr);
    const grid::Sheet& s = w->dataSheet();
    // With two factors, rows 3 to 5 hold the three sources, and each of their columns 5 to 8 holds
    // "*".
    for (int row = 3; row <= 5; ++row)
        for (int col = 5; col <= 8; ++col) EXPECT_EQ(s.text(col, row), "*") << col << "," << row;
    // Column 2 of row 6 is the error sum of squares, which is 0 here.
    EXPECT_EQ(s.text(2, 6), "0");
    EXPECT_EQ(h.lastLogLine(), kDone);
}

TEST(FactorialAnalysis, AReopenedSheetGivesTheSameReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("요인.tvo"));
    Harness h;
    DOEDoc* doc = makeFactorialSheet(h, 3, 2);
    ASSERT_NE(doc, nullptr);
    typeResponses(doc->sheet(), kThreeFactors, false);
    pressButton(*doc);
    ASSERT_NE(lastResult(h), nullptr);
    // Columns 1 to 8 and rows 1 to 20 span the whole report sheet, whose size the first test
    // checks.
    const std::string before = *lastResult(h)->dataSheet().blockText(1, 1, 8, 20);
    DOEDoc* reopened = saveAndReopenDesign(h, path);
    ASSERT_NE(reopened, nullptr);
    // The saved Tag reads replicates then factors: 2 replicates and 3 factors.
    EXPECT_EQ(reopened->sheet().Tag(), " 2; 3");
    EXPECT_EQ(reopened->sheet().text(grid::headerColumn(2), 3), doe::kHighSign);
    h.main().activateChild(reopened);
    pressButton(*reopened);
    ASSERT_NE(lastResult(h), nullptr);
    EXPECT_EQ(*lastResult(h)->dataSheet().blockText(1, 1, 8, 20), before);
}

}  // namespace
}  // namespace tarvo
