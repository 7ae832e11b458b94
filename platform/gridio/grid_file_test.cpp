#include "platform/gridio/grid_file.h"

#include <gtest/gtest.h>

namespace tarvo::gridio {
namespace {

using grid::kAll;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

void fillSample(grid::Sheet& s) {
    s.setMaxCols(40);
    s.setMaxRows(1000);
    s.setText(1, 1, "10.5");
    s.setText(2, 1, "측정값");
    s.setText(3, 700, "far down");
    s.setText(1, kHeaderRow2, "두께");
    s.setText(35, kHeaderRow2, "last title");
    s.setText(2, kHeaderRow1, "custom label");
    s.setText(0, 4, "row head");
    s.setColHeaderRows(3);
    s.setColHeadersAutoText(0);
    s.setUserColAction(1);
    s.setFont(kAll, kAll, "NanumGothic");
    s.setFontSize(kAll, kAll, 9.0f);
    s.setFontBold(2, 1, true);
    s.setForeColor(2, 1, grid::rgbColor(255, 0, 0));
    s.setTypeHAlign(1, 1, grid::kAlignCenter);
    s.setFontItalic(kAll, kHeaderRow2, true);
    s.setColWidth(2, 15.0);
    s.setColWidth(0, 9.0);
    s.setRowHeight(3, 30.0);
    s.setColHidden(4, true);
    // A typed column and a bold stretch, each stored as one run.
    for (int r = 1; r <= 50; ++r) {
        s.setText(5, r, std::to_string(r * 1.5));
        s.setText(6, r, "t");
    }
    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    number.DecPlaces = 2;
    number.ShowSep = true;
    s.setCellType(5, kAll, 5, kAll, number);
    grid::CellTypeSettings text;
    text.CellType = grid::kCellTypeEdit;
    text.EditCharSet = grid::kCharSetNumeric;
    s.setCellType(5, 20, 7, 30, text);  // over the number column, on empty cells too
    grid::CellFormat bold;
    bold.FontBold = true;
    s.setFormatRange(6, 1, 6, 50, grid::FormatMember::FontBold, bold);
}

TEST(GridFile, RoundTripsTextsHeadersFormatsAndSizes) {
    grid::Sheet original;
    fillSample(original);
    const QByteArray bytes = saveSheetToBytes(original);

    grid::Sheet loaded;
    loaded.setText(9, 9, "stale");  // what the sheet held before goes
    QString error;
    ASSERT_TRUE(loadSheetFromBytes(bytes, loaded, &error)) << error.toStdString();

    EXPECT_EQ(loaded.MaxCols(), 40);
    EXPECT_EQ(loaded.MaxRows(), 1000);
    EXPECT_EQ(loaded.text(9, 9), "");
    const struct {
        int col, row;
        const char* text;
    } cells[] = {{1, 1, "10.5"},
                 {2, 1, "측정값"},
                 {3, 700, "far down"},
                 {1, kHeaderRow2, "두께"},
                 {35, kHeaderRow2, "last title"},
                 {2, kHeaderRow1, "custom label"},
                 {0, 4, "row head"}};
    for (const auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(loaded.text(c.col, c.row), c.text);
    }
    EXPECT_EQ(loaded.cellCount(), original.cellCount());
    EXPECT_EQ(loaded.ColHeaderRows(), 3);
    EXPECT_EQ(loaded.ColHeadersAutoText(), 0);
    EXPECT_EQ(loaded.UserColAction(), 1);
    for (const auto& [col, row] : std::vector<std::pair<int, int>>{{1, 1},
                                                                   {2, 1},
                                                                   {3, 700},
                                                                   {5, 5},
                                                                   {1, kHeaderRow2},
                                                                   {7, kHeaderRow2},
                                                                   {0, 4},
                                                                   {0, 9}}) {
        SCOPED_TRACE(testing::Message() << col << "," << row);
        EXPECT_EQ(loaded.format(col, row), original.format(col, row));
    }
    EXPECT_TRUE(loaded.format(2, 1).FontBold);
    for (const int r : {1, 25, 50}) {
        EXPECT_EQ(loaded.cellType(5, r), original.cellType(5, r));
        EXPECT_EQ(loaded.displayText(5, r), original.displayText(5, r));
        EXPECT_TRUE(loaded.format(6, r).FontBold);
    }
    EXPECT_EQ(loaded.cellType(1, 1).CellType, grid::kCellTypeGeneral);
    EXPECT_EQ(loaded.cellType(5, 25).CellType, grid::kCellTypeEdit);
    EXPECT_EQ(loaded.cellType(7, 30), original.cellType(7, 30));
    EXPECT_EQ(loaded.cellType(5, 400).CellType, grid::kCellTypeNumber);
    EXPECT_EQ(loaded.format(5, 5).Font, "NanumGothic");
    EXPECT_DOUBLE_EQ(loaded.ColWidth(2), 15.0);
    EXPECT_DOUBLE_EQ(loaded.ColWidth(0), 9.0);
    EXPECT_DOUBLE_EQ(loaded.RowHeight(3), 30.0);
    EXPECT_TRUE(loaded.ColHidden(4));
    // A saved reload saves the same bytes.
    EXPECT_EQ(saveSheetToBytes(loaded), bytes);
}

TEST(GridFile, FormatsOfWholeColumnsRowsAndBlocksReachEmptyCellsAfterLoading) {
    grid::Sheet sheet;
    sheet.setFontBold(3, grid::kAll, true);            // a whole column, still empty
    sheet.setForeColor(grid::kAll, 7, grid::rgbColor(200, 0, 0));  // a whole row
    sheet.setFontBold(3, 5, false);                     // one cell taken back later
    grid::CellFormat big;
    big.FontSize = 14.0f;
    sheet.setFormatRange(6, 9, 2, 4, grid::FormatMember::FontSize, big);  // a block dragged back
    sheet.setFontBold(3, grid::kAll, true);             // the column again: wins over the cell
    sheet.setText(1, 1, "x");

    grid::Sheet loaded;
    ASSERT_TRUE(loadSheetFromBytes(saveSheetToBytes(sheet), loaded));
    for (int c = 1; c <= 8; ++c) {
        for (int r = 1; r <= 12; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            EXPECT_TRUE(loaded.format(c, r) == sheet.format(c, r));
        }
    }
    EXPECT_TRUE(loaded.format(3, 500).FontBold);
    EXPECT_TRUE(loaded.format(3, 5).FontBold);
    EXPECT_EQ(loaded.format(9, 7).ForeColor, grid::rgbColor(200, 0, 0));
    EXPECT_EQ(loaded.format(4, 6).FontSize, 14.0f);
}

TEST(GridFile, RefusesDamagedFilesAndLeavesTheSheetAlone) {
    grid::Sheet original;
    fillSample(original);
    const QByteArray good = saveSheetToBytes(original);

    QByteArray flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray newerVersion = good;
    newerVersion[5] = static_cast<char>(newerVersion[5] + 1);
    const QByteArray cases[] = {QByteArray(),
                                good.left(10),
                                good.left(good.size() - 1),
                                good + "x",
                                flipped,
                                badMagic,
                                newerVersion,
                                QByteArray("PK\x03\x04 not a grid file at all")};
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        grid::Sheet target;
        target.setText(1, 1, "keep");
        QString error;
        EXPECT_FALSE(loadSheetFromBytes(bytes, target, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(target.text(1, 1), "keep");
    }
}

TEST(GridFile, RefusesAddressesAndSizesOutsideTheGrid) {
    // Files with a valid checksum but content no sheet can hold.
    GridFile outside;
    outside.texts.push_back({-5, 1, "x"});
    GridFile belowHeaders;
    belowHeaders.texts.push_back({1, -5, "x"});
    GridFile hugeExtent;
    hugeExtent.maxCols = grid::kMaxExtent + 1;
    GridFile badWidth;
    badWidth.colWidths.push_back({1, -3.0});
    GridFile badFont;
    badFont.formats.push_back({1, 1, 1, 1, grid::CellFormat{}});
    badFont.formats.back().format.FontSize = 0;
    GridFile backwardsRun;
    backwardsRun.formats.push_back({1, 9, 1, 3, grid::CellFormat{}});
    GridFile headerType;
    headerType.types.push_back({1, kHeaderRow2, 1, kHeaderRow2, grid::CellTypeSettings{}});
    GridFile unknownType;
    unknownType.types.push_back({1, 1, 1, 1, grid::CellTypeSettings{}});
    unknownType.types.back().settings.CellType = 7;
    for (const GridFile* f : {&outside, &belowHeaders, &hugeExtent, &badWidth, &badFont,
                              &backwardsRun, &headerType, &unknownType}) {
        QString error;
        EXPECT_FALSE(parseGridFile(saveGridFile(*f), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
}  // namespace tarvo::gridio
