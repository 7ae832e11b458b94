/*
 * Table tests for the selection classifiers and the OK check of the column dialog. Each case
 * builds a RawSelection with block, runs graphEntry, pieEntry or checkGraphChoice, and compares
 * the result against expected values. For the classifiers these are the road, the refusal text,
 * and the cut rows and columns; for the OK check they are the outcome, the message and the chosen
 * columns.
 */
#include "app/graphs/graph_selection.h"

#include <gtest/gtest.h>

#include "app/graphs/pie_chart.h"

namespace tarvo::graphs {
namespace {

// rows and cols are the data counts, (c1, r1) is the start corner and (c2, r2) is the end corner;
// -1 in both halves of a pair marks that dimension as whole.
RawSelection block(int rows, int cols, int c1, int r1, int c2, int r2) {
    RawSelection raw;
    raw.DataRowCnt = rows;
    raw.DataColCnt = cols;
    raw.IsBlockSelected = true;
    raw.SelBlockCol = c1;
    raw.SelBlockRow = r1;
    raw.SelBlockCol2 = c2;
    raw.SelBlockRow2 = r2;
    return raw;
}

TEST(GraphEntry, Refusals) {
    struct Case {
        const char* name;
        RawSelection raw;
        bool oneColumnGraph;
        QString refusal;  // empty: the command ends without a word
    };
    // In "bars from the last column", columns 3..5 are cut to 3..3, a single column, which bars
    // refuse. In "below the data", rows 7..9 are cut to 7..5, which is empty. In "header row
    // corner", row 0 is neither whole nor inside the data, so no branch of graphEntry takes it.
    const Case cases[] = {
        {"empty sheet", block(0, 0, 1, 1, 2, 2), true, kNoDataText},
        {"one data column, bars", block(5, 1, -1, -1, -1, -1), false, kTwoColumnsText},
        {"whole rows", block(5, 3, -1, 1, -1, 2), true, kTwoColumnsText},
        // Starting at the last data column leaves one column, which bars cannot use.
        {"bars from the last column", block(5, 3, 3, 1, 5, 4), false, kTwoColumnsText},
        // A block beyond the data holds nothing; cutting it would read unselected cells.
        {"below the data", block(5, 3, 1, 7, 2, 9), true, kNoDataText},
        {"below the data, upwards", block(5, 3, 1, 9, 2, 7), true, kNoDataText},
        {"right of the data", block(5, 3, 5, 1, 6, 3), true, kNoDataText},
        {"one whole column, bars", block(5, 3, 2, -1, 2, -1), false, kTwoColumnsText},
        {"header row corner", block(5, 3, 1, 0, 2, 3), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphEntry e = graphEntry(c.raw, c.oneColumnGraph);
        // An empty refusal text stands for the Quiet road.
        EXPECT_EQ(e.road, c.refusal.isEmpty() ? GraphRoad::Quiet : GraphRoad::Refused);
        EXPECT_EQ(e.refusal, c.refusal);
    }
}

TEST(GraphEntry, RoadsAndCuts) {
    struct Case {
        const char* name;
        RawSelection raw;
        // The dialog's columns; none for the one-column road, which draws colFrom.
        std::vector<int> columns;
        int colFrom, colTo, rowFrom, rowTo;
    };
    // In "block dragged up-left", (4, 9) to (1, 2) gives both steps as -1. The bounds 1..4 by 2..9
    // are cut to 1..3 by 2..5, and the negative steps put the high ends first: columns 3 to 1 and
    // rows 5 to 2.
    const Case cases[] = {
        {"whole sheet", block(5, 3, -1, -1, -1, -1), {1, 2, 3}, 1, 3, 1, 5},
        // A sheet of one data column has no second column to offer as Y.
        {"one data column", block(5, 1, -1, -1, -1, -1), {}, 1, 1, 1, 5},
        // Whole columns keep the empty ones beyond the data, in the drag direction.
        {"whole columns leftwards", block(5, 3, 4, -1, 2, -1), {2, 3, 4}, 4, 2, 1, 5},
        {"block past the data", block(5, 3, 1, 2, 4, 9), {1, 2, 3}, 1, 3, 2, 5},
        // Dragged from below right of the data: the cut end is the start corner.
        {"block dragged up-left", block(5, 3, 4, 9, 1, 2), {1, 2, 3}, 3, 1, 5, 2},
        {"block from the last column", block(5, 3, 3, 1, 5, 4), {}, 3, 3, 1, 4},
        {"one whole column", block(5, 3, 2, -1, 2, -1), {}, 2, 2, 1, 5},
        // A block inside one column keeps its rows, also below the data, from the top down.
        {"single cell below the data", block(5, 3, 2, 8, 2, 8), {}, 2, 2, 8, 8},
        {"one column upwards", block(5, 3, 2, 6, 2, 3), {}, 2, 2, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case here passes true, so a single column goes to the one-column road instead of
        // being refused.
        const GraphEntry e = graphEntry(c.raw, true);
        // An empty column list marks the one-column road, whose rows are still checked below.
        if (c.columns.empty()) {
            EXPECT_EQ(e.road, GraphRoad::OneColumn);
            EXPECT_EQ(e.column, c.colFrom);
        } else {
            EXPECT_EQ(e.road, GraphRoad::Dialog);
            EXPECT_EQ(e.columns, c.columns);
            EXPECT_EQ(e.sel.SelColFrom, c.colFrom);
            EXPECT_EQ(e.sel.SelColTo, c.colTo);
        }
        EXPECT_EQ(e.sel.SelRowFrom, c.rowFrom);
        EXPECT_EQ(e.sel.SelRowTo, c.rowTo);
    }
}

TEST(GraphEntry, StepsFollowTheDragAlsoWhenRefused) {
    // The rows are whole, so this block is refused, but row 2 lies above the start row 4 and the
    // step is still set to -1.
    const GraphEntry rows = graphEntry(block(5, 3, -1, 4, -1, 2), true);
    EXPECT_TRUE(rows.stepsSet);
    EXPECT_EQ(rows.sel.SelRowStep, -1);
    const GraphEntry up = graphEntry(block(5, 3, 3, 5, 1, 1), true);
    EXPECT_EQ(up.sel.SelColStep, -1);
    EXPECT_EQ(up.sel.SelRowStep, -1);
    // An empty sheet is refused before any step is decided.
    EXPECT_FALSE(graphEntry(block(0, 0, 3, 5, 1, 1), true).stepsSet);
}

TEST(PieEntry, SelectionShapes) {
    const QString tooMany = QStringLiteral("너무 많은 열이 선택되었습니다. 두 열만 선택하세요");
    const QString twoRange = QStringLiteral("두 열 범위을 선택하세요");
    const QString wholeSheet = QStringLiteral("파이 챠트는 두 열의 선택이 필요합니다");
    struct Case {
        const char* name;
        RawSelection raw;
        QString refusal;
        bool logStart;
        int rowFrom, rowTo;
        std::vector<int> columns;
    };
    // Only the empty sheet is refused without a start line in the log.
    const Case cases[] = {
        {"empty sheet", block(0, 0, 1, 1, 2, 2), kNoDataText, false, 0, 0, {}},
        {"whole sheet", block(4, 3, -1, -1, -1, -1), wholeSheet, true, 0, 0, {}},
        {"three whole columns", block(4, 3, 1, -1, 3, -1), tooMany, true, 0, 0, {}},
        {"block of three", block(4, 3, 1, 1, 3, 2), tooMany, true, 0, 0, {}},
        {"one column", block(4, 3, 1, 1, 1, 4), twoRange, true, 0, 0, {}},
        {"whole rows", block(4, 3, -1, 1, -1, 2), twoRange, true, 0, 0, {}},
        {"two whole columns", block(4, 3, 2, -1, 1, -1), {}, true, 1, 4, {1, 2}},
        // Dragged upwards from below the data: visited from the last data row up.
        {"block upwards", block(4, 3, 2, 9, 1, 2), {}, true, 4, 2, {1, 2}},
        // The second column beyond the data leaves one column; nothing beyond is listed.
        {"pair at the data edge", block(4, 3, 3, 1, 4, 4), twoRange, true, 0, 0, {}},
        {"whole columns beyond the data", block(4, 3, 5, -1, 4, -1), kNoDataText, true, 0, 0, {}},
        {"block below the data", block(4, 3, 1, 6, 2, 8), kNoDataText, true, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PieEntry e = pieEntry(c.raw);
        EXPECT_EQ(e.refusal, c.refusal);
        EXPECT_EQ(e.logStart, c.logStart);
        // Rows and columns are compared only when the selection is accepted.
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(e.sel.SelRowFrom, c.rowFrom);
            EXPECT_EQ(e.sel.SelRowTo, c.rowTo);
            EXPECT_EQ(e.columns, c.columns);
        }
    }
}

// Entry i holds column i + 1, so a selected row maps to its column by adding one.
QStringList numbered(int n) {
    QStringList items;
    for (int i = 1; i <= n; ++i) items << QString::number(i);
    return items;
}

TEST(GraphChoice, OkChecksInOrder) {
    struct Case {
        const char* name;
        int items, xRow;
        std::vector<int> yRows;
        GraphChoice::Outcome outcome;
        QString message;
        std::vector<double> yColumns;
    };
    const QString same = QStringLiteral("동일한 두 열을 선택할 수 없습니다");
    const QString tooMany = QStringLiteral("선택한 열이 너무 많습니다");
    const QString choose = QStringLiteral("두 변수를 선택하세요");
    // The checks run in a fixed order: X among the Y rows first, even with 101 entries, then more
    // than 100 entries, which closes the dialog, then a missing X or a missing Y. With 100
    // entries, rows 1 and 99 give columns 2 and 100.
    const Case cases[] = {
        {"x and two y", 3, 0, {1, 2}, GraphChoice::Run, {}, {2, 3}},
        {"x among y", 3, 0, {0, 1}, GraphChoice::StayOpen, same, {}},
        {"same column before the count", 101, 1, {1}, GraphChoice::StayOpen, same, {}},
        {"101 listed", 101, 0, {1, 2}, GraphChoice::Close, tooMany, {}},
        {"100 listed", 100, 0, {1, 99}, GraphChoice::Run, {}, {2, 100}},
        {"no y", 3, 0, {}, GraphChoice::StayOpen, choose, {}},
        {"no x", 3, -1, {1}, GraphChoice::StayOpen, choose, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphChoice r = checkGraphChoice(numbered(c.items), c.xRow, c.yRows);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.message, c.message);
        if (c.outcome == GraphChoice::Run) {
            // The X column is xRow + 1 because numbered lists the columns from 1.
            EXPECT_EQ(r.xColumn, c.xRow + 1);
            EXPECT_EQ(r.yColumns, c.yColumns);
        }
    }
}

}  // namespace
}  // namespace tarvo::graphs
