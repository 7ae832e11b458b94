/*
 * Builds the three design sheets in a grid and, from the numbers the design dialogs left in the
 * design state, picks which one to build and shows it. DOEDesign reads DOEReps and the count for
 * the kind, and refuses any count out of range before a window is opened. It then opens a design
 * sheet under the kind's caption and hands that sheet's grid to the kind's layout. Each layout
 * sets the Tag first, then the header settings, texts, widths and heights, and last the button row
 * and the sheet's maximum rows and columns. The sheet therefore ends one row below its data.
 */
#include "app/doe/design_layout.h"

#include <QString>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

using grid::headerColumn;
using grid::kHeaderCol;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

// Sizes in the grid's units (widths in characters, heights in points).
constexpr double kOneFactorHeaderWidth = 12;
constexpr double kOneFactorDataWidth = 20;
constexpr double kOneFactorHeaderHeight = 17;
constexpr double kTwoFactorBWidth = 15;
constexpr double kTwoFactorReplicateWidth = 8;
constexpr double kTwoFactorDataWidth = 15;
constexpr double kTwoFactorHeaderHeight = 13;
constexpr double kFactorialHeaderWidth = 5;
// The label column holds "처리 조합" in full.
constexpr double kFactorialLabelWidth = 7;
constexpr double kFactorialDataWidth = 15;
constexpr double kFactorialHeaderHeight = 17;
constexpr double kDataRowHeight = 17;
constexpr double kButtonRowHeight = 25;
// Colour of the + and − sign cells of the factorial sheet; those cells get setText alone, so they
// stay unbold while every label goes through boldText.
constexpr grid::ColorRef kSignBlue = grid::rgbColor(0, 0, 255);

const char* const kCornerText = "인자 수준";

// Every header and label text is written through here, so all of them are bold.
void boldText(grid::Sheet& s, int col, int row, const std::string& text) {
    s.setText(col, row, text);
    s.setFontBold(col, row, true);
}

// The row under the data: grey cells, and the button in the last column.
void buttonRow(grid::Sheet& s, int row, int cols, const char* caption) {
    // Columns 1 to cols−1 become filler and column cols the button. With 3 levels and 2 replicates
    // the button row is 3: fillers at (1,3) and (2,3), the button at (3,3).
    s.setRowHeight(row, kButtonRowHeight);
    setFillerCells(s, 1, cols - 1, row);
    setButtonCell(s, cols, row, QString::fromUtf8(caption));
}

// The header settings every layout makes: its header columns and rows, no
// automatic header texts.
void headers(grid::Sheet& s, int headerCols, int headerRows) {
    // Automatic header texts are turned off, so the only header texts are the ones each layout
    // writes.
    s.setHeaderColumnCount(headerCols);
    s.setColHeaderRows(headerRows);
    s.setColHeadersAutoText(0);
    s.setRowHeadersAutoText(0);
}

}  // namespace

// The Tag lists the replicates before the levels: reps 2 and levels 3 give " 2; 3".
void layOutOneFactorSheet(grid::Sheet& s, int reps, int levels) {
    s.setTag(doe::designTag({reps, levels}));
    headers(s, 1, 1);
    s.setColWidth(kHeaderCol, kOneFactorHeaderWidth);
    s.setRowHeight(kHeaderRow1, kOneFactorHeaderHeight);
    boldText(s, kHeaderCol, kHeaderRow1, kCornerText);
    for (int i = 1; i <= levels; ++i) {
        boldText(s, i, kHeaderRow1, doe::levelHeaderA(i));
        s.setColWidth(i, kOneFactorDataWidth);
    }
    for (int j = 1; j <= reps; ++j) {
        boldText(s, kHeaderCol, j, doe::replicateHeader(j));
        s.setRowHeight(j, kDataRowHeight);
    }
    buttonRow(s, reps + 1, levels, "일원분산분석 실행");
    // reps + 1 counts the button row, so 2 replicates give a sheet 3 rows deep.
    s.setMaxRows(reps + 1);
    s.setMaxCols(levels);
}

void layOutTwoFactorSheet(grid::Sheet& s, int reps, int levelsA, int levelsB) {
    s.setTag(doe::designTag({reps, levelsA, levelsB}));
    headers(s, 2, 1);
    s.setRowHeight(kHeaderRow1, kTwoFactorHeaderHeight);
    boldText(s, kHeaderCol, kHeaderRow1, kCornerText);
    s.setMaxCols(levelsA);
    for (int i = 1; i <= levelsA; ++i) {
        boldText(s, i, kHeaderRow1, doe::levelHeaderA(i));
        s.setColWidth(i, kTwoFactorDataWidth);
    }
    s.setColWidth(kHeaderCol, kTwoFactorBWidth);
    s.setColWidth(headerColumn(2), kTwoFactorReplicateWidth);
    // Each level of B reads as one label over its replicates.
    s.setMergeDown(kHeaderCol, true);
    // row runs on across the B groups, so row = (j−1)·reps + t. B level 2, replicate 1 with reps 2
    // lands on row 3.
    int row = 0;
    for (int j = 1; j <= levelsB; ++j) {
        const std::string level = doe::levelHeaderB(j);
        for (int t = 1; t <= reps; ++t) {
            ++row;
            boldText(s, kHeaderCol, row, level);
            boldText(s, headerColumn(2), row, doe::replicateHeader(t));
            s.setRowHeight(row, kDataRowHeight);
        }
    }
    // After the loops row equals levelsB·reps; with 2 and 2 the data ends at row 4 and the button
    // row is 5.
    buttonRow(s, row + 1, levelsA, "이원분산분석 실행");
    s.setMaxRows(row + 1);
}

