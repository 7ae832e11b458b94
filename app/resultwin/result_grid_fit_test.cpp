// Every result window shows every text of its grid whole: each analysis is run on a small real
// data set, and each shown cell, column title and row title is measured against the room the
// grid gives it (its column, plus the empty cells to its right for a text that runs on).

#include "app/resultwin/result_grid_fit.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/grid_printer.h"
#include "app/resultwin/result_window_common.h"
#include "app/resultwin/test_page_texts.h"
#include "platform/grid/font_map.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"
#include "testing/reference_data.h"

namespace tarvo {
namespace {

using testing::Harness;
using testing::reference::kCarsDist;
using testing::reference::kCarsSpeed;
using testing::reference::kNpk;
using testing::reference::kWarpbreaks;
namespace reference = testing::reference;

// The three groups of PlantGrowth, held by reference into the reference data. The runs below type
// each as one column and select it as rows 1 to 10.
const QStringList& kCtrl = reference::kPlantGrowth[0];
const QStringList& kTrt1 = reference::kPlantGrowth[1];
const QStringList& kTrt2 = reference::kPlantGrowth[2];
// The first ten subgroups of the piston rings.
const std::vector<QStringList> kPistonRings(reference::kPistonRings.begin(),
                                            reference::kPistonRings.begin() + 10);
// Counts used as defect counts.
const QStringList& kCounts = reference::kInsectSpraysCD;

// Each list in `rows` becomes one sheet row, starting at column 1, row 1. The ten piston-ring
// subgroups therefore fill the five-column, ten-row block that the capability and xbar runs
// select.
void fillBlock(Harness& h, const std::vector<QStringList>& rows) { h.fill(1, 1, rows); }

// Two columns of PlantGrowth: control and first treatment.
void twoSamples(Harness& h) {
    // The two samples go side by side in columns 1 and 2. The block is given as (first column,
    // first row, last column, last row), so it covers both columns over rows 1 to 10.
    h.typeColumn(1, kCtrl);
    h.typeColumn(2, kTrt1);
    h.selectBlock(1, 1, 2, 10);
}

// Group number and weight for the one-way tables.
void groupedPlants(Harness& h) {
    // The group number goes in column 1 and the weight in column 2, and `row` moves on after each
    // weight. With ten weights in each group, rows 1 to 30 are filled, so `row - 1` is 30 and the
    // selected block ends there.
    const QStringList* groups[] = {&kCtrl, &kTrt1, &kTrt2};
    int row = 1;
    for (int g = 0; g < 3; ++g)
        for (const QString& v : *groups[g]) {
            h.type(1, row, QString::number(g + 1));
            h.type(2, row++, v);
        }
    h.selectBlock(1, 1, 2, row - 1);
}

// Scripts the "Selection" dialog to be confirmed with SelOk. Runs call this before the menu click
// that opens the dialog.
void selectionOk(Harness& h) { h.answer("Selection", {"SelOk"}); }

// The two-way analysis of variance of rows (level of A, level of B, response) typed into
// columns 1 to 3.
void twoWay(Harness& h, const std::vector<std::array<QString, 3>>& rows) {
    // Row r of `rows` lands on sheet row r + 1, with level A, level B and the response in columns
    // 1, 2 and 3.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) h.type(c + 1, static_cast<int>(r) + 1, rows[r][c]);
    h.selectColumns(1, 3);
    // The script is registered before the menu click. It assigns list rows 0, 1 and 2 to the three
    // selection lists in order, so column 1 becomes factor A, column 2 factor B and column 3 the
    // response.
    h.ui().onForm("Selection2", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 0);
        Harness::chooseRow(d, "SelList2", 1);
        Harness::chooseRow(d, "SelList3", 2);
        Harness::clickButton(d, "SelOk");
    });
    h.click("mnuTwoway");
}

// The chart `tool` of the subgroup sizes and kCounts, in columns 1 and 2.
void countsChart(Harness& h, const QStringList& sizes, const QString& tool) {
    // Column 1 holds the subgroup sizes, which must have as many entries as kCounts. The block
    // spans both columns over kCounts' rows.
    h.typeColumn(1, sizes);
    h.typeColumn(2, kCounts);
    h.selectBlock(1, 1, 2, static_cast<int>(kCounts.size()));
    selectionOk(h);
    h.answerControlDialogs();
    h.click(tool);
}

// One analysis as the window test drives it. `name` labels failures through SCOPED_TRACE. `run`
// types the data into a fresh harness, scripts every form the analysis opens, then clicks the menu
// item.
struct AnalysisRun {
    const char* name;
    std::function<void(Harness&)> run;
};

