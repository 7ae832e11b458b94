// A result table as the design analyses lay it out: texts by cell, column
// alignments with the cells that differ, widths, row heights and hidden rows.
// Built by the computations (no window), written into a result grid by the
// views, so that the tests read the same texts the user sees.
#pragma once

#include <string>
#include <vector>

namespace tarvo::doe {

// Alignment codes of the grid: 0 left, 1 right, 2 centred.
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kCentre = 2;

struct ReportGrid {
    struct CellAlign {
        int col = 0;
        int row = 0;
        int align = kLeft;
    };

    int cols = 0;
    int rows = 0;
    // rows x cols texts; row r, column c at cells[r - 1][c - 1].
    std::vector<std::vector<std::string>> cells;
    // Alignment of each whole column (index c - 1), then the cells that differ.
    std::vector<int> columnAlign;
    std::vector<CellAlign> cellAligns;
    std::vector<double> columnWidths;  // index c - 1
    double fontSize = 11;
    double rowHeight = 0;  // every row's height, 0 for the grid's own
    std::vector<int> hiddenRows;

    ReportGrid() = default;
    ReportGrid(int columns, int rowCount);

    // Grows the table to `rowCount` rows (never shrinks it).
    void ensureRows(int rowCount);
    void set(int col, int row, std::string text);
    // Several cells of one row from column `col` on.
    void setRow(int row, int col, const std::vector<std::string>& texts);
    const std::string& at(int col, int row) const;
    void align(int col, int row, int code) { cellAligns.push_back({col, row, code}); }
};

// A number as a result cell shows it: rounded half to even to `decimals`
// places, then its general text (at most 15 significant digits, no trailing
// zeros).
std::string roundedText(double value, int decimals);
// A whole number's text.
std::string countText(long long value);

}  // namespace tarvo::doe
