// A block of cell texts as the exchange formats hold it, kept sparse: only
// the cells that hold text are stored, so a table costs memory in proportion
// to its cells whatever its extent. Row 0 of the table lands in data row 1
// and column 0 in data column 1.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvo::grid {
class Sheet;
}

namespace tarvo::gridio {

struct CellTable {
    struct Cell {
        std::size_t row = 0;
        std::size_t col = 0;
        std::string text;
        bool operator==(const Cell&) const = default;
    };
    using Rows = std::vector<std::vector<std::string>>;

    // The non-empty cells, row by row and left to right within a row; no
    // address twice.
    std::vector<Cell> cells;

    // One past the last row, and one past the rightmost column, holding a cell.
    std::size_t rowCount() const;
    std::size_t width() const;

    // Dense rows, each as wide as the table: for small tables only.
    Rows toRows() const;
    static CellTable fromRows(const Rows& rows);
};

// The data cells of a sheet (header rows and the row-header column are not
// part of it), read from its sparse storage.
CellTable readDataCells(const grid::Sheet& sheet);

// Empties every data cell and writes the table from (1, 1). Header rows, the
// row-header column and formats stay as they are. Cells beyond the grid's
// largest extent are dropped.
void replaceDataCells(grid::Sheet& sheet, const CellTable& table);

}  // namespace tarvo::gridio