// Each entry scripts its forms before its click. The window test then checks that no form opened
// without a script, so an analysis that gains a dialog fails here until its entry answers it.
const AnalysisRun kRuns[] = {
    {"mean interval",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answer("Estimation", {"SelectOk"});
         h.click("mnuMeanEst");
     }},
    {"mean test",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answer("MeanHypoth", {"cmdOk"}, {{"Meantxt", "5"}, {"Alphatxt", "5"}});
         h.click("mnuMeanHypoth");
     }},
    {"variance interval",
     [](Harness& h) {
         h.typeColumn(1, kCarsDist);
         h.selectColumns(1, 1);
         h.click("mnuVarianceEst");
     }},
    {"variance test",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answer("MeanHypoth", {"cmdOk"}, {{"Meantxt", "0.3"}});
         h.click("mnuVarianceHypoth");
     }},
    {"proportion interval",
     [](Harness& h) {
         // No data is typed; the dialog is only confirmed with CmdOk.
         h.answer("Proportions", {"CmdOk"});
         h.click("mnuRatioEst");
     }},
    {"proportion test",
     [](Harness& h) {
         h.answer("HypothProportion", {"cmdOk"}, {{"proportiontxt", "0.5"}, {"defecttxt", "60"}});
         h.click("mnuRatioHypoth");
     }},
    {"proportion difference interval",
     [](Harness& h) {
         h.answer("TwoProportions", {"CmdOk"});
         h.click("mnuRatioProEst");
     }},
    {"proportion difference test",
     [](Harness& h) {
         // Only the field named "defecttxt(0)" is set before the dialog is confirmed.
         h.answer("TwoHypothProportion", {"cmdOk"}, {{"defecttxt(0)", "10"}});
         h.click("mnuRatioDiffHypoth");
     }},
    {"independent interval",
     [](Harness& h) {
         twoSamples(h);
         selectionOk(h);
         h.answer("TwoEstimation", {"SelectOk"});
         h.click("mnuTwoMean");
     }},
    {"paired interval",
     [](Harness& h) {
         twoSamples(h);
         selectionOk(h);
         h.click("mnuPaired");
     }},
    {"independent t tests",
     [](Harness& h) {
         twoSamples(h);
         h.answer("Selection", {"SelOk"}, {{"Alphatxt", "5"}});
         h.click("mnuIndependent");
     }},
    {"paired t test",
     [](Harness& h) {
         twoSamples(h);
         selectionOk(h);
         h.click("mnuHypoPaired");
     }},
    {"variance ratio interval",
     [](Harness& h) {
         twoSamples(h);
         selectionOk(h);
         h.click("mnuRatioVarEst");
     }},
    {"variance ratio test",
     [](Harness& h) {
         twoSamples(h);
         selectionOk(h);
         h.click("mnuVarDiffHypoth");
     }},
    {"normality test",
     [](Harness& h) {
         h.typeColumn(1, kCarsDist);
         h.selectBlock(1, 1, 1, 50);
         h.answer("NormalityVariable", {"cmdOk"});
         h.click("mnuNormalTest");
     }},
    {"correlation",
     [](Harness& h) {
         // The data goes in columns 7 and 8 rather than 1 and 2, and the selected block follows
         // them. Mdtxt is set to 0.5 in the dialog.
         h.typeColumn(7, kCarsSpeed);
         h.typeColumn(8, kCarsDist);
         h.selectBlock(7, 1, 8, 50);
         h.answer("Selection", {"SelOk"}, {{"Mdtxt", "0.5"}});
         h.click("mnuCorrelation");
     }},
    {"simple regression",
     [](Harness& h) {
         h.typeColumn(1, kCarsSpeed);
         h.typeColumn(2, kCarsDist);
         h.selectBlock(1, 1, 2, 50);
         h.ui().onForm("Selection", [](QDialog& d) {
             Harness::chooseRow(d, "SelList1", 0);
             Harness::chooseRow(d, "SelList2", 1);
             Harness::clickButton(d, "SelOk");
         });
         h.click("mnuSimpleReg");
     }},
    {"one-way analysis of variance",
     [](Harness& h) {
         groupedPlants(h);
         selectionOk(h);
         h.click("mnuOneway");
     }},
    {"two-way analysis of variance, effects found",
     [](Harness& h) {
         // Wool 1/2 (A, B) by tension 1/2/3 (L, M, H).
         std::vector<std::array<QString, 3>> rows;
         // Cells are taken in order, three tension levels for each wool. The wool level is cell /
         // 3 + 1 and the tension is cell % 3 + 1, so cell 4 gives wool 2, tension 2. Every break
         // count of a cell becomes one row.
         for (std::size_t cell = 0; cell < kWarpbreaks.size(); ++cell)
             for (const QString& breaks : kWarpbreaks[cell])
                 rows.push_back(
                     {QString::number(cell / 3 + 1), QString::number(cell % 3 + 1), breaks});
         twoWay(h, rows);
     }},
    {"two-way analysis of variance",
     [](Harness& h) {
         // npk's yields by nitrogen (1/2) and phosphate (1/2).
         const char* n[] = {"1", "2", "1", "2", "1", "2", "1", "2"};
         // The i-th block of kNpk gets nitrogen n[i] and phosphate p[i]. For example, i = 5 gives
         // nitrogen 2 and phosphate 1, so the eight blocks cover each of the four combinations
         // twice.
         const char* p[] = {"1", "1", "2", "2", "1", "1", "2", "2"};
         std::vector<std::array<QString, 3>> rows;
         for (int i = 0; i < 8; ++i)
             for (const QString& y : kNpk[static_cast<std::size_t>(i)])
                 rows.push_back({n[i], p[i], y});
         twoWay(h, rows);
     }},
    {"one-factor design",
     [](Harness& h) {
         // The form script sets ALevel to list row 2 and three repeats. The design sheet the menu
         // builds is then filled with three lists of three responses and pressed.
         h.ui().onForm("DOEOneFactor", [](QDialog& d) {
             Harness::chooseRow(d, "ALevel", 2);
             Harness::setText(d, "TotalRepeat", "3");
             Harness::clickButton(d, "OneOK");
         });
         h.click("mnuOneDesign");
         h.fillDesignSheetAndPress(
             {{"4.17", "5.58", "5.18"}, {"4.81", "4.17", "4.41"}, {"6.31", "5.12", "5.54"}});
     }},
    {"two-factor design",
     [](Harness& h) {
         // ALevel takes list row 2, BLevel list row 1, and each cell has two repeats. The design
         // sheet is then filled with three lists of four responses.
         h.ui().onForm("DOETwoFactor", [](QDialog& d) {
             Harness::chooseRow(d, "ALevel", 2);
             Harness::chooseRow(d, "BLevel", 1);
             Harness::setText(d, "TotalRepeat", "2");
             Harness::clickButton(d, "Ok");
         });
         h.click("mnuTwoDesign");
         h.fillDesignSheetAndPress({{"49.5", "62.8", "46.8", "57.0"},
                                    {"59.8", "58.5", "55.5", "56.0"},
                                    {"62.8", "55.8", "69.5", "55.0"}});
     }},
    {"factorial design",
     [](Harness& h) {
         // FactorList takes list row 1 with two repeats. The responses come from kNpk, so each of
         // its rows must hold at least two values.
         h.ui().onForm("DOESelection", [](QDialog& d) {
             Harness::chooseRow(d, "FactorList", 1);
             Harness::setText(d, "Repeat", "2");
             Harness::clickButton(d, "Ok");
         });
         h.click("mnuFactorDesign");
         // Rows of replicates: transposed into the sheet's two response columns.
         std::vector<QStringList> columns(2);
         // Transposes kNpk. The k-th value of every row is appended to columns[k], so the first
         // row's two values become the first entries of the two response columns.
         for (const auto& row : kNpk)
             for (std::size_t k = 0; k < 2; ++k) columns[k].push_back(row[k]);
         h.fillDesignSheetAndPress(columns);
     }},
    {"gage study",
     [](Harness& h) {
         // Parts takes list row 1 and Operators list row 0, with two repeats and a tolerance of
         // 0.6. The design sheet then gets three lists of four measurements.
         h.ui().onForm("GageRRFactor", [](QDialog& d) {
             Harness::chooseRow(d, "Parts", 1);
             Harness::chooseRow(d, "Operators", 0);
             Harness::setText(d, "TotalRepeat", "2");
             Harness::setText(d, "Toltxt", "0.6");
             Harness::clickButton(d, "Ok");
         });
         h.click("mnuGageRR");
         h.fillDesignSheetAndPress({{"0.65", "0.60", "0.55", "0.55"},
                                    {"1.00", "1.00", "1.05", "1.00"},
                                    {"0.85", "0.80", "0.80", "0.80"}});
     }},
    {"capability",
     [](Harness& h) {
         // The ten subgroups fill columns 1 to 5. The Cpk form is scripted to pick TwoOpt and
         // SubNo, set limits of 74.05 and 73.95, and confirm.
         fillBlock(h, kPistonRings);
         h.selectBlock(1, 1, 5, 10);
         h.ui().onForm("CpkForm", [](QDialog& d) {
             Harness::clickButton(d, "TwoOpt");
             Harness::setText(d, "Uppertxt", "74.05");
             Harness::setText(d, "Lowertxt", "73.95");
             Harness::clickButton(d, "SubNo");
             Harness::clickButton(d, "CpkOk");
         });
         h.click("mnuPCR");
     }},
    {"descriptive statistics",
     [](Harness& h) {
         h.typeColumn(1, kCarsDist);
         h.selectBlock(1, 1, 1, 50);
         h.click("mnuBasicStat");
     }},
    {"histogram",
     [](Harness& h) {
         h.typeColumn(1, kCarsDist);
         h.selectBlock(1, 1, 1, 50);
         h.click("mnuHistogram");
     }},
    {"pareto",
     [](Harness& h) {
         h.typeColumn(1, {"Scratch", "Dent", "Crack", "Misalignment", "Discolouration"});
         h.typeColumn(2, {"12", "7", "3", "24", "5"});
         h.selectBlock(1, 1, 2, 5);
         selectionOk(h);
         h.click("mnuPareto");
     }},
    {"box plot",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.typeColumn(2, kTrt1);
         h.typeColumn(3, kTrt2);
         h.selectBlock(1, 1, 3, 10);
         h.click("mnuBoxPlot");
     }},
    {"pie chart",
     [](Harness& h) {
         h.typeColumn(1, {"Scratch", "Dent", "Crack", "Misalignment"});
         h.typeColumn(2, {"12", "7", "3", "24"});
         h.selectBlock(1, 1, 2, 4);
         selectionOk(h);
         h.click("mnuPie");
     }},
    {"xbar-R chart",
     [](Harness& h) {
         fillBlock(h, kPistonRings);
         h.selectBlock(1, 1, 5, 10);
         h.answerControlDialogs();
         h.click("mnuBarX-R");
     }},
    {"xbar-s chart",
     [](Harness& h) {
         fillBlock(h, kPistonRings);
         h.selectBlock(1, 1, 5, 10);
         h.answerControlDialogs();
         h.click("mnuBarXS");
     }},
    {"individuals chart",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answerControlDialogs();
         h.click("mnuX-Rs");
     }},
    {"c chart",
     [](Harness& h) {
         h.typeColumn(1, kCounts);
         h.selectBlock(1, 1, 1, 24);
         h.answerControlDialogs();
         h.click("mnuC");
     }},
    {"u chart",
     [](Harness& h) {
         // Units inspected, alternately 20 and 10.
         QStringList units;
         // Even indices get 20 and odd ones 10, so row 1 records 20 units, row 2 records 10, and
         // so on for every count.
         for (int i = 0; i < kCounts.size(); ++i) units << (i % 2 ? "10" : "20");
         countsChart(h, units, "mnuU");
     }},
    {"p chart",
     [](Harness& h) {
         QStringList sizes;
         // Every subgroup gets the same size, 50, one per count.
         for (int i = 0; i < kCounts.size(); ++i) sizes << "50";
         countsChart(h, sizes, "mnuP");
     }},
    {"EWMA chart",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answerControlDialogs();
         h.answer("EWMAForm", {"OptionOk"});
         h.click("mnuEWMA");
     }},
    {"moving average chart",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answerControlDialogs();
         h.answer("EWMAForm", {"OptionOk"});
         h.click("mnuMA");
     }},
    {"CUSUM chart",
     [](Harness& h) {
         h.typeColumn(1, kCtrl);
         h.selectBlock(1, 1, 1, 10);
         h.answerControlDialogs();
         h.answer("OptionForm", {"OptionOk"});
         h.click("mnuCUSUM");
     }},
    {"CV chart",
     [](Harness& h) {
         // PlantGrowth's weights in subgroups of five.
         std::vector<QStringList> rows;
         // Each group's ten weights are split into mid(0, 5) and mid(5, 5). The three groups give
         // six rows of five, which is the 5-by-6 block selected below.
         for (const QStringList* g : {&kCtrl, &kTrt1, &kTrt2}) {
             rows.push_back(g->mid(0, 5));
             rows.push_back(g->mid(5, 5));
         }
         fillBlock(h, rows);
         h.selectBlock(1, 1, 5, 6);
         h.answerControlDialogs();
         h.answer("CVEstimation", {"SelectOk"});
         h.click("mnuCV");
     }},
};

