// The worksheet grid's model: cells, formats, header rows, extent and the
// user's selection, with no widget in sight so that computations and tests use
// it without a window.
//
// Addressing follows the grid's conventions:
//  - data cells are (col, row) counted from 1;
//  - column 0 is the row-header column (-1000 is accepted for it); a grid
//    with several row-header columns (HeaderColumnCount) addresses the
//    second as -999, the third as -998 and so on;
//  - the column-header rows are rows -1000 (the first, whose automatic text is
//    the column number) and -999 (the second, the user's column titles); row 0
//    is the first header row as well, so result grids that have one header row
//    write their captions to row 0;
//  - -1 for a column or a row addresses all columns or all rows (for format
//    setters, ClearRange and widths). (-1, -1) is every data cell; header
//    cells are reached only through their own row or column numbers.
//
// Storage is sparse: memory grows with the cells used, never with MaxRows x
// MaxCols, and every range operation visits stored cells or one format record
// per addressed column/row, never every position of the extent.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::grid {

// Row numbers of the column-header rows.
inline constexpr int kHeaderRow1 = -1000;  // automatic column numbers
inline constexpr int kHeaderRow2 = -999;   // column titles
// The header column's other name.
inline constexpr int kHeaderCol = -1000;
// "All columns" / "all rows".
inline constexpr int kAll = -1;
// Largest data column or row the grid holds.
inline constexpr int kMaxExtent = 10'000'000;
// Header rows the grid can hold (rows -1000 .. -1000 + kMaxHeaderRows - 1).
inline constexpr int kMaxHeaderRows = 8;
// Row-header columns the grid can hold (columns -1000 .. -1000 + kMaxHeaderCols - 1).
inline constexpr int kMaxHeaderCols = 8;
// The column number of row-header column h (1 = the first).
constexpr int headerColumn(int h) { return kHeaderCol + h - 1; }

// ColHeadersAutoText value that shows the column numbers.
inline constexpr int kAutoTextNumbers = 1;

// UserColAction value with which a click on a column header sorts the rows.
inline constexpr int kUserColActionSort = 1;

// Horizontal alignment codes of TypeHAlign.
inline constexpr int kAlignLeft = 0;
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCenter = 2;

