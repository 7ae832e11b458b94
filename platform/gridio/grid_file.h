// The grid's own file: everything a Sheet shows (extent, header settings,
// widths and heights, hidden columns and rows, cell and header texts,
// formats, cell types, merged headers) and its Tag, in a versioned binary
// form. Layout: magic "TVGR", format version (quint16), payload length
// (quint64), CRC-32 of the payload (quint32), then the payload written with
// QDataStream. Version 2 adds the row-header columns, the merged headers,
// hidden rows, button captions and the Tag; version 1 files still read.
//
// Reading is done in two steps: parseGridFile checks the whole file and gives
// its content without touching any sheet, so that a document can be checked
// completely before a window is changed; applyGridFile then writes it into a
// sheet, which afterwards shows what the saved sheet showed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {

inline constexpr std::uint32_t kGridFileMagic = 0x54564752;  // "TVGR"
inline constexpr std::uint16_t kGridFileVersion = 2;

// The content of a grid file.
struct GridFile {
    struct Text {
        int col = 0;
        int row = 0;
        std::string text;
    };
    // A format or cell type over a range. A single address (col1 == col2,
    // row1 == row2) may be kAll in either direction: a whole row, a whole
    // column or every data cell.
    struct Format {
        int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
        grid::CellFormat format;
        // The one member set over the range (a grid::FormatMember), or
        // kAllMembers when the record sets every member.
        int member = kAllMembers;
    };
    static constexpr int kAllMembers = -1;
    struct Type {
        int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
        grid::CellTypeSettings settings;
    };
    struct Size {
        int index = 0;
        double size = 0;
    };

    int maxCols = 0;
    int maxRows = 0;
    int colHeaderRows = 2;
    int colHeadersAutoText = 1;
    int colHeadersAutoTextIndex = 0;
    int userColAction = 0;
    bool allowDragDrop = true;
    int clipboardOptions = 0;
    bool readOnly = false;
    double defaultColWidth = 0;
    double defaultRowHeight = 0;
    std::vector<Size> colWidths;
    std::vector<Size> rowHeights;
    std::vector<int> hiddenCols;
    // Version 2.
    int headerColCount = 1;
    int rowHeadersAutoText = grid::kAutoTextNumbers;
    std::vector<int> mergeDown;    // row-header columns
    std::vector<int> mergeAcross;  // header rows
    std::vector<int> hiddenRows;
    std::string tag;
    // Formats in the order they are applied: whole-sheet, whole header rows,
    // the row-header column, then cells and runs of cells (a later one wins).
    std::vector<Format> formats;
    // Typed blocks of data cells in the order they were set (a later one wins).
    std::vector<Type> types;
    std::vector<Text> texts;
};

// What a sheet holds, as a grid file would give it back.
GridFile captureGridFile(const grid::Sheet& sheet);

QByteArray saveGridFile(const GridFile& file);
QByteArray saveSheetToBytes(const grid::Sheet& sheet);

// Checks and reads the whole file; nullopt with an error text for a file that
// is truncated, damaged, of another version or holds addresses outside the
// grid. A width, height or font size that no user can give (grid::isRowHeight,
// isColWidth, isFontSize) is read as the default one.
std::optional<GridFile> parseGridFile(const QByteArray& bytes, QString* error = nullptr);

// Writes the content into a sheet: its texts, header rows, row-header column,
// formats and layout are replaced by the file's.
void applyGridFile(const GridFile& file, grid::Sheet& sheet);

// parseGridFile + applyGridFile; the sheet is changed only by a valid file.
bool loadSheetFromBytes(const QByteArray& bytes, grid::Sheet& sheet, QString* error = nullptr);

}  // namespace tarvo::gridio
