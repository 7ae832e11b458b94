// The grid's editing operations: tab text both ways, search, inserting and
// deleting rows and columns, sorting, block formats and cell types.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/grid/sheet.h"
#include "platform/grid/tab_text.h"

namespace tarvo::grid {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Builds a table from the cells forEachTabField reports, growing rows and columns as their indices
// appear, so each row is only as long as its last field and empty text gives an empty table; "x\t"
// gives one row {"x", ""}.
Table parse(std::string_view text) {
    Table t;
    forEachTabField(text, [&](int row, int col, std::string_view field) {
        if (static_cast<int>(t.size()) <= row) t.resize(static_cast<std::size_t>(row) + 1);
        auto& r = t[static_cast<std::size_t>(row)];
        if (static_cast<int>(r.size()) <= col) r.resize(static_cast<std::size_t>(col) + 1);
        r[static_cast<std::size_t>(col)] = std::string(field);
    });
    return t;
}

// Reads the rectangle with both corners included, row by row, taking empty cells as empty strings
// so the result compares directly against a written table.
Table read(const Sheet& s, int c1, int r1, int c2, int r2) {
    Table t;
    for (int r = r1; r <= r2; ++r) {
        t.emplace_back();
        for (int c = c1; c <= c2; ++c) t.back().push_back(s.text(c, r));
    }
    return t;
}

// Writes each table cell at its offset from (col, row); a shorter row leaves the cells to its
// right untouched.
void write(Sheet& s, int col, int row, const Table& t) {
    for (std::size_t r = 0; r < t.size(); ++r)
        for (std::size_t c = 0; c < t[r].size(); ++c)
            s.setText(col + static_cast<int>(c), row + static_cast<int>(r), t[r][c]);
}

// Rows end in CRLF, LF or a lone CR; a trailing line end adds no empty row, while a blank line
// between rows gives a row holding one empty field.
TEST(TabText, ReadsTheFormsSpreadsheetProgramsWrite) {
    const struct {
        const char* text;
        Table cells;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"1\t\t3\r\n", {{"1", "", "3"}}},
        {"x\t", {{"x", ""}}},
        {"\"two\r\nlines\"\t\"say \"\"hi\"\"\"\r\n", {{"two\r\nlines", "say \"hi\""}}},
        {"\"5\" long\tb", {{"\"5\" long", "b"}}},  // not a quoted field
        {"a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.cells);
    }
}

TEST(Clipboard, BlockTextPastesBackIntoTheSameCells) {
    Sheet s;
    const Table cells = {
        {"1.5", "", "무게"}, {"tab\there", "line\nbreak", "\"quoted\""}, {"", "", "-3"}};
    // The table lands on columns 2 to 4 and rows 3 to 5, the same cells blockText(4, 5, 2, 3)
    // reads back.
    write(s, 2, 3, cells);
    // Corners in drag order, dragged up and to the left.
    const std::string text = s.blockText(4, 5, 2, 3).value_or("none");
    // Only the first row is checked literally: it ends in CRLF and its empty middle cell is an
    // empty field between two tabs.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "1.5\t\t무게\r\n");
    Sheet t;
    // Cell (11, 22) is row 2, column 1 of the pasted table, whose field is empty.
    t.setText(11, 22, "old");  // an empty field empties its cell
    const Sheet::PasteSize size = t.pasteText(10, 20, text);
    EXPECT_EQ(size.cols, 3);
    EXPECT_EQ(size.rows, 3);
    EXPECT_EQ(read(t, 10, 20, 12, 22), cells);
    // The last row holding data is 22, from "-3" in column 12.
    EXPECT_EQ(t.DataRowCnt(), 22);
}

TEST(Clipboard, WholeColumnsRowsAndSheetStopAtTheData) {
    Sheet s;
    write(s, 1, 1, {{"a", "b", "c"}, {"d", "e", "f"}});
    // Columns 2 and 3 run down only to row 2, the last with data.
    EXPECT_EQ(s.blockText(2, -1, 3, -1), "b\tc\r\ne\tf\r\n");
    EXPECT_EQ(s.blockText(-1, 2, -1, 2), "d\te\tf\r\n");
    EXPECT_EQ(s.blockText(-1, -1, -1, -1), "a\tb\tc\r\nd\te\tf\r\n");
    // Columns past the data still give one line per data row: two empty fields joined by a tab.
    EXPECT_EQ(s.blockText(5, -1, 6, -1), "\t\r\n\t\r\n");
    Sheet empty;
    // An empty sheet gives empty text, not std::nullopt.
    EXPECT_EQ(empty.blockText(-1, -1, -1, -1), "");
}

TEST(Clipboard, HugeBlocksAreCutAtTheDataOrGiveNoText) {
    Sheet s;
    write(s, 1, 1, {{"a", "b"}});
    // A million by a million: cut at the data.
    EXPECT_EQ(s.blockText(1, 1, 1'000'000, 1'000'000), "a\tb\r\n");
    // A block of ordinary size keeps its empty cells.
    EXPECT_EQ(s.blockText(1, 1, 3, 2), "a\tb\t\r\n\t\t\r\n");
    // Sparse data spread over a million rows and columns: no text at all.
    s.setText(1'000'000, 1'000'000, "far");
    // Cut at the data, this block would still span a million rows and columns, so blockText gives
    // no value, which ClipboardCopy turns into false.
    EXPECT_EQ(s.blockText(kAll, kAll, kAll, kAll), std::nullopt);
}

TEST(Clipboard, PasteGrowsTheExtentAndDropsWhatFallsOffTheGrid) {
    Sheet s;
    s.pasteText(499, 600, "1\t2\r\n3\t4\r\n");
    // A two-by-two paste at column 499, row 600 ends at column 500, row 601, and the extent grows
    // to reach it.
    EXPECT_EQ(s.MaxRows(), 601);
    EXPECT_EQ(s.MaxCols(), 500);
    EXPECT_EQ(s.text(500, 601), "4");
    // At the last row and column only "x" fits; "y" and "z" fall off, so the four cells pasted
    // before plus "x" make five.
    s.pasteText(kMaxExtent, kMaxExtent, "x\ty\r\nz\r\n");
    EXPECT_EQ(s.text(kMaxExtent, kMaxExtent), "x");
    EXPECT_EQ(s.cellCount(), 5u);
}

TEST(Search, FindsWholeCellTextsWithinTheRangeOnly) {
    Sheet s;
    write(s, 1, 1, {{"Apple", "pear"}, {"apple pie", "x"}, {"APPLE", "Pear"}});
    // SearchCol takes column, first row, last row and text, both ends included, and returns the
    // matching row or -1.
    EXPECT_EQ(s.SearchCol(1, 0, 3, "apple"), 1);  // letter case aside
    EXPECT_EQ(s.SearchCol(1, 2, 3, "apple"), 3);  // part of a text is no match
    EXPECT_EQ(s.SearchCol(1, 4, 10, "apple"), -1);
    // A reversed range, a column without data and an empty search text each give -1.
    EXPECT_EQ(s.SearchCol(1, 3, 2, "apple"), -1);
    EXPECT_EQ(s.SearchCol(7, 0, 3, "apple"), -1);
    EXPECT_EQ(s.SearchCol(1, 0, 3, ""), -1);
    // SearchRow looks along row 3 over columns 0 to 2 and finds "Pear" in column 2.
    EXPECT_EQ(s.SearchRow(3, 0, 2, "pear"), 2);
    EXPECT_EQ(s.SearchRow(3, 3, 9, "pear"), -1);
    EXPECT_EQ(s.SearchRow(1, 2, 2, "PEAR"), 2);
}

TEST(RowsAndColumns, InsertedAndDeletedRowsTakeTextsFormatsAndTypesAlong) {
    Sheet s;
    write(s, 1, 1, {{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}});
    s.setText(0, 3, "row-title");
    s.setFontBold(1, 2, true);                     // a cell
    s.setForeColor(kAll, 3, rgbColor(255, 0, 0));  // a row
    s.setRowHeight(3, 30);
    s.setFormatRange(1, 2, 2, 3, FormatMember::FontItalic, CellFormat{.FontItalic = true});
    CellTypeSettings number{.CellType = kCellTypeNumber, .DecPlaces = 1};
    s.setCellType(2, 3, 2, 3, number);

    // Inserting one row at 2 moves rows 2 and below down by one: the row title, bold cell, red
    // row, height, italic block and number type each land one row lower, and the new row 2 takes
    // none of them.
    ASSERT_TRUE(s.InsertRows(2, 1));
    EXPECT_EQ(read(s, 1, 1, 2, 4), (Table{{"a1", "b1"}, {"", ""}, {"a2", "b2"}, {"a3", "b3"}}));
    EXPECT_EQ(s.text(0, 4), "row-title");
    EXPECT_FALSE(s.format(1, 2).FontBold);
    EXPECT_TRUE(s.format(1, 3).FontBold);
    EXPECT_EQ(s.format(1, 4).ForeColor, rgbColor(255, 0, 0));
    EXPECT_EQ(s.RowHeight(4), 30);
    EXPECT_FALSE(s.format(2, 2).FontItalic);
    EXPECT_TRUE(s.format(2, 3).FontItalic && s.format(2, 4).FontItalic);
    EXPECT_EQ(s.cellType(2, 4).CellType, kCellTypeNumber);
    EXPECT_EQ(s.cellType(2, 3).CellType, kCellTypeGeneral);

    // Deleting two rows from row 1 drops a1's row and the blank one; old rows 3 and 4 become rows
    // 1 and 2.
    ASSERT_TRUE(s.DeleteRows(1, 2));
    EXPECT_EQ(read(s, 1, 1, 2, 3), (Table{{"a2", "b2"}, {"a3", "b3"}, {"", ""}}));
    EXPECT_TRUE(s.format(1, 1).FontBold);
    EXPECT_TRUE(s.format(2, 1).FontItalic && s.format(2, 2).FontItalic);
    EXPECT_FALSE(s.format(2, 3).FontItalic);
    EXPECT_EQ(s.format(1, 2).ForeColor, rgbColor(255, 0, 0));
    EXPECT_EQ(s.cellType(2, 2).CellType, kCellTypeNumber);
    EXPECT_EQ(s.DataRowCnt(), 2);
    EXPECT_EQ(s.cellCount(), 5u);  // four data cells and the row title
}

TEST(RowsAndColumns, InsertedAndDeletedColumnsTakeTitlesWidthsAndFormatsAlong) {
    Sheet s;
    write(s, 1, 1, {{"a", "b", "c"}});
    s.setText(2, kHeaderRow2, "무게");
    s.setText(3, kHeaderRow2, "길이");
    s.setColWidth(2, 20);
    s.setColHidden(3, true);
    s.setFontUnderline(2, kAll, true);

    // Inserting a column at 2 moves column titles, widths, hidden state and column formats right
    // by one.
    ASSERT_TRUE(s.InsertCols(2, 1));
    EXPECT_EQ(read(s, 1, 1, 4, 1), (Table{{"a", "", "b", "c"}}));
    EXPECT_EQ(s.text(3, kHeaderRow2), "무게");
    EXPECT_EQ(s.text(2, kHeaderRow2), "");
    EXPECT_EQ(s.headerDisplayText(2, kHeaderRow1), "2");  // numbers stay by position
    EXPECT_EQ(s.ColWidth(3), 20);
    EXPECT_TRUE(s.ColHidden(4));
    EXPECT_TRUE(s.format(3, 50).FontUnderline);
    EXPECT_FALSE(s.format(2, 50).FontUnderline);

    // Deleting columns 1 to 3 leaves old column 4 as column 1 with "c", its title "길이" and its
    // hidden state; the underlined column was among those deleted.
    ASSERT_TRUE(s.DeleteCols(1, 3));
    EXPECT_EQ(s.text(1, 1), "c");
    EXPECT_EQ(s.text(1, kHeaderRow2), "길이");
    EXPECT_TRUE(s.ColHidden(1));
    EXPECT_FALSE(s.format(1, 1).FontUnderline);
    EXPECT_EQ(s.DataColCnt(), 1);
    // Two cells remain: "c" and its title in the header row.
    EXPECT_EQ(s.cellCount(), 2u);
}

// Row heights are kept as runs of equal neighbours. Against a plain map of one height per row,
// through sets that split and join runs, new defaults, and insertions and deletions that cut
// runs apart or move them off the grid: the same height on every row, the same rows listed, and
// no two touching runs of one height left unjoined.
TEST(RowsAndColumns, RowHeightsKeptAsRunsAnswerAsOneHeightPerRow) {
    Sheet s;
    std::map<int, double> expected;  // row -> own height
    // Rows absent from the model answer the sheet's default height, RowHeight(kAll).
    const auto heightOf = [&](int row) {
        const auto it = expected.find(row);
        return it == expected.end() ? s.RowHeight(kAll) : it->second;
    };
    // Models InsertRows and DeleteRows on the map: rows above at stay; an insertion moves the rest
    // down by count and drops what passes kMaxExtent; a deletion drops rows at to at - count - 1
    // and moves later rows up, so shift(45, -10) drops rows 45 to 54 and moves row 55 to 45.
    const auto shift = [&](int at, int count) {
        std::map<int, double> moved;
        for (const auto& [row, h] : expected) {
            if (row < at) {
                moved[row] = h;
            } else if (count > 0) {
                if (row + count <= kMaxExtent) moved[row + count] = h;
            } else if (row >= at - count) {
                moved[row + count] = h;
            }
        }
        expected = std::move(moved);
    };
    const struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"one height on rows 1 .. 100 and the first header row",
         [&] {
             for (int r = 0; r <= 100; ++r) s.setRowHeight(r, 15);
             for (int r = 1; r <= 100; ++r) expected[r] = 15;
             // Setting row 0 is modelled as the first header row getting its own height.
             expected[kHeaderRow1] = 15;
         }},
        {"rows set apart inside the run and at its ends",
         [&] {
             // Rows 1 and 100 split the run at its ends, and 50 and 51 together cut a run of two
             // out of its middle.
             for (int r : {1, 50, 51, 100}) s.setRowHeight(r, 30);
             for (int r : {1, 50, 51, 100}) expected[r] = 30;
         }},
        {"a row set back joins its neighbours again",
         [&] {
             // Row 50 matches row 49 again, so the run from row 2 must reach 50 and leave 51
             // apart.
             s.setRowHeight(50, 15);
             expected[50] = 15;
         }},
        {"rows inserted inside a run",
         [&] {
             // Rows 20 to 24 come in with no own height, answering the default and splitting the
             // run of 15.
             s.InsertRows(20, 5);
             shift(20, 5);
         }},
        {"rows deleted across runs",
         [&] {
             // Rows 45 to 54 go and the rows below move up, so the run of 15 above them meets the
             // rows that followed.
             s.DeleteRows(45, 10);
             shift(45, -10);
         }},
        {"rows pushed past the last row of the grid",
         [&] {
             s.setRowHeight(kMaxExtent - 2, 9);
             s.setRowHeight(kMaxExtent, 9);
             expected[kMaxExtent - 2] = expected[kMaxExtent] = 9;
             // Row kMaxExtent - 2 lies above the insertion and stays, while kMaxExtent is pushed
             // past the grid and dropped, so the last row answers the default again.
             s.InsertRows(kMaxExtent - 1, 2);
             shift(kMaxExtent - 1, 2);
         }},
        {"a new default forgets every data row's own height",
         [&] {
             // A new default drops the own heights of data rows only; the header row keeps its
             // own.
             s.setRowHeight(kAll, 20);
             std::erase_if(expected, [](const auto& e) { return e.first >= 1; });
             // Row 7 set to the default value still counts as an own height and is listed.
             s.setRowHeight(7, 20);
             expected[7] = 20;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // Checks the three header rows from kHeaderRow1 and data rows 1 to 130; rows between the
        // two are skipped.
        for (int r = kHeaderRow1; r <= 130; ++r)
            if (r < kHeaderRow1 + 3 || r >= 1) ASSERT_EQ(s.RowHeight(r), heightOf(r)) << r;
        // The last row is checked apart, for the step that pushes rows past it.
        ASSERT_EQ(s.RowHeight(kMaxExtent), heightOf(kMaxExtent));
        std::map<int, double> listed;
        s.forEachRowHeight([&](int row, double h) { listed[row] = h; });
        EXPECT_EQ(listed, expected);
        // Starts two below the first header row so the first run cannot seem to touch an earlier
        // one.
        int lastEnd = kHeaderRow1 - 2;
        double lastHeight = -1;
        s.forEachRowHeightRun([&](int first, int last, double h) {
            EXPECT_LE(first, last);
            // A run starting right after the previous one with the same height is a pair left
            // unjoined.
            EXPECT_FALSE(first == lastEnd + 1 && h == lastHeight) << "runs not joined at " << first;
            lastEnd = last;
            lastHeight = h;
        });
    }
}

// A million rows of one height are one run, and a million columns of one width too.
TEST(RowsAndColumns, AMillionEqualSizesAreOneRun) {
    // Each call extends the run by one row or column, so a million calls must leave one run each.
    Sheet s;
    for (int i = 1; i <= 1'000'000; ++i) {
        s.setRowHeight(i, 15);
        s.setColWidth(i, 12);
    }
    int rowRuns = 0, colRuns = 0;
    s.forEachRowHeightRun([&](int first, int last, double) {
        ++rowRuns;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 1'000'000);
    });
    // Only column runs from column 1 on are counted; row runs get no such filter, so every row
    // run, header rows included, must start at 1.
    s.forEachColWidthRun([&](int first, int last, double) {
        if (first >= 1) {
            ++colRuns;
            EXPECT_EQ(last, 1'000'000);
        }
    });
    EXPECT_EQ(rowRuns, 1);
    EXPECT_EQ(colRuns, 1);
}