void layOutFactorialSheet(grid::Sheet& s, int reps, int factors) {
    // 2^k runs: k = 3 gives 8 run rows, and the label sits in header column 4, after the three
    // sign columns.
    const int runs = 1 << factors;
    const int labelCol = headerColumn(factors + 1);
    s.setTag(doe::designTag({reps, factors}));
    // There are k sign columns plus the label column, and two header rows: a general title over
    // each factor's letter.
    headers(s, factors + 1, 2);
    s.setMaxCols(reps);
    // Row 1 repeats the same title over every sign column and every data column, and the merge
    // makes each run read as one heading.
    s.setMergeAcross(kHeaderRow1, true);
    s.setMergeDown(labelCol, true);
    for (int f = 1; f <= factors; ++f) {
        boldText(s, headerColumn(f), kHeaderRow1, "실험 조건");
        boldText(s, headerColumn(f), kHeaderRow2, doe::factorLetter(f));
        s.setColWidth(headerColumn(f), kFactorialHeaderWidth);
    }
    boldText(s, labelCol, kHeaderRow1, "처리 조합");
    boldText(s, labelCol, kHeaderRow2, "처리 조합");
    s.setColWidth(labelCol, kFactorialLabelWidth);
    // Runs in standard order: A changes from run to run, the last factor
    // every 2^(k-1) runs.
    for (int run = 1; run <= runs; ++run) {
        for (int f = 1; f <= factors; ++f) {
            // factorHigh picks the sign for each run and factor. Run 2 is high on A only and gives
            // "+ − − a".
            s.setText(headerColumn(f), run,
                      doe::factorHigh(run, f) ? doe::kHighSign : doe::kLowSign);
            s.setForeColor(headerColumn(f), run, kSignBlue);
        }
        s.setRowHeight(run, kDataRowHeight);
        boldText(s, labelCol, run, doe::treatmentLabel(run, factors));
    }
    for (int j = 1; j <= reps; ++j) {
        boldText(s, j, kHeaderRow1, "실험 데이터 ");
        boldText(s, j, kHeaderRow2, doe::replicateHeader(j));
        s.setColWidth(j, kFactorialDataWidth);
    }
    s.setRowHeight(kHeaderRow1, kFactorialHeaderHeight);
    buttonRow(s, runs + 1, reps, "분산분석 실행");
    s.setMaxRows(runs + 1);
}

void DOEDesign(TarvoMainMDI& main, DesignKind kind) {
    const DesignState& state = designState(main);
    // A missing value counts as 0, which every check below refuses; the cast truncates, so 2.9
    // would give 2.
    const auto count = [](const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; };
    const int reps = count(state.DOEReps);
    // The dialogs hand over checked whole numbers; anything else makes no sheet.
    if (reps < 1) return;
    DOEDoc* doc = nullptr;
    switch (kind) {
        case DesignKind::OneFactor: {
            const int a = count(state.DOELevelsA);
            if (a < 1) return;
            doc = beginDesignSheet(main, QString::fromUtf8(doe::kOneFactorCaption));
            layOutOneFactorSheet(doc->sheet(), reps, a);
            break;
        }
        case DesignKind::TwoFactor: {
            const int a = count(state.DOELevelsA), b = count(state.DOELevelsB);
            if (a < 1 || b < 1) return;
            doc = beginDesignSheet(main, QString::fromUtf8(doe::kTwoFactorCaption));
            layOutTwoFactorSheet(doc->sheet(), reps, a, b);
            break;
        }
        case DesignKind::Factorial: {
            const int k = count(state.DOEFactorCount);
            // Factor counts outside the range are refused before 1 << factors is evaluated in the
            // layout.
            if (k < doe::kMinFactors || k > doe::kMaxFactors) return;
            doc = beginDesignSheet(main, QString::fromUtf8(doe::kFactorialCaption));
            layOutFactorialSheet(doc->sheet(), reps, k);
            break;
        }
    }
    // doc stays null only when kind matched none of the cases; then no sheet is shown.
    if (doc) showDesignSheet(main, *doc);
}

}  // namespace tarvo
