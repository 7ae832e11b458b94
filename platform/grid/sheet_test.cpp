#include "platform/grid/sheet.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo::grid {
namespace {

TEST(Sheet, DataCountsFollowSetAndClear) {
    struct Step {
        int col, row;
        const char* text;
        int rowCnt, colCnt;
    };
    const Step steps[] = {
        {3, 10, "1.5", 10, 3},
        {1, 2, "x", 10, 3},
        {5, 1, "7", 10, 5},
        {1, 1'000'000, "9", 1'000'000, 5},  // beyond MaxRows: the extent grows
        {1, 1'000'000, "", 10, 5},          // clearing the last row
        {5, 1, "", 10, 3},                  // clearing the last column
        {3, 10, "", 2, 1},
        {1, 2, "", 0, 0},
        {1, 2, "", 0, 0},  // clearing an empty cell
    };
    Sheet s;
    EXPECT_EQ(s.DataRowCnt(), 0);
    EXPECT_EQ(s.DataColCnt(), 0);
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.col) + "," + std::to_string(st.row) + " = \"" + st.text +
                     "\"");
        EXPECT_TRUE(s.setText(st.col, st.row, st.text));
        EXPECT_EQ(s.DataRowCnt(), st.rowCnt);
        EXPECT_EQ(s.DataColCnt(), st.colCnt);
    }
    EXPECT_EQ(s.cellCount(), 0u);
    EXPECT_EQ(s.MaxRows(), 1'000'000);
}