TEST(RowsAndColumns, InsertionGrowsTheExtentAndRefusesToPushDataOffTheGrid) {
    Sheet s;
    s.setText(1, 500, "last");
    // Inserting three rows at 1 moves "last" from row 500 to 503 and grows MaxRows to match.
    ASSERT_TRUE(s.InsertRows(1, 3));
    EXPECT_EQ(s.text(1, 503), "last");
    EXPECT_EQ(s.MaxRows(), 503);
    s.setText(4, kMaxExtent, "bottom");
    // With "bottom" on the last row, a row insertion above it would push it off the grid and is
    // refused.
    EXPECT_FALSE(s.InsertRows(10, 1));
    EXPECT_TRUE(s.InsertCols(2, 1));  // moves the bottom cell sideways only
    EXPECT_EQ(s.text(5, kMaxExtent), "bottom");
    s.setText(kMaxExtent, 7, "right");
    // Likewise "right" in the last column refuses a column insertion and stays where it is.
    EXPECT_FALSE(s.InsertCols(2, 1));
    EXPECT_EQ(s.text(kMaxExtent, 7), "right");
    EXPECT_FALSE(s.InsertRows(0, 1));
    // Counts beyond the grid: everything below row 1 goes, and an insertion
    // with nothing at or below its row moves nothing.
    EXPECT_TRUE(s.DeleteRows(2, 2'000'000'000));
    // Row 1 held no data, so nothing is left.
    EXPECT_EQ(s.DataRowCnt(), 0);
    s.setText(1, 1, "top");
    EXPECT_TRUE(s.InsertRows(2, 2'000'000'000));
    EXPECT_TRUE(s.InsertCols(2, 2'000'000'000));
    EXPECT_EQ(s.text(1, 1), "top");
    EXPECT_EQ(s.cellCount(), 1u);
    EXPECT_FALSE(s.DeleteCols(-1, 1));
}

TEST(Sort, NumbersByValueThenTextsEmptyCellsLastAndRowsMoveWhole) {
    Sheet s;
    write(s, 1, 1,
          {{"10", "ten"},
           {"b", "bee"},
           {"", "blank"},
           {"-2", "minus"},
           {"9.5", "nine"},
           {"a", "ay"},
           {"10", "ten again"}});
    s.setText(0, 1, "row header");
    // Rows are ordered by column 1: numbers by value, then texts, with the empty cell last; the
    // two "10" rows keep their first order.
    s.SortRows(1, true);
    EXPECT_EQ(read(s, 1, 1, 2, 7), (Table{{"-2", "minus"},
                                          {"9.5", "nine"},
                                          {"10", "ten"},
                                          {"10", "ten again"},
                                          {"a", "ay"},
                                          {"b", "bee"},
                                          {"", "blank"}}));
    // Descending puts texts before numbers and reverses each group, yet the empty cell stays last
    // and equal keys keep their first order.
    s.SortRows(1, false);
    EXPECT_EQ(read(s, 1, 1, 2, 7), (Table{{"b", "bee"},
                                          {"a", "ay"},
                                          {"10", "ten"},
                                          {"10", "ten again"},
                                          {"9.5", "nine"},
                                          {"-2", "minus"},
                                          {"", "blank"}}));
    // Row titles in column 0 stay by row position instead of moving with the sorted data.
    EXPECT_EQ(s.text(0, 1), "row header");
    // Thirteen data cells, fourteen less the empty one, plus the row title.
    EXPECT_EQ(s.cellCount(), 14u);
}

TEST(BlockFormats, OneRecordCoversABlockDraggedAnyWay) {
    struct Case {
        int c1, r1, c2, r2;
    };
    // All four drag orders name columns 2 to 4 and rows 3 to 6.
    for (const Case k : {Case{2, 3, 4, 6}, Case{4, 6, 2, 3}, Case{4, 3, 2, 6}, Case{2, 6, 4, 3}}) {
        SCOPED_TRACE(std::to_string(k.c1) + "," + std::to_string(k.r1));
        Sheet s;
        s.setFormatRange(k.c1, k.r1, k.c2, k.r2, FormatMember::ForeColor,
                         CellFormat{.ForeColor = rgbColor(128, 0, 0)});
        EXPECT_EQ(s.format(2, 3).ForeColor, rgbColor(128, 0, 0));
        EXPECT_EQ(s.format(4, 6).ForeColor, rgbColor(128, 0, 0));
        // Cells just right of and just below the block keep the default kBlack.
        EXPECT_EQ(s.format(5, 6).ForeColor, kBlack);
        EXPECT_EQ(s.format(2, 7).ForeColor, kBlack);
    }
    Sheet s;
    s.setMaxRows(1'000'000);
    // One record covers whole rows 2 to 999,999 across every column.
    s.setFormatRange(kAll, 2, kAll, 999'999, FormatMember::FontBold, CellFormat{.FontBold = true});
    EXPECT_TRUE(s.format(77, 999'999).FontBold);
    EXPECT_FALSE(s.format(77, 1).FontBold);
    EXPECT_FALSE(s.format(77, kHeaderRow2).FontBold);  // headers are not data
    // A later cell format wins over the block, and the block over an earlier one.
    s.setFontBold(5, 5, false);
    EXPECT_FALSE(s.format(5, 5).FontBold);
    s.setFontItalic(6, 6, true);
    // CellFormat{} has FontItalic false, and this later block overrides the italic set earlier on
    // cell (6, 6).
    s.setFormatRange(1, 1, 9, 9, FormatMember::FontItalic, CellFormat{});
    EXPECT_FALSE(s.format(6, 6).FontItalic);
}

TEST(BlockFormats, ClearingFormatsCutsAHoleInABlock) {
    Sheet s;
    s.setFormatRange(1, 1, 5, 5, FormatMember::FontBold, CellFormat{.FontBold = true});
    // With false, ClearRange clears the formats of columns and rows 2 to 3, leaving the rest of
    // the bold block.
    s.ClearRange(2, 2, 3, 3, false);
    for (int c = 1; c <= 5; ++c)
        for (int r = 1; r <= 5; ++r) {
            const bool hole = c >= 2 && c <= 3 && r >= 2 && r <= 3;
            EXPECT_EQ(s.format(c, r).FontBold, !hole) << c << "," << r;
        }
}

TEST(CellTypes, NumberAndCurrencyCellsShowTheirFormAndTakeOnlyNumbers) {
    Sheet s;
    write(s, 1, 1, {{"1234.5", "-1234567.125", "abc", "0.004"}});
    const CellTypeSettings number{.CellType = kCellTypeNumber, .DecPlaces = 2, .ShowSep = true};
    ASSERT_TRUE(s.setCellType(1, 1, 1, 1, number));
    // Two decimals and a thousands separator turn 1234.5 into 1,234.50.
    EXPECT_EQ(s.displayText(1, 1), "1,234.50");
    EXPECT_EQ(s.text(1, 1), "1234.5");  // the stored value is untouched
    CellTypeSettings currency{.CellType = kCellTypeCurrency,
                              .DecPlaces = 0,
                              .ShowSep = true,
                              .Symbol = "$",
                              .ShowSymbol = true};
    ASSERT_TRUE(s.setCellType(2, 1, 4, 1, currency));
    // With no decimals the sign goes before the symbol: -1234567.125 shows as -$1,234,567.
    EXPECT_EQ(s.displayText(2, 1), "-$1,234,567");
    EXPECT_EQ(s.displayText(3, 1), "abc");  // not a number: as stored
    // 0.004 rounds to 0 with no decimals.
    EXPECT_EQ(s.displayText(4, 1), "$0");   // no "-0"
    currency.ShowSymbol = false;
    currency.ShowSep = false;
    currency.DecPlaces = 99;  // clamped to 10
    s.setCellType(2, 1, 2, 1, currency);
    // With ten decimal places, .125 is padded out to .1250000000.
    EXPECT_EQ(s.displayText(2, 1), "-1234567.1250000000");
    // A number cell takes exponent form and empty text, and refuses a trailing unit.
    EXPECT_TRUE(s.acceptsText(1, 1, "-3.5e2"));
    EXPECT_FALSE(s.acceptsText(1, 1, "12kg"));
    EXPECT_TRUE(s.acceptsText(1, 1, ""));

    // The typed blocks as they were set, for storing the sheet.
    std::vector<std::string> blocks;
    s.forEachCellTypeRange([&](int c1, int r1, int c2, int r2, const CellTypeSettings& t) {
        blocks.push_back(std::to_string(c1) + "," + std::to_string(r1) + "-" + std::to_string(c2) +
                         "," + std::to_string(r2) + ":" + std::to_string(t.CellType));
    });
    // Each setCellType call is kept as its own record in call order, so the later one-cell record
    // sits beside the three-cell block it overlaps.
    EXPECT_EQ(blocks, (std::vector<std::string>{"1,1-1,1:13", "2,1-4,1:12", "2,1-2,1:12"}));
}

// An integer typed beyond a double's precision shows the digits the value holds, then zeros,
// never the binary value's own digits.
TEST(CellTypes, ANumberCellShowsOnlyTheDigitsItsValueHolds) {
    Sheet s;
    s.setText(1, 1, "-52195569796833052129188");
    ASSERT_TRUE(s.setCellType(
        1, 1, 1, 1,
        CellTypeSettings{.CellType = kCellTypeNumber, .DecPlaces = 2, .ShowSep = true}));
    // The 23-digit value keeps its first 16 significant digits, 5219556979683305, the rest become
    // zeros, and two decimals follow.
    EXPECT_EQ(s.displayText(1, 1), "-52,195,569,796,833,050,000,000.00");
}

TEST(CellTypes, TextCellsTakeTheirCharacterSetAndUnknownSetsAreRefused) {
    const struct {
        int charSet;
        const char* text;
        bool accepted;
    } cases[] = {
        {kCharSetAscii, "A-1 x", true},      {kCharSetAscii, "무게", false},
        {kCharSetAlpha, "Abc", true},        {kCharSetAlpha, "Ab1", false},
        {kCharSetAlphanumeric, "Ab1", true}, {kCharSetAlphanumeric, "Ab 1", false},
        {kCharSetNumeric, "0123", true},     {kCharSetNumeric, "-1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in set " + std::to_string(c.charSet));
        Sheet s;
        ASSERT_TRUE(
            s.setCellType(1, kAll, 1, kAll, {.CellType = kCellTypeEdit, .EditCharSet = c.charSet}));
        EXPECT_EQ(s.acceptsText(1, 7, c.text), c.accepted);
        EXPECT_TRUE(s.acceptsText(2, 7, c.text));
    }
    Sheet s;
    // An unknown character set or cell type makes setCellType return false and leaves the cell's
    // settings at their defaults.
    EXPECT_FALSE(s.setCellType(1, 1, 1, 1, {.CellType = kCellTypeEdit, .EditCharSet = -1}));
    EXPECT_FALSE(s.setCellType(1, 1, 1, 1, {.CellType = 5}));
    EXPECT_EQ(s.cellType(1, 1), CellTypeSettings{});
}

}  // namespace
}  // namespace tarvo::grid