// The grid of every open result window.
std::vector<std::pair<QString, grid::SheetView*>> resultGrids(Harness& h) {
    // Only DataChart and ControlForm windows are collected, each paired with its caption for the
    // failure messages. Other child windows add nothing, so a run that opens neither leaves the
    // list empty.
    std::vector<std::pair<QString, grid::SheetView*>> grids;
    for (ChildWindow* w : h.main().childWindows()) {
        if (auto* chart = qobject_cast<DataChart*>(w))
            grids.emplace_back(chart->caption(), chart->DataView());
        if (auto* form = qobject_cast<ControlForm*>(w))
            grids.emplace_back(form->caption(), form->DataView());
    }
    return grids;
}

// The width a cell text takes as the item view draws it: the text and the view's text margin on
// both sides, inside the cell's grid line.
int cellTextWidth(const grid::SheetView& view, const QString& text, const QFont& font) {
    // The margin is the style's focus-frame margin plus one, taken on each side, plus one pixel
    // for the grid line. If the style reports 2, the margin is 3, and a text 24 px wide needs 24 +
    // 6 + 1 = 31 px.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 1;
}
// Header texts are drawn with 2 pixels on either side, inside the header's line.
int headerTextWidth(const QString& text, const QFont& font) {
    // The text's advance plus 2 px on each side plus the header's 1 px line. A title 40 px wide
    // therefore needs 45 px.
    return QFontMetrics(font).horizontalAdvance(text) + 2 * 2 + 1;
}