// A colour as the grid stores it: red + 256 * green + 65536 * blue.
using ColorRef = std::uint32_t;
constexpr ColorRef rgbColor(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr ColorRef kBlack = rgbColor(0, 0, 0);
inline constexpr ColorRef kWhite = rgbColor(255, 255, 255);

// The sizes a user can give. A row or column is 0 (hidden by its size) or from the 2-pixel
// section a drag of its edge stops at up to the largest the grid keeps; the default sizes are
// never 0. Font sizes are those a font can take. A size read from a file is held to these
// before it is used.
inline constexpr double kDefaultRowHeight = 12.75;  // points: a line of 8.25-point text
inline constexpr double kMinRowHeight = 1.5;        // 2 pixels
inline constexpr double kMaxRowHeight = 409.0;
inline constexpr double kDefaultColWidth = 8.0;  // character units
inline constexpr double kMinColWidth = 0.25;     // 2 pixels
inline constexpr double kMaxColWidth = 255.0;
inline constexpr float kMinFontSize = 1.0f;  // points
inline constexpr float kMaxFontSize = 1638.0f;
constexpr bool isRowHeight(double points) {
    return points == 0 || (points >= kMinRowHeight && points <= kMaxRowHeight);
}
constexpr bool isColWidth(double units) {
    return units == 0 || (units >= kMinColWidth && units <= kMaxColWidth);
}
constexpr bool isFontSize(float points) { return points >= kMinFontSize && points <= kMaxFontSize; }
// The size the sheet keeps when it is given one, so that every size it holds is one its file
// reads back: a size outside the rule becomes the nearest the rule allows (a row of 1 pt is
// 1.5 pt, one of 500 pt is 409 pt). 0 stays 0 for a row or column of its own (hidden by its
// size), while a default, never 0, becomes the smallest. What is no size at all (not a number,
// infinite, below 0; for a font 0 too) gives nullopt and the setter keeps the size it had: such
// a value comes from a computation gone wrong, and hiding the row or guessing a size for it
// would show the user something nobody asked for.
std::optional<double> heldRowHeight(double points, bool asDefault);
std::optional<double> heldColWidth(double units, bool asDefault);
std::optional<float> heldFontSize(float points);

// The resolved format of one cell.
struct CellFormat {
    std::string Font = "MS Sans Serif";  // face name as stored, not the drawn one
    float FontSize = 8.25f;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    int TypeHAlign = kAlignLeft;
    ColorRef ForeColor = kBlack;
    ColorRef BackColor = kWhite;

    bool operator==(const CellFormat&) const = default;
};

// A format member, for the range setter.
enum class FormatMember {
    Font,
    FontSize,
    FontBold,
    FontItalic,
    FontUnderline,
    TypeHAlign,
    ForeColor,
    BackColor
};

// Cell type codes (CellType).
inline constexpr int kCellTypeGeneral = 0;     // no type of its own: the text as typed
inline constexpr int kCellTypeEdit = 1;        // text limited to a character set
inline constexpr int kCellTypeButton = 7;      // a push button showing ButtonText
inline constexpr int kCellTypeStaticText = 9;  // display only: takes no input
inline constexpr int kCellTypeCurrency = 12;
inline constexpr int kCellTypeNumber = 13;
// Character sets of a text cell (TypeEditCharSet).
inline constexpr int kCharSetAscii = 0;
inline constexpr int kCharSetAlpha = 1;
inline constexpr int kCharSetAlphanumeric = 2;
inline constexpr int kCharSetNumeric = 3;

// Why a cell refuses a typed text: the rule of its type that the text breaks.
enum class EntryRefusal {
    None,
    NotNumber,           // number and currency cells
    NotAscii,            // text cells of the ASCII set
    NotLetters,          // text cells of letters
    NotLettersOrDigits,  // text cells of letters and digits
    NotDigits,           // text cells of digits
    NoInput,             // button and display-only cells
};
// Most cells one block of tab text may hold (a million rows of 20 columns).
inline constexpr std::int64_t kMaxBlockTextCells = 20'000'000;
// Decimal places a number or currency cell shows, at most.
inline constexpr int kMaxTypeDecPlaces = 10;

// Shapes a column counts at most (Sheet::forEachTextShape); a column of more stops counting.
inline constexpr std::size_t kMaxTextShapes = 1024;

// The type of a cell and its display options.
struct CellTypeSettings {
    int CellType = kCellTypeGeneral;
    int DecPlaces = 0;                // number and currency cells
    bool ShowSep = false;             // thousands separator shown
    std::string Symbol;               // currency cells
    bool ShowSymbol = false;          // currency cells
    int EditCharSet = kCharSetAscii;  // text cells
    std::string ButtonText;           // button cells: the caption
    ColorRef ButtonColor = kBlack;    // button cells: the caption's colour

    bool operator==(const CellTypeSettings&) const = default;
};

// What changed, for the view and whoever else listens.
struct SheetChange {
    enum Kind {
        Cells,      // texts in the range (data or header cells)
        Formats,    // formats in the range
        Extent,     // MaxCols / MaxRows
        Layout,     // widths, heights, hidden columns, header settings
        Selection,  // block, active cell
    };
    Kind kind;
    // The affected range where it is known (-1 = all), else all -1.
    int col1 = kAll, row1 = kAll, col2 = kAll, row2 = kAll;
};

class Sheet {
public:
    Sheet();
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // --- Extent -------------------------------------------------------------
    // A new grid is 500 columns by 500 rows.
    int MaxCols() const;
    int MaxRows() const;
    // Clamped to 0 .. kMaxExtent. Shrinking empties the cells beyond the new
    // extent, so that the data counts never reach past it.
    void setMaxCols(int cols);
    void setMaxRows(int rows);
    // Last data row / column holding a non-empty text (header rows and the
    // row-header column do not count); 0 when the sheet holds no data.
    int DataRowCnt() const;
    int DataColCnt() const;

    // --- Texts --------------------------------------------------------------
    // The stored text of a cell, "" for an empty or invalid address. Numbers
    // are stored as the text that was typed or written. The reference stays
    // valid until the sheet is next changed.
    const std::string& text(int col, int row) const;
    // Writes a cell; "" empties it. Data cells beyond MaxCols/MaxRows grow the
    // extent so that no written value is lost. Returns false (and changes
    // nothing) for addresses outside the grid (below the header rows, beyond
    // kMaxExtent, or -1).
    bool setText(int col, int row, std::string_view text);
    // Writes many cells as setText would one after the other, with a single
    // change notice; cells outside the grid are left out. Runs of cells down
    // a column go quickest.
    struct CellText {
        int col = 0;
        int row = 0;
        std::string_view text;
    };
    void setTexts(std::span<const CellText> cells);
    // Writes numbers down a data column from `row`: each cell reads as the
    // number's general form (numtext::formatGeneral), as if that text had
    // been written, but the text is made only when the cell is first read.
    // A NaN leaves its cell as it is; values that would fall beyond
    // kMaxExtent are dropped. Returns false (and changes nothing) for an
    // address outside the data cells.
    bool setNumbers(int col, int row, std::span<const double> values);
    // The header text as drawn: the stored text, or the automatic column
    // number in the automatic-text row when nothing is stored there.
    std::string headerDisplayText(int col, int headerRow) const;
    // Number of stored non-empty cells (data, header and row-header cells).
    std::size_t cellCount() const;

    // Empties the texts of a range. Corners may come in either order; -1 in a
    // column (row) corner addresses all columns (rows), header rows are
    // cleared only when the row range names them. With dataOnly false the
    // cell formats of the range are dropped as well.
    void ClearRange(int col1, int row1, int col2, int row2, bool dataOnly = true);

    // Calls fn(row, text) for each non-empty data cell of a column between
    // rows row1 and row2 (in ascending order), without visiting empty rows.
    void forEachInColumn(int col, int row1, int row2,
                         const std::function<void(int, const std::string&)>& fn) const;
    // Calls fn(col, row, text) for each non-empty data cell of the sheet,
    // column by column and down each column, visiting stored cells only.
    void forEachDataCell(
        const std::function<void(int col, int row, const std::string& text)>& fn) const;

    // --- Text shapes --------------------------------------------------------
    // Whether the sheet counts, per column, the shapes (numtext::textShape) of the texts it
    // holds, as cells are written and emptied: what measures a million-row column by a handful
    // of texts.
    // Off by default; turning it on counts the cells already there.
    bool keepsTextShapes() const;
    void setKeepsTextShapes(bool keep);
    // Calls fn(shape, cells) for each shape the texts of a column have (numbers written as
    // numbers by their text), in no particular order, and returns true; false, calling nothing,
    // where they are not counted: keepsTextShapes is off, or the column has held texts of more
    // than kMaxTextShapes shapes since it was last empty.
    bool forEachTextShape(
        int col, const std::function<void(const std::string& shape, std::size_t cells)>& fn) const;
    // Which rows 1 .. lastRow of a column hold a text: bit r % 64 of word r / 64 for row r.
    std::vector<std::uint64_t> occupiedRows(int col, int lastRow) const;

    // --- Formats ------------------------------------------------------------
    // Setters address a cell, a whole column (row -1), a whole row (col -1) or
    // every data cell (-1, -1). A later setting wins over an earlier one at
    // any level: a whole-sheet font after a cell's own font shows on that cell.
    CellFormat format(int col, int row) const;
    void setFont(int col, int row, std::string_view faceName);
    void setFontSize(int col, int row, float size);
    void setFontBold(int col, int row, bool on);
    void setFontItalic(int col, int row, bool on);
    void setFontUnderline(int col, int row, bool on);
    void setTypeHAlign(int col, int row, int align);  // other codes draw as right
    void setForeColor(int col, int row, ColorRef color);
    void setBackColor(int col, int row, ColorRef color);

    // --- Columns, rows, headers --------------------------------------------
    // Widths in the grid's character unit; ColWidth(-1) is the default width.
    double ColWidth(int col) const;
    void setColWidth(int col, double width);  // -1: every column but the header one
    double RowHeight(int row) const;          // points
    void setRowHeight(int row, double height);
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Hidden data rows; hiding header row 1 (row 0) hides the column headers.
    bool RowHidden(int row) const;
    void setRowHidden(int row, bool hidden);

    // The columns with their own width, the rows with their own height and
    // the hidden columns, in ascending order (for drawing).
    void forEachColWidth(const std::function<void(int col, double width)>& fn) const;
    void forEachRowHeight(const std::function<void(int row, double height)>& fn) const;
    // The same sizes as runs of equal neighbours, ascending: what a view lays out in bulk.
    void forEachColWidthRun(const std::function<void(int first, int last, double width)>& fn) const;
    void forEachRowHeightRun(
        const std::function<void(int first, int last, double height)>& fn) const;
    void forEachHiddenCol(const std::function<void(int col)>& fn) const;
    void forEachHiddenRow(const std::function<void(int row)>& fn) const;

    int ColHeaderRows() const;
    void setColHeaderRows(int rows);  // clamped to 1 .. kMaxHeaderRows
    // Row-header columns, clamped to 1 .. kMaxHeaderCols. Lowering the count
    // keeps the texts of the columns it drops; they show again when it rises.
    int HeaderColumnCount() const;
    void setHeaderColumnCount(int count);
    // Whether the first row-header column shows the row number where it
    // holds no text (kAutoTextNumbers, the default) or nothing (0).
    int RowHeadersAutoText() const;
    void setRowHeadersAutoText(int mode);
    // Equal neighbouring texts drawn as one cell: down a row-header column
    // (the corner cells of its header rows included), or across a header row
    // (its corner cells and its column headers, each part on its own).
    bool MergeDown(int headerCol) const;
    void setMergeDown(int headerCol, bool on);
    bool MergeAcross(int headerRow) const;
    void setMergeAcross(int headerRow, bool on);
    // A text kept with the grid for whoever laid it out; never shown.
    const std::string& Tag() const;
    void setTag(std::string_view tag);
    // kAutoTextNumbers: the column numbers; any other value: no automatic text.
    int ColHeadersAutoText() const;
    void setColHeadersAutoText(int mode);
    int ColHeadersAutoTextIndex() const;  // which header row carries it
    void setColHeadersAutoTextIndex(int index);
    // Header-click sorting switch (0 off, 1 on); stored for the sort command.
    int UserColAction() const;
    void setUserColAction(int action);
    // Drag-and-drop and clipboard settings, stored for the grid's commands.
    bool AllowDragDrop() const;
    void setAllowDragDrop(bool allow);
    int ClipboardOptions() const;
    void setClipboardOptions(int options);
    // Result grids: the user cannot edit cells.
    bool readOnly() const;
    void setReadOnly(bool readOnly);

    // --- Selection ----------------------------------------------------------
    // A block is selected after a drag, a header click, SetSelection or select
    // all. Its corners are kept in drag order: (SelBlockCol, SelBlockRow) where
    // the drag began, (SelBlockCol2, SelBlockRow2) where it ended. Whole
    // columns read -1 in both row corners, whole rows -1 in both column
    // corners, the whole sheet -1 in all four.
    //
    // With no block selected the corners read the active cell as a 1 x 1
    // block, never -1: code that clears or formats "the selection" then
    // touches the active cell only, not the whole sheet.
    bool IsBlockSelected() const;
    int SelectionCount() const;  // 1 with a block, else 0
    int SelBlockCol() const;
    int SelBlockRow() const;
    int SelBlockCol2() const;
    int SelBlockRow2() const;
    int ActiveCol() const;
    int ActiveRow() const;

    // Selects a block, corners in drag order. In each pair, a value of 0 or
    // -1 (the header row or column, or "all") selects the whole extent of
    // that direction: SetSelection(0, 0, MaxCols, MaxRows) selects the whole
    // sheet, (c1, -1, c2, -1) whole columns. Other values are clamped to
    // 1 .. kMaxExtent. The active cell moves to the first corner (row or
    // column 1 where that corner is "all").
    void SetSelection(int col1, int row1, int col2, int row2);
    // Moves the active cell (clamped to 1 .. kMaxExtent); the block stays.
    void SetActiveCell(int col, int row);
    // Asked before SetActiveCell or SetSelection moves the active cell to another cell; false
    // keeps the cursor and the selection where they are. The grid that shows the sheet answers
    // false while its cell editor holds a text the cell refuses, so that no move made by the
    // program drops what the user typed. None by default.
    void setCursorGuard(std::function<bool()> mayLeaveCell);
    // Drops the block; the active cell stays.
    void ClearSelection();

    // --- Range formats ------------------------------------------------------
    // Sets one member over a range in a single record, whatever its size:
    // corners in either order; -1 in both column (row) corners addresses all
    // columns (rows), all four -1 every data cell. The member's value is taken
    // from `value`. Addresses outside the grid are ignored.
    void setFormatRange(int col1, int row1, int col2, int row2, FormatMember member,
                        const CellFormat& value);
    // Every format setting the sheet holds, oldest first: the address as
    // setFormatRange takes it (a single cell, a whole column or row given by
    // -1, the sheet, or a block) and the one member set there. Replaying them
    // in this order through setFormatRange gives every cell the same format.
    void forEachFormatSetting(
        const std::function<void(int col1, int row1, int col2, int row2, FormatMember member,
                                 const CellFormat& value)>& fn) const;

    // --- Cell types ---------------------------------------------------------
    // Gives a range (as setFormatRange, data cells only) a type; a later type
    // wins over an earlier one. Returns false, changing nothing, for a type
    // code or character set the grid does not know. Decimal places are
    // clamped to 0 .. kMaxTypeDecPlaces.
    bool setCellType(int col1, int row1, int col2, int row2, const CellTypeSettings& settings);
    CellTypeSettings cellType(int col, int row) const;
    // The typed blocks in the order they were set (a later one wins where
    // they overlap), for storing the sheet.
    void forEachCellTypeRange(const std::function<void(int col1, int row1, int col2, int row2,
                                                       const CellTypeSettings&)>& fn) const;
    // The text as drawn: number and currency cells show a numeric text with
    // their decimal places, separator and symbol; every other text as stored.
    std::string displayText(int col, int row) const;
    // Whether the user may type `text` into a cell: number and currency cells
    // take numbers, text cells the characters of their set, button and
    // display-only cells nothing; "" always.
    bool acceptsText(int col, int row, std::string_view text) const {
        return entryRefusal(col, row, text) == EntryRefusal::None;
    }
    // Why a cell refuses `text`, by the rule of what its type takes.
    EntryRefusal entryRefusal(int col, int row, std::string_view text) const;
    // Whether a cell takes typed input at all: button and display-only cells take none.
    bool takesInput(int col, int row) const;

    // --- Search -------------------------------------------------------------
    // The first row from row1 to row2 (both included; row numbers below 1
    // start at 1) of a column whose whole text equals `text`, letter case of
    // A-Z aside; -1 when none does or `text` is empty.
    int SearchCol(int col, int row1, int row2, std::string_view text) const;
    // The same along a row, columns col1 to col2.
    int SearchRow(int row, int col1, int col2, std::string_view text) const;

    // --- Clipboard text -----------------------------------------------------
    // A block as tab text: cells separated by tabs, each row ended by CR LF,
    // the way spreadsheet programs exchange cells. Corners in either order;
    // -1 pairs stand for columns 1 .. DataColCnt or rows 1 .. DataRowCnt.
    // Cells holding a tab, a line break or a leading quote are quoted ("")
    // so that they come back whole. An empty range gives "". A block of more
    // than kMaxBlockTextCells cells is cut at the data; when even that is
    // larger, there is no text (nullopt) rather than an endless one.
    std::optional<std::string> blockText(int col1, int row1, int col2, int row2) const;
    // Writes tab text with its first cell at (col, row); empty fields empty
    // their cells. Cells that would fall beyond kMaxExtent are dropped.
    // Returns the columns and rows of the block written (0, 0 for "").
    struct PasteSize {
        int cols = 0, rows = 0;
    };
    PasteSize pasteText(int col, int row, std::string_view text);

    // --- Rows and columns ---------------------------------------------------
    // Insert `count` empty rows (columns) before `row` (`col`), or delete
    // them. Texts, formats, cell types, header titles, sizes and hidden
    // columns move with their rows and columns. An insertion that would push
    // data beyond kMaxExtent is refused (false); one that pushes data beyond
    // MaxRows (MaxCols) grows the extent. Deleting leaves the extent as it is.
    bool InsertRows(int row, int count);
    bool DeleteRows(int row, int count);
    bool InsertCols(int col, int count);
    bool DeleteCols(int col, int count);

    // --- Sorting ------------------------------------------------------------
    // Reorders the data rows 1 .. DataRowCnt by the texts of a column.
    // Ascending: numbers by value, then other texts by character codes;
    // descending the reverse; empty cells last either way; equal keys keep
    // their order. The texts of
    // every data column move with their rows; formats stay where they are.
    void SortRows(int col, bool ascending);

    // --- Change notification ------------------------------------------------
    using Listener = std::function<void(const SheetChange&)>;
    // Returns a handle for unsubscribe. Listeners run synchronously after
    // each change; they must not change the sheet.
    int subscribe(Listener listener);
    void unsubscribe(int handle);

private:
    // Whether the cursor guard lets the active cell move to (col, row).
    bool mayMoveCursorTo(int col, int row) const;

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tarvo::grid
