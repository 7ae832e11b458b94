/*
 * Round-trip and refusal tests for the grid file: sheets are filled, saved to bytes and loaded
 * into other sheets, and the texts, layout, formats and cell types read back are compared with the
 * originals. Damaged, truncated, out-of-range and hand-built first-version files check that a bad
 * file fails to parse and that loading it leaves the target sheet's earlier text in place. The
 * size tests pin a rule shared by the sheet's setters and the reader: setters clamp or ignore
 * sizes so that every held size survives a reload, while a parsed size no user can give becomes
 * the default. A local CRC-32 lets tests build a valid header around an altered or shortened
 * payload.
 */
#include "platform/gridio/grid_file.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>
#include <limits>
#include <memory>
#include <optional>

namespace tarvo::gridio {
namespace {

using grid::kAll;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

// Builds a sheet with each kind of saved content: data and header-row texts, non-ASCII texts, a
// text far down the sheet, whole-sheet, whole-header-row and single-cell formats, sizes, a hidden
// column, a whole-column number type partly overlaid by an edit type, and a bold run over 50
// cells.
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
        // std::to_string gives six decimals, e.g. r = 3 stores "4.500000"; what displayText shows
        // for it depends on the number type set below, and is compared after reload at rows 1, 25
        // and 50.
        s.setText(5, r, std::to_string(r * 1.5));
        s.setText(6, r, "t");
    }
    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    number.DecPlaces = 2;
    number.ShowSep = true;
    // kAll for both rows makes the number type cover all of column 5, so row 400, which holds no
    // text, still reads as a number after loading.
    s.setCellType(5, kAll, 5, kAll, number);
    grid::CellTypeSettings text;
    text.CellType = grid::kCellTypeEdit;
    text.EditCharSet = grid::kCharSetNumeric;
    // Because a later type wins, column 5 is edit only in rows 20 to 30 and number above and
    // below, e.g. row 25 is edit and row 400 number.
    s.setCellType(5, 20, 7, 30, text);  // over the number column, on empty cells too
    grid::CellFormat bold;
    bold.FontBold = true;
    // Only FontBold is set over column 6, rows 1 to 50, so the font and size those cells got from
    // the whole-sheet formats stay as they were.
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
    // Equal cell counts, together with the empty (9, 9) above, show the load neither adds nor
    // drops cells: the stale text is cleared, not merged.
    EXPECT_EQ(loaded.cellCount(), original.cellCount());
    EXPECT_EQ(loaded.ColHeaderRows(), 3);
    EXPECT_EQ(loaded.ColHeadersAutoText(), 0);
    EXPECT_EQ(loaded.UserColAction(), 1);
    // These points are reached through whole-sheet, whole-header-row, single-cell and typed
    // formats, and (0, 9) holds no text at all, so each kind of format record is replayed.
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
    // (1, 1) was only given an alignment through setTypeHAlign, and must still read back as the
    // general type.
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
    // The order of these calls matters: the file must replay formats so that later ones win
    // exactly as they did on this sheet.
    sheet.setFontBold(3, grid::kAll, true);                        // a whole column, still empty
    sheet.setForeColor(grid::kAll, 7, grid::rgbColor(200, 0, 0));  // a whole row
    sheet.setFontBold(3, 5, false);                                // one cell taken back later
    grid::CellFormat big;
    big.FontSize = 14.0f;
    // The corners run from bottom right to top left; since a backwards run is refused on reading,
    // the load below succeeds only if the block is saved with ordered corners, and (4, 6) inside
    // it must then get size 14.
    sheet.setFormatRange(6, 9, 2, 4, grid::FormatMember::FontSize, big);  // a block dragged back
    sheet.setFontBold(3, grid::kAll, true);  // the column again: wins over the cell
    sheet.setText(1, 1, "x");

    grid::Sheet loaded;
    ASSERT_TRUE(loadSheetFromBytes(saveSheetToBytes(sheet), loaded));
    // Every cell of an 8 by 12 patch, covering the column, the row, the taken-back cell, the block
    // and their overlaps, must match the original.
    for (int c = 1; c <= 8; ++c) {
        for (int r = 1; r <= 12; ++r) {
            SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
            EXPECT_TRUE(loaded.format(c, r) == sheet.format(c, r));
        }
    }
    // Row 500 lies far outside the compared patch and was never written, so the column's bold has
    // to reach rows that hold nothing.
    EXPECT_TRUE(loaded.format(3, 500).FontBold);
    // The second whole-column bold comes after the cell's false, so it wins at (3, 5).
    EXPECT_TRUE(loaded.format(3, 5).FontBold);
    EXPECT_EQ(loaded.format(9, 7).ForeColor, grid::rgbColor(200, 0, 0));
    EXPECT_EQ(loaded.format(4, 6).FontSize, 14.0f);
}