// Every text of the grid that is wider than its room, as "(col,row) 'text' needs n, has m".
QStringList cutTexts(const grid::SheetView& view) {
    // Sheet rows and columns count from 1, while the view's count from 0. That is why each view
    // query below uses row - 1 or col - 1.
    const grid::Sheet& s = view.sheet();
    QStringList cut;
    const auto report = [&](int col, int row, const QString& text, int needed, int room) {
        cut << QStringLiteral("(%1,%2) '%3' needs %4 px, has %5")
                   .arg(col)
                   .arg(row)
                   .arg(text)
                   .arg(needed)
                   .arg(room);
    };
    // Every row up to MaxRows is visited, so the cost grows with the grid. Rows of zero height are
    // skipped just like hidden ones, since neither draws text.
    for (int row = 1; row <= s.MaxRows(); ++row) {
        if (view.isRowHidden(row - 1) || view.rowHeight(row - 1) <= 0) continue;
        for (int col = 1; col <= s.MaxCols(); ++col) {
            if (view.isColumnHidden(col - 1)) continue;
            // The display text is measured rather than the stored one, so a number format that
            // shows more places counts at its shown width.
            const QString text = QString::fromStdString(s.displayText(col, row));
            if (text.isEmpty()) continue;
            const grid::CellFormat format = s.format(col, row);
            // The font comes from the cell's own format, so a cell set to a larger size needs more
            // room than its neighbours.
            const int needed = cellTextWidth(view, text, grid::drawingFont(format));
            int room = view.columnWidth(col - 1);
            // Left and centred texts may run on into the cells to their right. A right-aligned
            // text has only its own column.
            const bool runsOn =
                format.TypeHAlign == grid::kAlignLeft || format.TypeHAlign == grid::kAlignCenter;
            // Room grows one visible neighbour at a time and stops once it is enough. Hidden
            // neighbours are passed over without ending the run, and the first visible non-empty
            // one ends it. For example, a text needing 70 px in a 40 px column next to an empty 40
            // px column gets 80 px and fits.
            for (int next = col + 1; runsOn && room < needed && next <= s.MaxCols(); ++next) {
                if (view.isColumnHidden(next - 1)) continue;
                if (!s.displayText(next, row).empty()) break;
                room += view.columnWidth(next - 1);
            }
            if (needed > room) report(col, row, text, needed, room);
        }
        // Row titles are only checked while the vertical header is visible. Their font comes from
        // column 0's format for that row, and their room is the header's whole width.
        if (view.verticalHeader()->isVisibleTo(&view)) {
            const QString title = view.model()->headerData(row - 1, Qt::Vertical).toString();
            const int needed = headerTextWidth(title, grid::drawingFont(s.format(0, row)));
            if (!title.isEmpty() && needed > view.verticalHeader()->width())
                report(0, row, title, needed, view.verticalHeader()->width());
        }
    }
    // Column titles are checked in each of the sheet's header bands, starting at kHeaderRow1.
    // Bands the sheet hides or gives no height are skipped.
    if (view.horizontalHeader()->isVisibleTo(&view) && view.horizontalHeader()->height() > 0) {
        const int bands = s.ColHeaderRows();
        for (int k = 0; k < bands; ++k) {
            const int row = grid::kHeaderRow1 + k;
            if (s.RowHidden(row) || s.RowHeight(row) <= 0) continue;
            for (int col = 1; col <= s.MaxCols(); ++col) {
                if (view.isColumnHidden(col - 1)) continue;
                const QString text = QString::fromStdString(s.headerDisplayText(col, row));
                // A title repeated over neighbouring columns is drawn once across them.
                if (text.isEmpty() ||
                    (col > 1 && s.headerDisplayText(col - 1, row) == text.toStdString()) ||
                    s.headerDisplayText(col + 1, row) == text.toStdString())
                    continue;
                // A column title is measured against its own column only; it never runs on.
                const int needed = headerTextWidth(text, grid::drawingFont(s.format(col, row)));
                if (needed > view.columnWidth(col - 1))
                    report(col, row, text, needed, view.columnWidth(col - 1));
            }
        }
    }
    return cut;
}