TEST(Sheet, ExtentCostsNothingUntilCellsAreUsed) {
    Sheet s;
    s.setMaxCols(1'000'000);
    s.setMaxRows(1'000'000);
    EXPECT_EQ(s.cellCount(), 0u);
    EXPECT_EQ(s.DataRowCnt(), 0);
    // Formats over the whole extent are one record each, not one per cell.
    s.setFontBold(-1, -1, true);
    s.setForeColor(7, -1, rgbColor(255, 0, 0));
    EXPECT_TRUE(s.format(999'999, 999'999).FontBold);
    EXPECT_EQ(s.format(7, 999'999).ForeColor, rgbColor(255, 0, 0));
    EXPECT_EQ(s.cellCount(), 0u);
    s.ClearRange(-1, -1, -1, -1);
    EXPECT_EQ(s.cellCount(), 0u);
}

TEST(Sheet, HeaderRowsAndRowHeaderColumnAreNotData) {
    Sheet s;
    EXPECT_TRUE(s.setText(2, kHeaderRow2, "무게"));
    EXPECT_TRUE(s.setText(0, 4, "r4"));
    EXPECT_EQ(s.DataRowCnt(), 0);
    EXPECT_EQ(s.DataColCnt(), 0);
    EXPECT_EQ(s.text(2, -999), "무게");
    // Aliases: row 0 is the first header row, column -1000 the row-header column.
    s.setText(3, 0, "caption");
    EXPECT_EQ(s.text(3, kHeaderRow1), "caption");
    EXPECT_EQ(s.text(kHeaderCol, 4), "r4");
    // The automatic column number shows in the first header row unless text is stored there.
    EXPECT_EQ(s.headerDisplayText(2, kHeaderRow1), "2");
    EXPECT_EQ(s.headerDisplayText(3, kHeaderRow1), "caption");
    EXPECT_EQ(s.headerDisplayText(2, kHeaderRow2), "무게");
    EXPECT_EQ(s.text(2, kHeaderRow1), "");  // the automatic text is not stored
    s.setColHeadersAutoText(0);
    EXPECT_EQ(s.headerDisplayText(2, kHeaderRow1), "");
}

// A form with several row-header columns: their texts and formats sit beside
// the data, move with their rows, and neither count as data nor go when the
// data are cleared.
TEST(Sheet, FurtherRowHeaderColumnsHoldTextsBesideTheData) {
    Sheet s;
    s.setHeaderColumnCount(3);
    EXPECT_EQ(s.HeaderColumnCount(), 3);
    const int second = headerColumn(2);  // -999
    const int third = headerColumn(3);
    EXPECT_TRUE(s.setText(second, 2, "실험  1"));
    EXPECT_TRUE(s.setText(third, kHeaderRow1, "처리 조합"));  // a corner cell
    s.setForeColor(second, 2, rgbColor(0, 0, 255));
    s.setColWidth(third, 5);
    EXPECT_EQ(s.DataColCnt(), 0);
    EXPECT_EQ(s.DataRowCnt(), 0);
    EXPECT_EQ(s.text(second, 2), "실험  1");
    EXPECT_EQ(s.format(second, 2).ForeColor, rgbColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(s.ColWidth(third), 5.0);
    s.setText(1, 2, "7");
    s.ClearRange(kAll, kAll, kAll, kAll, false);
    EXPECT_EQ(s.text(second, 2), "실험  1");
    s.InsertRows(1, 2);
    EXPECT_EQ(s.text(second, 4), "실험  1");
    EXPECT_EQ(s.text(third, kHeaderRow1), "처리 조합");
    s.setMaxRows(3);
    EXPECT_EQ(s.text(second, 4), "");
    // Counts outside 1 .. kMaxHeaderCols are held at the ends.
    s.setHeaderColumnCount(0);
    EXPECT_EQ(s.HeaderColumnCount(), 1);
    s.setHeaderColumnCount(99);
    EXPECT_EQ(s.HeaderColumnCount(), kMaxHeaderCols);
}

TEST(Sheet, MergesHiddenRowsButtonsAndTheTag) {
    Sheet s;
    s.setMergeDown(kHeaderCol, true);
    s.setMergeDown(headerColumn(2), true);
    s.setMergeDown(3, true);  // a data column merges nothing
    s.setMergeAcross(0, true);
    EXPECT_TRUE(s.MergeDown(0));
    EXPECT_TRUE(s.MergeDown(headerColumn(2)));
    EXPECT_FALSE(s.MergeDown(3));
    EXPECT_TRUE(s.MergeAcross(kHeaderRow1));
    EXPECT_FALSE(s.MergeAcross(kHeaderRow2));

    s.setRowHidden(5, true);
    s.setRowHidden(0, true);  // the first header row
    EXPECT_TRUE(s.RowHidden(5));
    EXPECT_TRUE(s.RowHidden(kHeaderRow1));
    s.InsertRows(2, 3);
    EXPECT_FALSE(s.RowHidden(5));
    EXPECT_TRUE(s.RowHidden(8));
    s.DeleteRows(8, 1);
    EXPECT_FALSE(s.RowHidden(8));

    CellTypeSettings button;
    button.CellType = kCellTypeButton;
    button.ButtonText = "실행";
    EXPECT_TRUE(s.setCellType(4, 9, 4, 9, button));
    CellTypeSettings filler;
    filler.CellType = kCellTypeStaticText;
    EXPECT_TRUE(s.setCellType(1, 9, 3, 9, filler));
    EXPECT_EQ(s.cellType(4, 9).ButtonText, "실행");
    EXPECT_FALSE(s.acceptsText(4, 9, "5"));
    EXPECT_FALSE(s.acceptsText(2, 9, "5"));
    EXPECT_TRUE(s.acceptsText(2, 8, "5"));

    s.setTag(" 3; 4");
    EXPECT_EQ(s.Tag(), " 3; 4");
    EXPECT_EQ(s.RowHeadersAutoText(), kAutoTextNumbers);
}

TEST(Sheet, InvalidAddressesAreRefusedWithoutHarm) {
    Sheet s;
    const int bad[][2] = {{-1, 1},
                          {1, -1},
                          {-5, 1},
                          {1, -998 + kMaxHeaderRows},
                          {kMaxExtent + 1, 1},
                          {1, kMaxExtent + 1},
                          {-1001, 1}};
    for (const auto& a : bad) {
        SCOPED_TRACE(std::to_string(a[0]) + "," + std::to_string(a[1]));
        EXPECT_FALSE(s.setText(a[0], a[1], "x"));
        EXPECT_EQ(s.text(a[0], a[1]), "");
        s.setFontBold(a[0], a[1], true);  // ignored or a whole-range layer; never a crash
    }
    EXPECT_EQ(s.cellCount(), 0u);
    EXPECT_EQ(s.MaxRows(), 500);
}

// A 5 x 5 block of data in columns and rows 1-5, titles in row -999 and
// automatic-row texts in row -1000.
class FilledSheet : public ::testing::Test {
protected:
    void SetUp() override {
        for (int c = 1; c <= 5; ++c) {
            for (int r = 1; r <= 5; ++r) s.setText(c, r, std::to_string(c * 10 + r));
            s.setText(c, kHeaderRow2, "t" + std::to_string(c));
            s.setText(c, kHeaderRow1, "h" + std::to_string(c));
        }
    }
    std::vector<std::string> remainingData() const {
        std::vector<std::string> out;
        for (int c = 1; c <= 5; ++c)
            for (int r = 1; r <= 5; ++r)
                if (!s.text(c, r).empty()) out.push_back(s.text(c, r));
        return out;
    }
    Sheet s;
};

TEST_F(FilledSheet, ClearRangeTakesCornersInAnyOrderAndMinusOne) {
    struct Case {
        const char* name;
        int c1, r1, c2, r2;
        int remaining;  // data cells left of 25
        int rowCnt, colCnt;
    };
    const Case cases[] = {
        {"block", 2, 2, 3, 3, 21, 5, 5},
        {"block reversed", 3, 3, 2, 2, 21, 5, 5},
        {"block right to left", 3, 2, 2, 3, 21, 5, 5},
        {"whole columns", 4, -1, 5, -1, 15, 5, 3},
        {"whole columns reversed", 5, -1, 4, -1, 15, 5, 3},
        {"whole rows", -1, 5, -1, 4, 15, 3, 5},
        {"whole sheet", -1, -1, -1, -1, 0, 0, 0},
        {"single cell", 5, 5, 5, 5, 24, 5, 5},
        {"the last row", 1, 5, 5, 5, 20, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s.ClearRange(c.c1, c.r1, c.c2, c.r2);
        EXPECT_EQ(remainingData().size(), static_cast<std::size_t>(c.remaining));
        EXPECT_EQ(s.DataRowCnt(), c.rowCnt);
        EXPECT_EQ(s.DataColCnt(), c.colCnt);
        // Data clears never touch the header rows.
        EXPECT_EQ(s.text(4, kHeaderRow2), "t4");
    }
}

TEST_F(FilledSheet, ClearRangeOfAHeaderRowLeavesTheOtherRowsAlone) {
    s.ClearRange(0, kHeaderRow1, s.MaxCols(), kHeaderRow1, true);
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(s.text(c, kHeaderRow1), "");
        EXPECT_EQ(s.text(c, kHeaderRow2), "t" + std::to_string(c));
    }
    EXPECT_EQ(remainingData().size(), 25u);
}

TEST_F(FilledSheet, ShrinkingTheExtentDropsCellsBeyondIt) {
    s.SetSelection(2, 2, 5, 5);
    s.setMaxRows(3);
    s.setMaxCols(4);
    EXPECT_EQ(s.DataRowCnt(), 3);
    EXPECT_EQ(s.DataColCnt(), 4);
    EXPECT_EQ(s.text(5, 1), "");
    EXPECT_EQ(s.text(5, kHeaderRow2), "");
    EXPECT_EQ(s.text(1, 4), "");
    EXPECT_EQ(remainingData().size(), 12u);
    // The block is kept inside the grid.
    EXPECT_EQ(s.SelBlockCol2(), 4);
    EXPECT_EQ(s.SelBlockRow2(), 3);
    EXPECT_EQ(s.ActiveRow(), 2);
}

TEST(Sheet, LaterFormatWinsAcrossLayers) {
    Sheet s;
    s.setFontBold(2, 3, true);  // one cell
    EXPECT_TRUE(s.format(2, 3).FontBold);
    EXPECT_FALSE(s.format(2, 4).FontBold);
    s.setFontBold(-1, -1, false);  // the whole sheet after it
    EXPECT_FALSE(s.format(2, 3).FontBold);
    s.setFontBold(2, -1, true);  // column 2
    EXPECT_TRUE(s.format(2, 3).FontBold);
    EXPECT_TRUE(s.format(2, 900).FontBold);
    EXPECT_FALSE(s.format(3, 3).FontBold);
    EXPECT_FALSE(s.format(2, kHeaderRow2).FontBold);  // a column layer leaves its header alone
    s.setFontBold(-1, 3, false);                      // row 3
    EXPECT_FALSE(s.format(2, 3).FontBold);
    EXPECT_TRUE(s.format(2, 4).FontBold);

    s.setFont(-1, kHeaderRow2, "굴림");
    s.setFontSize(-1, kHeaderRow2, 10);
    EXPECT_EQ(s.format(5, kHeaderRow2).Font, "굴림");
    EXPECT_EQ(s.format(5, kHeaderRow2).FontSize, 10.0f);
    EXPECT_EQ(s.format(5, 1).Font, "MS Sans Serif");  // headers and data apart

    s.setTypeHAlign(-1, -1, kAlignCenter);
    s.setForeColor(4, 4, rgbColor(0, 0, 128));
    const CellFormat f = s.format(4, 4);
    EXPECT_EQ(f.TypeHAlign, kAlignCenter);
    EXPECT_EQ(f.ForeColor, 128u * 65536u);
    EXPECT_EQ(s.format(-1, -1).TypeHAlign, kAlignCenter);
    EXPECT_TRUE(s.format(2, -1).FontBold);
}

TEST(Sheet, ClearRangeWithFormatsResetsTheRange) {
    Sheet s;
    s.setFontItalic(2, 2, true);
    s.setFontItalic(3, 3, true);
    s.setFontUnderline(4, -1, true);
    s.ClearRange(2, 2, 2, 2, false);
    EXPECT_FALSE(s.format(2, 2).FontItalic);
    EXPECT_TRUE(s.format(3, 3).FontItalic);
    s.ClearRange(4, -1, 4, -1, false);
    EXPECT_FALSE(s.format(4, 9).FontUnderline);
    s.setFontSize(-1, -1, 20);
    s.setFont(-1, kHeaderRow2, "굴림");
    s.ClearRange(-1, -1, -1, -1, false);
    EXPECT_EQ(s.format(3, 3), CellFormat{});
    EXPECT_EQ(s.format(3, kHeaderRow2).Font, "굴림");  // the titles keep their font
}

TEST(Sheet, SelectionCornersKeepDragOrder) {
    struct Case {
        const char* name;
        int c1, r1, c2, r2;  // as given
        int e1, f1, e2, f2;  // corners read back
        int activeCol, activeRow;
    };
    const Case cases[] = {
        {"down right", 2, 3, 4, 6, 2, 3, 4, 6, 2, 3},
        {"up left", 4, 6, 2, 3, 4, 6, 2, 3, 4, 6},
        {"down left", 4, 3, 2, 6, 4, 3, 2, 6, 4, 3},
        {"up right", 2, 6, 4, 3, 2, 6, 4, 3, 2, 6},
        {"whole columns", 5, -1, 2, -1, 5, -1, 2, -1, 5, 1},
        {"whole rows", -1, 7, -1, 3, -1, 7, -1, 3, 1, 7},
        {"whole sheet", -1, -1, -1, -1, -1, -1, -1, -1, 1, 1},
        {"select all with headers", 0, 0, 500, 500, -1, -1, -1, -1, 1, 1},
        {"columns through the header row", 2, 0, 3, 500, 2, -1, 3, -1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.SetSelection(c.c1, c.r1, c.c2, c.r2);
        EXPECT_TRUE(s.IsBlockSelected());
        EXPECT_EQ(s.SelectionCount(), 1);
        EXPECT_EQ(s.SelBlockCol(), c.e1);
        EXPECT_EQ(s.SelBlockRow(), c.f1);
        EXPECT_EQ(s.SelBlockCol2(), c.e2);
        EXPECT_EQ(s.SelBlockRow2(), c.f2);
        EXPECT_EQ(s.ActiveCol(), c.activeCol);
        EXPECT_EQ(s.ActiveRow(), c.activeRow);
    }
}

TEST_F(FilledSheet, WithoutABlockTheCornersAreTheActiveCellSoClearingTouchesOneCell) {
    s.SetSelection(-1, -1, -1, -1);
    s.ClearSelection();
    s.SetActiveCell(3, 4);
    EXPECT_FALSE(s.IsBlockSelected());
    EXPECT_EQ(s.SelectionCount(), 0);
    EXPECT_EQ(s.SelBlockCol(), 3);
    EXPECT_EQ(s.SelBlockRow(), 4);
    EXPECT_EQ(s.SelBlockCol2(), 3);
    EXPECT_EQ(s.SelBlockRow2(), 4);
    // What the Delete key does with the corners it reads.
    s.ClearRange(s.SelBlockCol(), s.SelBlockRow(), s.SelBlockCol2(), s.SelBlockRow2(), false);
    EXPECT_EQ(remainingData().size(), 24u);
    EXPECT_EQ(s.text(3, 4), "");
}

TEST(Sheet, ListenersHearChangesUntilUnsubscribed) {
    Sheet s;
    std::vector<SheetChange::Kind> heard;
    const int h = s.subscribe([&](const SheetChange& c) { heard.push_back(c.kind); });
    s.setText(1, 1, "a");
    s.setText(1, 1, "a");  // no change, no news
    s.setFontBold(1, 1, true);
    s.SetSelection(1, 1, 2, 2);
    s.setMaxRows(10);
    s.unsubscribe(h);
    s.setText(1, 2, "b");
    const std::vector<SheetChange::Kind> expected{SheetChange::Cells, SheetChange::Formats,
                                                  SheetChange::Selection, SheetChange::Extent};
    EXPECT_EQ(heard, expected);
}

TEST(Sheet, ColumnReadVisitsOnlyStoredCells) {
    Sheet s;
    s.setText(2, 1, "1");
    s.setText(2, 300, "2");
    s.setText(2, 999'999, "3");
    s.setText(3, 5, "other");
    std::vector<int> rows;
    s.forEachInColumn(2, 999'999, 2, [&](int r, const std::string&) { rows.push_back(r); });
    EXPECT_EQ(rows, (std::vector<int>{300, 999'999}));
}

// Bytes the heap hands out at the moment (0 under a checker that replaces
// the allocator, which makes the test below pass without saying anything).
std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST(Sheet, MemoryGrowsWithTheCellsWhateverTheirShape) {
    constexpr int kCells = 20'000;
    // A few hundred bytes a cell at most, even for a cell alone in its
    // column or far from its neighbours.
    constexpr std::size_t kMostBytesPerCell = 400;
    const struct {
        const char* shape;
        int (*col)(int);
        int (*row)(int);
    } shapes[] = {
        {"one column", [](int) { return 1; }, [](int i) { return i + 1; }},
        {"one row", [](int i) { return i + 1; }, [](int) { return 1; }},
        {"a sparse diagonal", [](int i) { return i + 1; }, [](int i) { return 200 * i + 127; }},
        {"every 128th row", [](int) { return 3; }, [](int i) { return 128 * i + 1; }},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        const std::size_t before = heapInUse();
        Sheet s;
        for (int i = 0; i < kCells; ++i) s.setText(shape.col(i), shape.row(i), "1.5");
        const std::size_t used = heapInUse() - std::min(before, heapInUse());
        EXPECT_LT(used / kCells, kMostBytesPerCell);
        EXPECT_EQ(s.cellCount(), static_cast<std::size_t>(kCells));
    }
}

TEST(Sheet, SortingCanLeaveTheLastRowsEmpty) {
    Sheet s;
    s.setText(1, 3, "1");  // rows 1 and 2 are empty and sort behind it
    s.SortRows(1, true);
    EXPECT_EQ(s.text(1, 1), "1");
    EXPECT_EQ(s.DataRowCnt(), 1);
}

// The sheet against a plain map of cells, through a long run of writes,
// clears, insertions, deletions and sorts that hit the same storage pages
// from every side.
// The shapes of a column's texts as its cells show them.
std::map<std::string, std::size_t> shapesOfCells(const Sheet& s, int col) {
    std::map<std::string, std::size_t> shapes;
    s.forEachInColumn(col, 1, kMaxExtent,
                      [&](int, const std::string& t) { ++shapes[numtext::textShape(t)]; });
    return shapes;
}

// The shapes the sheet keeps for a column; none when it keeps none.
std::optional<std::map<std::string, std::size_t>> keptShapes(const Sheet& s, int col) {
    std::map<std::string, std::size_t> shapes;
    if (!s.forEachTextShape(col, [&](const std::string& shape, std::size_t cells) {
            EXPECT_TRUE(shapes.emplace(shape, cells).second);
        }))
        return std::nullopt;
    return shapes;
}

// Random writes, erasures, runs of numbers, clears, row moves and sorts, against a plain map;
// the shapes each column keeps are those of its cells all along.
TEST(Sheet, CellsMatchAPlainMapThroughEveryChange) {
    std::mt19937 random(20240611);
    const auto pick = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Sheet s;
    s.setKeepsTextShapes(true);
    std::map<std::pair<int, int>, std::string> model;  // (col, row) -> text
    // A walk sees number cells as their texts and leaves them numbers; a read writes the text
    // out: the walk comes first, so that later steps meet cells of both kinds.
    const auto check = [&] {
        ASSERT_EQ(s.cellCount(), model.size());
        std::vector<std::pair<std::pair<int, int>, std::string>> seen;
        s.forEachDataCell([&](int c, int r, const std::string& t) { seen.push_back({{c, r}, t}); });
        EXPECT_EQ(seen, (std::vector<std::pair<std::pair<int, int>, std::string>>(model.begin(),
                                                                                  model.end())));
        int lastRow = 0, lastCol = 0;
        for (const auto& [at, text] : model) {
            ASSERT_EQ(s.text(at.first, at.second), text);
            lastRow = std::max(lastRow, at.second);
            lastCol = std::max(lastCol, at.first);
        }
        EXPECT_EQ(s.DataRowCnt(), lastRow);
        EXPECT_EQ(s.DataColCnt(), lastCol);
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(keptShapes(s, c), shapesOfCells(s, c)) << c;
    };
    for (int step = 0; step < 3000; ++step) {
        const int col = pick(1, 3);
        const int what = pick(0, 99);
        if (what < 12) {  // a run of numbers, holes among them, across a page boundary
            const int row = pick(0, 3) * 128 + pick(1, 130);
            std::vector<double> values(static_cast<std::size_t>(pick(1, 150)));
            for (double& v : values) v = pick(0, 5) == 0 ? std::nan("") : pick(-5000, 5000) / 64.0;
            s.setNumbers(col, row, values);
            for (std::size_t i = 0; i < values.size(); ++i)
                if (!std::isnan(values[i]))
                    model[{col, row + static_cast<int>(i)}] = numtext::formatGeneral(values[i]);
        } else if (what < 70) {  // a write or an erase near a page boundary
            const int row = pick(0, 3) * 128 + pick(-3, 130);
            if (row < 1) continue;
            const std::string text = pick(0, 4) == 0 ? "" : std::to_string(step * (step % 3 - 1));
            s.setText(col, row, text);
            if (text.empty())
                model.erase({col, row});
            else
                model[{col, row}] = text;
        } else if (what < 80) {  // clear a stretch of rows in one column
            const int r1 = pick(1, 520), r2 = r1 + pick(0, 200);
            s.ClearRange(col, r1, col, r2);
            std::erase_if(model, [&](const auto& e) {
                return e.first.first == col && e.first.second >= r1 && e.first.second <= r2;
            });
        } else if (what < 90) {  // insert or delete rows
            const int at = pick(1, 520), count = pick(1, 140);
            const bool insert = pick(0, 1) == 0;
            insert ? s.InsertRows(at, count) : s.DeleteRows(at, count);
            std::map<std::pair<int, int>, std::string> moved;
            for (auto& [key, text] : model) {
                int row = key.second;
                if (insert && row >= at) row += count;
                if (!insert && row >= at) {
                    if (row < at + count) continue;
                    row -= count;
                }
                moved[{key.first, row}] = text;
            }
            model = std::move(moved);
        } else if (what < 92) {  // sort by a column
            s.SortRows(col, pick(0, 1) == 0);
            // The order is the sort's business; the texts of each column stay.
            std::map<int, std::multiset<std::string>> before, after;
            for (const auto& [key, text] : model) before[key.first].insert(text);
            model.clear();
            s.forEachDataCell([&](int c, int r, const std::string& t) { model[{c, r}] = t; });
            for (const auto& [key, text] : model) after[key.first].insert(text);
            ASSERT_EQ(before, after);
        }
        if (step % 100 == 0) check();
    }
    check();
}

// What the counts of text shapes must survive beyond writes and moves: a wide text overwritten by
// a narrow one, whole columns moved or emptied, the extent shrunk, block writes, a column of too
// many shapes (counted again once emptied), and shapes switched on over cells already there.
TEST(Sheet, TextShapesFollowTheCellsOfEachColumn) {
    Sheet s;
    EXPECT_FALSE(s.forEachTextShape(1, [](const std::string&, std::size_t) {}));
    s.setText(1, 1, "-123442213.604025");
    const double numbers[] = {1.5, -2.25, 1e20, 7};
    s.setNumbers(2, 3, numbers);
    s.setText(0, 2, "평균");
    s.setKeepsTextShapes(true);
    using Shapes = std::map<std::string, std::size_t>;
    EXPECT_EQ(keptShapes(s, 1), (Shapes{{"-000000000.000000", 1}}));
    EXPECT_EQ(keptShapes(s, 2), (Shapes{{"0.0", 1}, {"-0.00", 1}, {"0E+00", 1}, {"0", 1}}));
    EXPECT_EQ(keptShapes(s, 0), (Shapes{{"평균", 1}}));
    EXPECT_EQ(keptShapes(s, 7), Shapes{});

    s.setText(1, 1, "12.5");  // the wide text is gone
    EXPECT_EQ(keptShapes(s, 1), (Shapes{{"00.0", 1}}));
    s.setText(2, 4, "x");  // a number overwritten by a text, one erased
    s.setText(2, 5, "");
    EXPECT_EQ(keptShapes(s, 2), (Shapes{{"0.0", 1}, {"x", 1}, {"0", 1}}));
    const double over[] = {100, 200};  // numbers over a text and a number
    s.setNumbers(2, 4, over);
    EXPECT_EQ(keptShapes(s, 2), (Shapes{{"0.0", 1}, {"000", 2}, {"0", 1}}));

    const Sheet::CellText block[] = {{3, 1, "a1"}, {3, 2, "b22"}, {3, 3, ""}, {4, 1, "9"}};
    s.setTexts(block);
    s.pasteText(3, 3, "c\t5\r\n");
    EXPECT_EQ(keptShapes(s, 3), (Shapes{{"a0", 1}, {"b00", 1}, {"c", 1}}));
    EXPECT_EQ(keptShapes(s, 4), (Shapes{{"0", 2}}));

    s.DeleteCols(1, 1);  // the columns move with their shapes
    s.InsertCols(2, 2);
    EXPECT_EQ(keptShapes(s, 1), (Shapes{{"0.0", 1}, {"000", 2}, {"0", 1}}));
    EXPECT_EQ(keptShapes(s, 4), (Shapes{{"a0", 1}, {"b00", 1}, {"c", 1}}));
    s.setMaxRows(4);  // the rows beyond go
    EXPECT_EQ(keptShapes(s, 1), (Shapes{{"0.0", 1}, {"000", 1}}));
    s.ClearRange(1, -1, 1, -1);
    EXPECT_EQ(keptShapes(s, 1), Shapes{});

    for (std::size_t k = 0; k <= kMaxTextShapes; ++k)
        s.setText(6, static_cast<int>(k) + 1, std::string(k + 1, 'w'));
    EXPECT_EQ(keptShapes(s, 6), std::nullopt);
    for (int r = 1; r <= 3; ++r) s.setText(6, r, "");
    EXPECT_EQ(keptShapes(s, 6), std::nullopt);  // still too many to have been counted
    s.ClearRange(6, -1, 6, -1);
    s.setText(6, 2, "1");
    EXPECT_EQ(keptShapes(s, 6), (Shapes{{"0", 1}}));

    s.setKeepsTextShapes(false);
    EXPECT_EQ(keptShapes(s, 4), std::nullopt);
}

TEST(Sheet, OccupiedRowsAreTheRowsHoldingTexts) {
    Sheet s;
    for (int r : {1, 63, 64, 127, 128, 300}) s.setText(2, r, "x");
    const std::vector<std::uint64_t> bits = s.occupiedRows(2, 200);
    ASSERT_EQ(bits.size(), 4u);
    EXPECT_EQ(bits[0], (std::uint64_t{1} << 1) | (std::uint64_t{1} << 63));
    EXPECT_EQ(bits[1], (std::uint64_t{1} << 0) | (std::uint64_t{1} << 63));
    EXPECT_EQ(bits[2], std::uint64_t{1});
    EXPECT_EQ(bits[3], 0u);  // row 300 lies beyond the rows asked for
    EXPECT_EQ(s.occupiedRows(5, 10), std::vector<std::uint64_t>{0});
    // A column without a gap, to beyond the rows asked for.
    for (int r = 60; r <= 300; ++r) s.setText(3, r, "y");
    const std::vector<std::uint64_t> full = s.occupiedRows(3, 130);
    ASSERT_EQ(full.size(), 3u);
    EXPECT_EQ(full[0], ~std::uint64_t{0} << 60);
    EXPECT_EQ(full[1], ~std::uint64_t{0});
    EXPECT_EQ(full[2], std::uint64_t{7});
}

// Numbers written as numbers read as their general form, as if that text had been written;
// references stay good until the sheet changes, and the address checks are those of setText.
TEST(Sheet, NumbersWrittenAsNumbersReadAsTheirText) {
    Sheet s;
    s.setText(2, 4, "kept");
    const double values[] = {1.5, std::nan(""), 1.0 / 3, 1e20, -0.0, -2.25};
    ASSERT_TRUE(s.setNumbers(2, 3, values));
    const std::string& first = s.text(2, 3);
    const std::string& third = s.text(2, 5);
    EXPECT_EQ(first, "1.5");
    EXPECT_EQ(s.text(2, 4), "kept");  // a hole leaves the cell as it is
    EXPECT_EQ(third, "0.333333333333333");
    EXPECT_EQ(s.text(2, 6), "1E+20");
    EXPECT_EQ(s.text(2, 7), "0");
    EXPECT_EQ(first, "1.5");
    EXPECT_EQ(s.cellCount(), 6u);
    EXPECT_EQ(s.DataRowCnt(), 8);
    EXPECT_EQ(s.SearchCol(2, 1, 100, "-2.25"), 8);
    EXPECT_EQ(s.blockText(2, 5, 2, 6),
              std::optional<std::string>("0.333333333333333\r\n1E+20\r\n"));

    // Beyond the extent it grows; nothing is written outside the data cells.
    s.setMaxRows(10);
    const double more[] = {7, 8};
    EXPECT_TRUE(s.setNumbers(600, 20, more));
    EXPECT_EQ(s.MaxRows(), 21);
    EXPECT_EQ(s.MaxCols(), 600);
    EXPECT_EQ(s.text(600, 21), "8");
    for (auto [c, r] : {std::pair{0, 1}, {1, 0}, {-1, 1}, {1, kMaxExtent + 1}})
        EXPECT_FALSE(s.setNumbers(c, r, more)) << c << "," << r;
    const double last[] = {1, 2, 3};
    EXPECT_TRUE(s.setNumbers(1, kMaxExtent - 1, last));
    EXPECT_EQ(s.text(1, kMaxExtent), "2");
    EXPECT_EQ(s.DataRowCnt(), kMaxExtent);
}

// Numbers and texts mixed in the same pages, against a plain map of what each cell should
// read: numbers written, some read (their references held while others are read), others
// overwritten, erased, moved by row insertions and deletions and by sorts; runs of one number
// among them. Walks and block
// text must show the numbers never read as well, and the shapes kept must follow.
TEST(Sheet, NumbersAndTextsMixedInAPageReadAsAPlainMap) {
    enum Op { Numbers, Same, Read, Write, Clear, Insert, Delete, Sort };
    struct Step {
        Op op;
        int col, row, count;
        const char* text = "";
    };
    const Step steps[] = {
        {Numbers, 2, 100, 60},       // across the page boundary at row 128, holes among them
        {Write, 2, 50, 0, "alpha"},  // a text before the numbers in the same page
        {Same, 3, 300, 300},         // one number down whole and part pages (a limit line)
        {Read, 3, 380, 10},
        {Write, 3, 400, 0, "eps"},  // a text into a page of one number
        {Numbers, 3, 450, 3},       // numbers over it
        {Clear, 3, 520, 5},
        {Same, 2, 600, 128},
        {Read, 2, 118, 20},           // some numbers read, around the boundary
        {Write, 2, 125, 0, "beta"},   // a read number overwritten by a text
        {Write, 2, 131, 0, ""},       // a read number erased
        {Write, 2, 140, 0, "gamma"},  // a number never read overwritten by a text
        {Numbers, 2, 124, 4},         // numbers over texts, read numbers and numbers
        {Read, 2, 1, 300},            // everything read once
        {Numbers, 2, 120, 3},         // numbers over numbers already read
        {Clear, 2, 126, 8},           // a stretch erased: texts, numbers, read numbers
        {Numbers, 3, 1, 200},         // a second column, never read before the moves
        {Write, 3, 129, 0, "delta"},
        {Insert, 0, 110, 20},
        {Delete, 0, 5, 3},
        {Read, 3, 60, 10},
        {Sort, 2, 1, 0},  // ascending by the mixed column
        {Numbers, 2, 200, 5},
        {Sort, 3, 0, 0},  // descending
        {Delete, 0, 1, 40},
        {Read, 2, 1, 300},
        {Insert, 0, 1, 130},
        {Clear, 3, 1, 1000},
    };
    Sheet s;
    s.setKeepsTextShapes(true);
    std::map<std::pair<int, int>, std::string> model;  // (col, row) -> text
    auto put = [&](int c, int r, const std::string& t) {
        if (t.empty())
            model.erase({c, r});
        else
            model[{c, r}] = t;
    };
    auto check = [&] {
        std::map<std::pair<int, int>, std::string> walked;
        s.forEachDataCell([&](int c, int r, const std::string& t) { walked[{c, r}] = t; });
        ASSERT_EQ(walked, model);
        int rows = 0;
        for (const auto& e : model) rows = std::max(rows, e.first.second);
        ASSERT_EQ(s.DataRowCnt(), rows);
        ASSERT_EQ(s.cellCount(), model.size());
        std::string block;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= 3; ++c) {
                if (c > 1) block += '\t';
                const auto it = model.find({c, r});
                if (it != model.end()) block += it->second;
            }
            block += "\r\n";
        }
        ASSERT_EQ(s.blockText(1, 1, 3, rows), std::optional<std::string>(block));
        for (int c = 2; c <= 3; ++c) ASSERT_EQ(keptShapes(s, c), shapesOfCells(s, c)) << c;
    };
    for (std::size_t n = 0; n < std::size(steps); ++n) {
        const Step& step = steps[n];
        SCOPED_TRACE(n);
        switch (step.op) {
            case Numbers: {
                std::vector<double> values;
                for (int k = 0; k < step.count; ++k)
                    values.push_back(k % 7 == 3 ? std::nan("") : (step.row + k) * 0.75 - 40 + n);
                ASSERT_TRUE(s.setNumbers(step.col, step.row, values));
                for (int k = 0; k < step.count; ++k)
                    if (!std::isnan(values[static_cast<std::size_t>(k)]))
                        put(step.col, step.row + k,
                            numtext::formatGeneral(values[static_cast<std::size_t>(k)]));
                break;
            }
            case Same: {
                const std::vector<double> values(static_cast<std::size_t>(step.count), 2.5 + n);
                ASSERT_TRUE(s.setNumbers(step.col, step.row, values));
                for (int k = 0; k < step.count; ++k)
                    put(step.col, step.row + k, numtext::formatGeneral(values[0]));
                break;
            }
            case Read: {
                // The references stay good while the other cells are read.
                std::vector<std::pair<int, const std::string*>> held;
                for (int r = step.row; r < step.row + step.count; ++r)
                    held.emplace_back(r, &s.text(step.col, r));
                for (const auto& [r, text] : held) {
                    const auto it = model.find({step.col, r});
                    ASSERT_EQ(*text, it == model.end() ? "" : it->second) << r;
                }
                break;
            }
            case Write:
                s.setText(step.col, step.row, step.text);
                put(step.col, step.row, step.text);
                break;
            case Clear:
                s.ClearRange(step.col, step.row, step.col, step.row + step.count - 1);
                std::erase_if(model, [&](const auto& e) {
                    return e.first.first == step.col && e.first.second >= step.row &&
                           e.first.second < step.row + step.count;
                });
                break;
            case Insert:
            case Delete: {
                const bool insert = step.op == Insert;
                ASSERT_TRUE(insert ? s.InsertRows(step.row, step.count)
                                   : s.DeleteRows(step.row, step.count));
                std::map<std::pair<int, int>, std::string> moved;
                for (const auto& [key, text] : model) {
                    int r = key.second;
                    if (r >= step.row) {
                        if (!insert && r < step.row + step.count) continue;
                        r += insert ? step.count : -step.count;
                    }
                    moved[{key.first, r}] = text;
                }
                model = std::move(moved);
                break;
            }
            case Sort: {
                const bool ascending = step.row == 1;
                s.SortRows(step.col, ascending);
                // Numbers by value, then texts, empty keys last; equal keys keep their order.
                int rows = 0;
                for (const auto& e : model) rows = std::max(rows, e.first.second);
                std::vector<int> order(static_cast<std::size_t>(rows));
                for (int r = 1; r <= rows; ++r) order[static_cast<std::size_t>(r - 1)] = r;
                auto key = [&](int r) {
                    const auto it = model.find({step.col, r});
                    if (it == model.end()) return std::tuple(2, 0.0, std::string());
                    if (const auto v = numtext::parseNumber(it->second))
                        return std::tuple(0, *v, std::string());
                    return std::tuple(1, 0.0, it->second);
                };
                std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                    const auto ka = key(a), kb = key(b);
                    if ((std::get<0>(ka) == 2) != (std::get<0>(kb) == 2))
                        return std::get<0>(kb) == 2;
                    return ascending ? ka < kb : kb < ka;
                });
                std::map<std::pair<int, int>, std::string> sorted;
                for (int to = 1; to <= rows; ++to)
                    for (int c = 1; c <= 3; ++c) {
                        const auto it = model.find({c, order[static_cast<std::size_t>(to - 1)]});
                        if (it != model.end()) sorted[{c, to}] = it->second;
                    }
                model = std::move(sorted);
                break;
            }
        }
        check();
        if (HasFatalFailure()) return;
    }
}

// Cells written together land as they would one by one: across pages and columns, header
// cells, empties that erase, addresses outside the grid left out, the extent grown.
TEST(Sheet, ManyTextsAtOnceAsOneByOne) {
    const std::string longText(40, 'x');
    const std::vector<Sheet::CellText> cells = {
        {2, 127, "a"},   {2, 128, "b"},     {2, 129, longText},
        {2, 128, ""},  // erased again
        {5, 1, "c"},     {2, 300, "d"},     {3, 0, "head"},
        {0, 4, "row"},   {-1, 2, "x"},      {1, kMaxExtent + 1, "y"},
        {700, 9, "far"}, {2, 127, "again"},
    };
    Sheet many;
    Sheet single;
    many.setText(2, 500, "kept");
    single.setText(2, 500, "kept");
    many.setTexts(cells);
    for (const Sheet::CellText& c : cells) single.setText(c.col, c.row, c.text);
    std::vector<std::tuple<int, int, std::string>> a, b;
    many.forEachDataCell([&a](int c, int r, const std::string& t) { a.emplace_back(c, r, t); });
    single.forEachDataCell([&b](int c, int r, const std::string& t) { b.emplace_back(c, r, t); });
    EXPECT_EQ(a, b);
    EXPECT_EQ(many.cellCount(), single.cellCount());
    EXPECT_EQ(many.text(3, 0), "head");
    EXPECT_EQ(many.text(0, 4), "row");
    EXPECT_EQ(many.MaxCols(), 700);
    EXPECT_EQ(many.DataRowCnt(), single.DataRowCnt());
    int notices = 0;
    many.subscribe([&notices](const SheetChange&) { ++notices; });
    many.setTexts(std::vector<Sheet::CellText>{{1, 1, "1"}, {1, 2, "2"}, {1, 3, "3"}});
    EXPECT_EQ(notices, 1);
}

TEST(Sheet, WorksheetDefaults) {
    Sheet s;
    EXPECT_EQ(s.ColWidth(0), 6.0);
    EXPECT_EQ(s.ColHeaderRows(), 2);
    EXPECT_EQ(s.ColHeadersAutoText(), 1);
    EXPECT_EQ(s.ColHeadersAutoTextIndex(), 0);
    EXPECT_EQ(s.UserColAction(), 0);
    EXPECT_EQ(s.format(1, 1), CellFormat{});
    EXPECT_EQ(CellFormat{}.Font, "MS Sans Serif");
    EXPECT_EQ(CellFormat{}.FontSize, 8.25f);
    s.setColWidth(-1, 12);
    EXPECT_EQ(s.ColWidth(9), 12.0);
    EXPECT_EQ(s.ColWidth(0), 6.0);  // the row-header column keeps its own width
}

}  // namespace
}  // namespace tarvo::grid