// Each broken variant of a good file must fail with an error text while the target keeps its
// "keep" text, since the sheet is changed only by a valid file.
TEST(GridFile, RefusesDamagedFilesAndLeavesTheSheetAlone) {
    grid::Sheet original;
    fillSample(original);
    const QByteArray good = saveSheetToBytes(original);

    QByteArray flipped = good;
    // XOR with 0x5A changes the middle byte but keeps the size, so the length in the header still
    // matches and only a content check can notice.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QByteArray newerVersion = good;
    // The version is a big-endian quint16 in bytes 4 and 5, after the 4-byte magic; adding 1 to
    // its low byte turns version 2 into 3, newer than this reader knows.
    newerVersion[5] = static_cast<char>(newerVersion[5] + 1);
    // Empty input, 10 bytes (shorter than the 18-byte header), one byte missing, one byte extra,
    // the changed byte, a wrong magic, the newer version and foreign bytes that follow no part of
    // the layout.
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

// A sheet's file is written straight from the sheet and read straight into one: the bytes are
// those of its captured content, and loading gives what applying the parsed content gives,
// number cells and texts needing no buffer of their own among them.
TEST(GridFile, StraightFromTheSheetAndBackAsThroughTheContent) {
    grid::Sheet original;
    fillSample(original);
    const double numbers[] = {1.5, 1.0 / 3, -2e-7};
    // The three numbers go down column 7 from row 10, so 1/3 lands in (7, 11) and reads back as
    // its text with 15 significant digits.
    original.setNumbers(7, 10, numbers);
    // A 300-character text checks that a long text is saved and read whole.
    original.setText(8, 3, std::string(300, 'L'));
    const QByteArray bytes = saveSheetToBytes(original);
    // Saving straight from the sheet must give the very bytes of capturing and then saving, so
    // both paths write one format.
    EXPECT_EQ(bytes, saveGridFile(captureGridFile(original)));

    grid::Sheet loaded;
    grid::Sheet applied;
    ASSERT_TRUE(loadSheetFromBytes(bytes, loaded));
    const std::optional<GridFile> parsed = parseGridFile(bytes);
    ASSERT_TRUE(parsed.has_value());
    // The direct load and parse-then-apply must both reproduce the original bytes when saved
    // again, so neither path drops or adds anything.
    applyGridFile(*parsed, applied);
    EXPECT_EQ(saveSheetToBytes(loaded), bytes);
    EXPECT_EQ(saveSheetToBytes(applied), bytes);
    EXPECT_EQ(loaded.text(7, 11), "0.333333333333333");
    EXPECT_EQ(loaded.text(8, 3), std::string(300, 'L'));
}

TEST(GridFile, RefusesAddressesOutsideTheGrid) {
    // Files with a valid checksum but content no sheet can hold.
    GridFile outside;
    outside.texts.push_back({-5, 1, "x"});
    GridFile belowHeaders;
    belowHeaders.texts.push_back({1, -5, "x"});
    GridFile hugeExtent;
    // One column beyond kMaxExtent is more than any sheet holds.
    hugeExtent.maxCols = grid::kMaxExtent + 1;
    GridFile widthOutside;
    widthOutside.colWidths.push_back({-5, 10.0});
    GridFile heightOutside;
    heightOutside.rowHeights.push_back({grid::kMaxExtent + 1, 10.0});
    GridFile backwardsRun;
    // Rows 9 down to 3 in column 1: a run whose end comes before its start.
    backwardsRun.formats.push_back({1, 9, 1, 3, grid::CellFormat{}});
    GridFile headerType;
    // A type on a header row is refused, as types cover only data cells.
    headerType.types.push_back({1, kHeaderRow2, 1, kHeaderRow2, grid::CellTypeSettings{}});
    GridFile unknownType;
    unknownType.types.push_back({1, 1, 1, 1, grid::CellTypeSettings{}});
    // A type number this reader does not accept.
    unknownType.types.back().settings.CellType = 5;
    GridFile badHeaderColumns;
    badHeaderColumns.headerColCount = grid::kMaxHeaderCols + 1;
    GridFile mergeOnData;
    // Column 3 is a data column, and mergeDown may list only row-header columns.
    mergeOnData.mergeDown.push_back(3);
    for (const GridFile* f :
         {&outside, &belowHeaders, &hugeExtent, &widthOutside, &heightOutside, &backwardsRun,
          &headerType, &unknownType, &badHeaderColumns, &mergeOnData}) {
        QString error;
        // saveGridFile writes a correct header and checksum, so each refusal must come from
        // checking the content itself.
        EXPECT_FALSE(parseGridFile(saveGridFile(*f), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

// A width, height or font size that no user can give reads as the default one; those the program
// writes read as written, 0 (a row or column hidden by its size) among them.
TEST(GridFile, SizesNoUserCanGiveReadAsTheDefault) {
    const struct {
        const char* name;
        double (*size)(double smallest, double largest);
        bool kept;
    } sizes[] = {
        {"hidden", [](double, double) { return 0.0; }, true},
        {"smallest", [](double lo, double) { return lo; }, true},
        {"between", [](double lo, double hi) { return (lo + hi) / 2; }, true},
        {"largest", [](double, double hi) { return hi; }, true},
        {"almost nothing", [](double, double) { return 7.09e-308; }, false},
        {"denormal", [](double, double) { return 3.4e-315; }, false},
        {"below the smallest", [](double lo, double) { return lo * 0.9; }, false},
        {"negative", [](double, double) { return -3.0; }, false},
        {"above the largest", [](double, double hi) { return hi + 1; }, false},
        {"not a number", [](double, double) { return std::numeric_limits<double>::quiet_NaN(); },
         false},
        {"infinite", [](double, double) { return std::numeric_limits<double>::infinity(); }, false},
    };
    // The file's own defaults, which a rejected size for row 3 or column 3 falls back to.
    constexpr double kFileHeight = 20, kFileWidth = 10;
    const auto read = [](const GridFile& f, grid::Sheet& sheet) {
        QString error;
        const std::optional<GridFile> parsed = parseGridFile(saveGridFile(f), &error);
        ASSERT_TRUE(parsed.has_value()) << error.toStdString();
        applyGridFile(*parsed, sheet);
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        const double height = c.size(grid::kMinRowHeight, grid::kMaxRowHeight);
        const double width = c.size(grid::kMinColWidth, grid::kMaxColWidth);
        GridFile own;
        own.defaultRowHeight = kFileHeight;
        own.defaultColWidth = kFileWidth;
        // Index 3 gets a size of its own, which is kept or replaced by the file's default above.
        own.rowHeights.push_back({3, height});
        own.colWidths.push_back({3, width});
        grid::Sheet sheet;
        read(own, sheet);
        EXPECT_EQ(sheet.RowHeight(3), c.kept ? height : kFileHeight);
        EXPECT_EQ(sheet.ColWidth(3), c.kept ? width : kFileWidth);

        // No default hides every row or column.
        GridFile defaults;
        defaults.defaultRowHeight = height;
        defaults.defaultColWidth = width;
        // The same sheet is read into again; applyGridFile replaces the layout the first read
        // left.
        read(defaults, sheet);
        // A default of 0 would hide every row or column, so 0 is kept only for index 3; as a
        // default it gives way to kDefaultRowHeight and kDefaultColWidth like any rejected size.
        const bool keptAsDefault = c.kept && height > 0;
        EXPECT_EQ(sheet.RowHeight(kAll), keptAsDefault ? height : grid::kDefaultRowHeight);
        EXPECT_EQ(sheet.ColWidth(kAll), keptAsDefault ? width : grid::kDefaultColWidth);
    }

    const struct {
        float size;
        bool kept;
    } fonts[] = {{1, true},     {9, true},     {1638, true},
                 {0.5f, false}, {0, false},    {-1, false},
                 {1639, false}, {5000, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const auto& c : fonts) {
        SCOPED_TRACE(c.size);
        GridFile f;
        grid::CellFormat format;
        format.FontSize = c.size;
        f.formats.push_back({1, 1, 1, 1, format});
        // The same size comes once in a record setting every member and once in a FontSize-only
        // record, so both kinds of record follow the rule.
        f.formats.push_back({2, 1, 2, 1, format, static_cast<int>(grid::FormatMember::FontSize)});
        grid::Sheet sheet;
        read(f, sheet);
        const float shown = c.kept ? c.size : grid::CellFormat{}.FontSize;
        EXPECT_EQ(sheet.format(1, 1).FontSize, shown);
        EXPECT_EQ(sheet.format(2, 1).FontSize, shown);
    }
}

// The sheet holds only sizes its file gives back: a size outside the rule is held to the nearest
// one the rule allows, 0 hides a row or column of its own but is no default, and what is no size
// at all leaves the size as it was. The view's drag, the size commands and the analyses all set
// sizes through these setters.
TEST(GridFile, EverySizeTheSheetHoldsReadsBack) {
    enum Held { AsGiven, Smallest, Largest, AsBefore };
    const struct {
        const char* name;
        double (*given)(double smallest, double largest);
        Held held;  // by a row or column of its own; a default holds the smallest for 0
    } sizes[] = {
        {"hidden", [](double, double) { return 0.0; }, AsGiven},
        {"negative zero", [](double, double) { return -0.0; }, AsGiven},
        {"smallest", [](double lo, double) { return lo; }, AsGiven},
        {"between", [](double lo, double hi) { return (lo + hi) / 2; }, AsGiven},
        {"largest", [](double, double hi) { return hi; }, AsGiven},
        // A row of 1 pt; a column of 1/6 of a character.
        {"below the smallest", [](double lo, double) { return lo * 2 / 3; }, Smallest},
        {"almost nothing", [](double, double) { return 7.09e-308; }, Smallest},
        {"above the largest", [](double, double) { return 500.0; }, Largest},
        {"negative", [](double, double) { return -3.0; }, AsBefore},
        {"not a number", [](double, double) { return std::numeric_limits<double>::quiet_NaN(); },
         AsBefore},
        {"infinite", [](double, double) { return std::numeric_limits<double>::infinity(); },
         AsBefore},
    };
    constexpr double kHeightBefore = 20, kWidthBefore = 10;
    const auto reloaded = [](const grid::Sheet& sheet) {
        auto loaded = std::make_unique<grid::Sheet>();
        EXPECT_TRUE(loadSheetFromBytes(saveSheetToBytes(sheet), *loaded));
        return loaded;
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.name);
        const auto expected = [&](double lo, double hi, double before, bool asDefault) {
            const double given = c.given(lo, hi);
            // For a default, 0 and -0.0 both compare equal to 0 and are held as the smallest size,
            // e.g. a default row height of 0 becomes kMinRowHeight.
            if (asDefault && given == 0) return lo;
            switch (c.held) {
                case AsGiven:
                    return given;
                case Smallest:
                    return lo;
                case Largest:
                    return hi;
                case AsBefore:
                    break;
            }
            return before;
        };
        const double height = c.given(grid::kMinRowHeight, grid::kMaxRowHeight);
        const double width = c.given(grid::kMinColWidth, grid::kMaxColWidth);
        // Index 3 tests a row and column of their own; kAll tests the defaults.
        for (const int line : {3, kAll}) {
            SCOPED_TRACE(line == kAll ? "default" : "of its own");
            grid::Sheet sheet;
            // A first valid size sets the value that an ignored one must leave in place.
            sheet.setRowHeight(line, kHeightBefore);
            sheet.setColWidth(line, kWidthBefore);
            sheet.setRowHeight(line, height);
            sheet.setColWidth(line, width);
            const double heldHeight =
                expected(grid::kMinRowHeight, grid::kMaxRowHeight, kHeightBefore, line == kAll);
            const double heldWidth =
                expected(grid::kMinColWidth, grid::kMaxColWidth, kWidthBefore, line == kAll);
            EXPECT_EQ(sheet.RowHeight(line), heldHeight);
            EXPECT_EQ(sheet.ColWidth(line), heldWidth);
            // The held size must read back unchanged, which holds only if the setter never stores
            // a size the reader would turn into the default.
            const auto loaded = reloaded(sheet);
            EXPECT_EQ(loaded->RowHeight(line), heldHeight);
            EXPECT_EQ(loaded->ColWidth(line), heldWidth);
        }
    }

    // Font sizes are held to 1..1638 like row and column sizes, e.g. 0.5 becomes 1 and 5000
    // becomes 1638, while 0, -1 and NaN leave the whole-sheet size of 9.
    constexpr float kFontBefore = 9;
    const struct {
        float given, held;
    } fonts[] = {{1, 1},
                 {8.25f, 8.25f},
                 {1638, 1638},
                 {0.5f, 1},
                 {1639, 1638},
                 {5000, 1638},
                 {0, kFontBefore},
                 {-1, kFontBefore},
                 {std::numeric_limits<float>::quiet_NaN(), kFontBefore}};
    for (const auto& c : fonts) {
        SCOPED_TRACE(c.given);
        grid::Sheet sheet;
        sheet.setFontSize(kAll, kAll, kFontBefore);
        sheet.setFontSize(1, 1, c.given);
        grid::CellFormat format;
        format.FontSize = c.given;
        // setFontSize and a FontSize-only setFormatRange must keep the same rule, checked both on
        // the sheet and after reloading.
        sheet.setFormatRange(2, 1, 2, 1, grid::FormatMember::FontSize, format);
        const auto loaded = reloaded(sheet);
        for (const grid::Sheet* s : {&sheet, loaded.get()}) {
            EXPECT_EQ(s->format(1, 1).FontSize, c.held);
            EXPECT_EQ(s->format(2, 1).FontSize, c.held);
        }
    }
}

// A laid-out form: several row-header columns, corner texts, merged headers,
// a button and display-only cells, hidden rows and the Tag.
TEST(GridFile, RoundTripsRowHeaderColumnsMergesButtonsHiddenRowsAndTheTag) {
    grid::Sheet original;
    original.setMaxCols(3);
    original.setMaxRows(5);
    original.setHeaderColumnCount(3);
    original.setRowHeadersAutoText(0);
    original.setColHeaderRows(2);
    original.setText(grid::headerColumn(1), kHeaderRow1, "실험 조건");
    original.setText(grid::headerColumn(3), kHeaderRow2, "처리 조합");
    original.setText(grid::headerColumn(2), 4, "＋");
    original.setForeColor(grid::headerColumn(2), 4, grid::rgbColor(0, 0, 255));
    original.setColWidth(grid::headerColumn(3), 5);
    original.setMergeAcross(kHeaderRow1, true);
    original.setMergeDown(grid::headerColumn(3), true);
    original.setRowHidden(2, true);
    // The Tag's leading space and separators must come back character for character.
    original.setTag(" 2; 3");
    grid::CellTypeSettings button;
    button.CellType = grid::kCellTypeButton;
    button.ButtonText = "분산분석 실행";
    button.ButtonColor = grid::rgbColor(255, 0, 0);
    // The whole CellTypeSettings, caption and colour included, is compared after loading.
    original.setCellType(3, 5, 3, 5, button);
    grid::CellTypeSettings filler;
    filler.CellType = grid::kCellTypeStaticText;
    original.setCellType(1, 5, 2, 5, filler);

    grid::Sheet loaded;
    // A merge and a hidden row already on the target must be dropped by the load, so both read
    // false afterwards.
    loaded.setMergeAcross(kHeaderRow2, true);  // what the sheet held before goes
    loaded.setRowHidden(4, true);
    QString error;
    ASSERT_TRUE(loadSheetFromBytes(saveSheetToBytes(original), loaded, &error))
        << error.toStdString();
    EXPECT_EQ(loaded.HeaderColumnCount(), 3);
    EXPECT_EQ(loaded.RowHeadersAutoText(), 0);
    EXPECT_EQ(loaded.text(grid::headerColumn(1), kHeaderRow1), "실험 조건");
    EXPECT_EQ(loaded.text(grid::headerColumn(3), kHeaderRow2), "처리 조합");
    EXPECT_EQ(loaded.text(grid::headerColumn(2), 4), "＋");
    EXPECT_EQ(loaded.format(grid::headerColumn(2), 4).ForeColor, grid::rgbColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(loaded.ColWidth(grid::headerColumn(3)), 5.0);
    EXPECT_TRUE(loaded.MergeAcross(kHeaderRow1));
    EXPECT_FALSE(loaded.MergeAcross(kHeaderRow2));
    EXPECT_TRUE(loaded.MergeDown(grid::headerColumn(3)));
    EXPECT_TRUE(loaded.RowHidden(2));
    EXPECT_FALSE(loaded.RowHidden(4));
    EXPECT_EQ(loaded.Tag(), " 2; 3");
    EXPECT_EQ(loaded.cellType(3, 5), button);
    EXPECT_EQ(loaded.cellType(1, 5).CellType, grid::kCellTypeStaticText);
}

// The standard CRC-32 of the file header, for writing a file of the first
// version by hand.
quint32 crc32(const QByteArray& bytes) {
    // Works least significant bit first: the register starts all ones, each bit shifts right and
    // XORs the constant when the bit dropped was 1, and the result is inverted; also used to
    // rebuild headers around edited payloads.
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The text records are read in place: one cut short anywhere, or holding a null text, refuses
// the file as a whole.
TEST(GridFile, TextRecordsCutShortOrNullAreRefused) {
    GridFile f;
    f.texts.push_back({1, 1, "abc"});
    f.texts.push_back({2, 5, "defgh"});
    const QByteArray good = saveGridFile(f);
    // Magic 4, version 2, length 8 and checksum 4: 18 bytes before the payload.
    constexpr qsizetype kHeaderBytes = 4 + 2 + 8 + 4;
    // The records end before the trailing two numbers, three empty lists and the empty Tag.
    const qsizetype recordsEnd = good.size() - 6 * 4;
    // The same file with its header made right for a changed payload.
    const auto withHeader = [](const QByteArray& file) {
        const QByteArray payload = file.mid(kHeaderBytes);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        // The header gets the changed payload's true length and CRC, so only the text records
        // themselves can make parsing fail.
        out << quint32(kGridFileMagic) << quint16(kGridFileVersion) << quint64(payload.size())
            << crc32(payload);
        return bytes + payload;
    };
    // The last record's length made that of a null QByteArray, its five bytes of text gone.
    QByteArray nullText = good;
    // The last record's text is "defgh": 5 bytes after a 4-byte length, so that length starts 9
    // bytes before the records' end.
    const qsizetype lengthAt = recordsEnd - 5 - 4;
    // A length of 0xFFFFFFFF is how QDataStream writes a null QByteArray.
    for (int i = 0; i < 4; ++i) nullText[lengthAt + i] = static_cast<char>(0xFF);
    nullText.remove(lengthAt + 4, 5);
    // Keeping all but the last 3 text bytes leaves "de" of the last record, whose length still
    // claims 5, and drops the trailing fields.
    const QByteArray cut = good.left(recordsEnd - 3);
    // The unchanged payload must still parse, so a refusal below comes only from the change.
    EXPECT_TRUE(parseGridFile(withHeader(good)).has_value());
    for (const QByteArray& bytes : {withHeader(nullText), withHeader(cut)}) {
        QString error;
        grid::Sheet target;
        target.setText(1, 1, "keep");
        EXPECT_FALSE(loadSheetFromBytes(bytes, target, &error));
        EXPECT_FALSE(parseGridFile(bytes).has_value());
        // Both a cut record and a null text are reported as a cell outside the grid.
        EXPECT_EQ(error, QStringLiteral("the grid file holds a cell outside the grid"));
        EXPECT_EQ(target.text(1, 1), "keep");
    }
}

// Documents saved before the row-header columns existed still open.
TEST(GridFile, FilesOfTheFirstVersionStillRead) {
    grid::Sheet original;
    original.setText(1, 1, "10.5");
    original.setText(0, 2, "row head");
    original.setColWidth(2, 12);
    const QByteArray current = saveSheetToBytes(original);
    // The first version's payload is this one's without the trailing
    // additions: two numbers, three empty lists and an empty Tag.
    constexpr int kHeaderBytes = 4 + 2 + 8 + 4;
    // 4 + 4 + 12 + 4 = 24 bytes, the same tail the text-record test strips.
    constexpr int kAdditions = 4 + 4 + 3 * 4 + 4;
    const QByteArray payload =
        current.mid(kHeaderBytes, current.size() - kHeaderBytes - kAdditions);
    QByteArray v1;
    QDataStream out(&v1, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // Version 1 with a fresh length and CRC, so the reader must take the shorter payload as
    // complete.
    out << quint32(kGridFileMagic) << quint16(1) << quint64(payload.size()) << crc32(payload);
    v1.append(payload);

    grid::Sheet loaded;
    QString error;
    ASSERT_TRUE(loadSheetFromBytes(v1, loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded.text(1, 1), "10.5");
    EXPECT_EQ(loaded.text(0, 2), "row head");
    EXPECT_DOUBLE_EQ(loaded.ColWidth(2), 12.0);
    // Fields the first version lacks take GridFile's defaults: one header column and an empty Tag.
    EXPECT_EQ(loaded.HeaderColumnCount(), 1);
    EXPECT_EQ(loaded.Tag(), "");
}

}  // namespace
}  // namespace tarvo::gridio