// --- The widening rule ----------------------------------------------------------------------

// Grids up to this many rows are checked cell by cell after widening.
constexpr int kRowsCheckedCellByCell = 1000;
// The row of the one outlying text of a long grid, half-way down.
constexpr int kLongRow = 150'000;

// A long result grid as the analyses write it: column 2 right-aligned numbers written as numbers
// ("12.5"), column 3 beside it filled; the rows `wide` picks hold an outlying residual instead,
// with nothing beside it.
template <typename Pick>
void longGrid(grid::Sheet& s, int wideRow, Pick wide) {
    // For kLongRow this gives 300,000 rows of 12.5 beside 1. The picked rows get the outlying
    // number with NaN beside it. The cases that left-align the number expect it to run on, so that
    // neighbour must count as empty.
    const auto rows = static_cast<std::size_t>(2 * wideRow);
    std::vector<double> numbers(rows, 12.5), beside(rows, 1);
    for (std::size_t k = 0; k < rows; ++k)
        if (wide(static_cast<int>(k) + 1)) {
            numbers[k] = -123442213.604025;
            beside[k] = std::nan("");
        }
    s.setNumbers(2, 1, numbers);
    s.setNumbers(3, 1, beside);
    // A row of -1 applies the alignment to the whole column, so every number in column 2 is
    // right-aligned unless a case overrides it.
    s.setTypeHAlign(2, -1, grid::kAlignRight);
}

// Each case starts from a fresh result grid of 4 columns by 5 rows, all 6 wide, and fills it. It
// then fits, syncs the view, and compares the widths of column 2 and the row-title column 0 with
// their widths before fitting.
TEST(ResultGridFit, WidensOnlyColumnsWhoseTextsWouldBeCut) {
    // Eighteen characters, far wider than a column of width 6.
    const std::string kLong = "13.880175182481752";
    const struct {
        const char* name;
        std::function<void(grid::Sheet&)> fill;
        // Whether fitting must widen column 2. Separately, the row-title column must widen only
        // when titlesWidened is set.
        bool widened;                // column 2
        bool titlesWidened = false;  // the row titles' column
    } cases[] = {
        {"right-aligned number",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, -1, grid::kAlignRight);
         },
         true},
        {"left text over empty cells",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, 3, grid::kAlignLeft);
         },
         false},
        {"centred text over empty cells",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, 3, grid::kAlignCenter);
         },
         false},
        {"left text before a filled cell",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, 3, grid::kAlignLeft);
             s.setText(3, 3, "x");
         },
         true},
        // A hidden column is no neighbour: the text runs on past it, as the grid draws it.
        {"left text before a hidden filled column",
         [&](grid::Sheet& s) {
             // With column 3 hidden, the text runs on into the empty column 4, which gives it
             // enough room. The hidden "x" does not stop it.
             s.setText(2, 3, "13.880175182");  // wider than one column, narrower than two
             s.setTypeHAlign(2, 3, grid::kAlignLeft);
             s.setText(3, 3, "x");
             s.setColHidden(3, true);
         },
         false},
        {"larger font",
         [&](grid::Sheet& s) {
             s.setText(2, 1, "12.5");
             s.setTypeHAlign(2, 1, grid::kAlignRight);
             s.setFontSize(2, 1, 40);
         },
         true},
        {"column title",
         [&](grid::Sheet& s) {
             // A Hangul column title above a narrow cell. Only the title can force the column
             // wider.
             s.setText(2, grid::kHeaderRow1, "Y의 예측값 (cm)");
             s.setText(2, 1, "1");
         },
         true},
        {"hidden column",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, 3, grid::kAlignRight);
             s.setColHidden(2, true);
         },
         false},
        {"hidden row",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             s.setTypeHAlign(2, 3, grid::kAlignRight);
             s.setRowHidden(3, true);
         },
         false},
        {"wide column keeps its width",
         [&](grid::Sheet& s) {
             // The column is already wider than its text, so fitting must leave it as it is.
             s.setText(2, 3, "1");
             s.setColWidth(2, 40);
         },
         false},
        // Bottom rows of a long grid (totals, summaries) are measured too.
        {"last row of a long grid",
         [&](grid::Sheet& s) {
             // Raising MaxRows well past the case's default of 5 puts the wide text in the last
             // row, 300,000, far from the narrow text in row 1.
             s.setMaxRows(300'000);
             s.setText(2, 1, "1");
             s.setText(2, 300'000, kLong);
             s.setTypeHAlign(2, -1, grid::kAlignRight);
         },
         true},
        {"number type showing more places",
         [&](grid::Sheet& s) {
             s.setText(2, 3, "2.5");
             s.setTypeHAlign(2, -1, grid::kAlignRight);
             grid::CellTypeSettings fixed;
             fixed.CellType = grid::kCellTypeNumber;
             fixed.DecPlaces = 10;
             // The cell range covers only (2,3). With ten decimal places, "2.5" is shown with ten
             // places and is wider than the typed text.
             s.setCellType(2, 3, 2, 3, fixed);
         },
         true},
        {"wide text overwritten by a narrow one",
         [&](grid::Sheet& s) {
             s.setText(2, 3, kLong);
             // Only the current text counts; the earlier wide text leaves no width behind.
             s.setText(2, 3, "1");
             s.setTypeHAlign(2, -1, grid::kAlignRight);
         },
         false},
        // Every row of a long grid counts, measured by the shapes of its texts: one outlying
        // row among many of one shape, wherever it lies.
        {"one wide number in the middle of a long grid",
         [&](grid::Sheet& s) { longGrid(s, kLongRow, [](int row) { return row == kLongRow; }); },
         true},
        {"the wide number in a hidden row",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int row) { return row == kLongRow; });
             s.setRowHidden(kLongRow, true);
         },
         false},
        {"the wide number left-aligned before an empty cell",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int row) { return row == kLongRow; });
             s.setTypeHAlign(2, kLongRow, grid::kAlignLeft);
         },
         false},
        {"a column left-aligned, the wide number before a filled cell",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int row) { return row == kLongRow; });
             s.setTypeHAlign(2, -1, grid::kAlignLeft);
             s.setText(3, kLongRow, "x");
         },
         true},
        {"a column left-aligned, every row before an empty cell",
         [&](grid::Sheet& s) {
             // Every thousandth row, 300 in all, holds the wide number with an empty neighbour.
             // Left-aligned, each can run on, so nothing widens.
             longGrid(s, kLongRow, [](int row) { return row % 1000 == 0; });
             s.setTypeHAlign(2, -1, grid::kAlignLeft);
         },
         false},
        {"the wide numbers overwritten by narrow ones",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int row) { return row % 1000 == 0; });
             const double narrow[] = {1.5};
             // The steps of 1000 from 1000 up to 300,000 are exactly the rows longGrid made wide,
             // so every wide number is replaced by 1.5.
             for (int row = 1000; row <= kLongRow * 2; row += 1000) s.setNumbers(2, row, narrow);
         },
         false},
        {"the wide numbers' rows deleted",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int row) { return row == kLongRow; });
             // Deleting the outlier's row removes the only wide text, so nothing widens.
             s.DeleteRows(kLongRow, 1);
         },
         false},
        {"a wide row title in the middle of a long grid",
         [&](grid::Sheet& s) {
             longGrid(s, kLongRow, [](int) { return false; });
             // The long title sits in column 0 of the middle row. Only the row-title column should
             // widen, not column 2.
             s.setText(0, kLongRow, "가장 긴 행 제목입니다");
         },
         false, true},
        // Only the digits 0-9 share one width: full-width digits are as wide as Hangul, and a
        // text of them is no shape of the narrow digits'.
        {"full-width digits among narrow ones",
         [&](grid::Sheet& s) {
             // Four rows of narrow digits and one row of the same count of full-width digits. The
             // full-width text must be measured itself, not taken as the same shape.
             for (int row = 1; row <= 4; ++row) s.setText(2, row, "12345678");
             s.setText(2, 5, "１２３４５６７８");
             s.setTypeHAlign(2, -1, grid::kAlignRight);
         },
         true},
        {"a row title of full-width digits beside narrow ones",
         [&](grid::Sheet& s) {
             for (int row = 1; row <= 4; ++row) s.setText(0, row, "12345678");
             s.setText(0, 5, "１２３４５６７８");
         },
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A result grid made without a parent. The view owns the sheet the case fills.
        std::unique_ptr<grid::SheetView> view(makeResultGrid(nullptr));
        grid::Sheet& s = view->sheet();
        s.setMaxCols(4);
        s.setMaxRows(5);
        // Column -1 sets every column to 6, narrow enough that most texts in the cases don't fit
        // before fitting.
        s.setColWidth(-1, 6);
        c.fill(s);
        // Widths are read from the sheet before fitting. syncNow then carries the new widths to
        // the view that cutTexts measures.
        const double before = s.ColWidth(2);
        const double rowTitlesBefore = s.ColWidth(0);
        fitResultGridColumns(*view);
        view->sheetModel()->syncNow();
        EXPECT_EQ(s.ColWidth(2) > before, c.widened);
        // Fitting never narrows, whatever the case expects.
        EXPECT_GE(s.ColWidth(2), before);
        EXPECT_EQ(s.ColWidth(0) > rowTitlesBefore, c.titlesWidened);
        // Grids over kRowsCheckedCellByCell rows are judged by the width checks alone.
        if (s.MaxRows() <= kRowsCheckedCellByCell) {
            const QStringList cut = cutTexts(*view);
            EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
        }
    }
}

// Every text the printed pages of a grid draw cut short.
QStringList cutOnThePage(const grid::Sheet& sheet) {
    // Pages are laid out at 300 dpi. Every drawn text the printer reports as not whole is listed
    // by its text.
    constexpr int kPrintDpi = 300;
    QStringList cut;
    for (const testing::DrawnText& t : testing::printedTexts(GridPrinter(sheet), kPrintDpi))
        if (!t.whole()) cut << QStringLiteral("'%1'").arg(t.text);
    return cut;
}

// Each run gets a fresh harness. A failure names the run, any forms left unscripted, and the
// messages and log when no result window opened.
TEST(ResultGridWidths, EveryResultWindowShowsAndPrintsEveryTextWhole) {
    for (const AnalysisRun& r : kRuns) {
        SCOPED_TRACE(r.name);
        Harness h;
        r.run(h);
        EXPECT_TRUE(h.ui().unscriptedForms().isEmpty())
            << h.ui().unscriptedForms().join(", ").toStdString();
        const auto grids = resultGrids(h);
        QStringList shown;
        for (const ui::MessageCall& m : h.messages()) shown << m.text;
        EXPECT_FALSE(grids.empty())
            << "no result window; messages: " << shown.join(" | ").toStdString()
            << "; log: " << h.log().join(" | ").toStdString();
        for (const auto& [caption, view] : grids) {
            // The view is synced before measuring, so cutTexts sees the widths and texts the sheet
            // holds.
            view->sheetModel()->syncNow();
            const QStringList cut = cutTexts(*view);
            EXPECT_TRUE(cut.isEmpty())
                << caption.toStdString() << ":\n  " << cut.join("\n  ").toStdString();
            const QStringList cutPrinted = cutOnThePage(view->sheet());
            EXPECT_TRUE(cutPrinted.isEmpty()) << caption.toStdString() << ", printed:\n  "
                                              << cutPrinted.join("\n  ").toStdString();
        }
    }
}

// A regression of 6,000 pairs with one outlying response half-way down: that row's residual is
// the widest text of its column, and it shows whole.
TEST(ResultGridWidths, AnOutlyingResidualInTheMiddleOfALongTableShowsWhole) {
    Harness h;
    // Column 1 holds the row number. The response is row % 97 + 100 (row 98 gives 101), except at
    // row 3000, where a large negative value makes that row's residual the longest text.
    constexpr int kPairs = 6000;
    constexpr int kOutlier = 3000;
    for (int row = 1; row <= kPairs; ++row) {
        h.sheet().setText(1, row, std::to_string(row));
        h.sheet().setText(2, row,
                          row == kOutlier ? "-123456789.25" : std::to_string(row % 97 + 100));
    }
    h.selectBlock(1, 1, 2, kPairs);
    h.ui().onForm("Selection", [](QDialog& d) {
        Harness::chooseRow(d, "SelList1", 0);
        Harness::chooseRow(d, "SelList2", 1);
        Harness::clickButton(d, "SelOk");
    });
    h.click("mnuSimpleReg");
    const auto grids = resultGrids(h);
    ASSERT_FALSE(grids.empty());
    bool residuals = false;
    for (const auto& [caption, view] : grids) {
        view->sheetModel()->syncNow();
        // Some grid must hold a text of more than 15 characters in column 4 at the outlier's row.
        // Otherwise the check that every text shows whole would prove nothing about the residual.
        residuals = residuals || view->sheet().text(4, kOutlier).size() > 15;
        const QStringList cut = cutTexts(*view);
        EXPECT_TRUE(cut.isEmpty())
            << caption.toStdString() << ":\n  " << cut.join("\n  ").toStdString();
    }
    EXPECT_TRUE(residuals) << "no table holds the outlying residual";
}

}  // namespace
}  // namespace tarvo
