/*
 * Converts between the sparse CellTable and dense rows, and between a CellTable and a sheet's data
 * cells, moving 0-based table addresses to the sheet's 1-based ones. rowCount takes the last
 * cell's row, so it depends on cells being kept in row order, while width scans every cell.
 */
#include "platform/gridio/cell_table.h"

#include <algorithm>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {

// With cells at rows 0 and 3 the count is 4; an empty table has 0.
std::size_t CellTable::rowCount() const { return cells.empty() ? 0 : cells.back().row + 1; }

std::size_t CellTable::width() const {
    std::size_t w = 0;
    for (const Cell& cell : cells) w = std::max(w, cell.col + 1);
    return w;
}

CellTable::Rows CellTable::toRows() const {
    // Cells {0,1,"a"} and {3,0,"b"} give 4 rows, each of width 2.
    Rows rows(rowCount(), std::vector<std::string>(width()));
    for (const Cell& cell : cells) rows[cell.row][cell.col] = cell.text;
    return rows;
}

// The row-major loops keep the required cell order; empty texts are skipped, so trailing empty
// rows and columns vanish.
CellTable CellTable::fromRows(const Rows& rows) {
    CellTable table;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) table.cells.push_back({r, c, rows[r][c]});
    return table;
}

CellTable readDataCells(const grid::Sheet& sheet) {
    CellTable table;
    table.cells.reserve(sheet.cellCount());
    // The sheet hands its cells over column by column; a stable sort by row
    // keeps the columns of each row in order.
    sheet.forEachDataCell([&](int col, int row, const std::string& text) {
        // Sheet row 1 and column 1 become table row 0 and column 0.
        table.cells.push_back(
            {static_cast<std::size_t>(row - 1), static_cast<std::size_t>(col - 1), text});
    });
    std::stable_sort(
        table.cells.begin(), table.cells.end(),
        [](const CellTable::Cell& a, const CellTable::Cell& b) { return a.row < b.row; });
    return table;
}

void replaceDataCells(grid::Sheet& sheet, const CellTable& table) {
    sheet.ClearRange(grid::kAll, grid::kAll, grid::kAll, grid::kAll, true);
    constexpr auto kLimit = static_cast<std::size_t>(grid::kMaxExtent);
    for (const CellTable::Cell& cell : table.cells) {
        // Cells at or beyond the grid's largest extent are skipped rather than narrowed to int.
        if (cell.row >= kLimit || cell.col >= kLimit) continue;
        sheet.setText(static_cast<int>(cell.col + 1), static_cast<int>(cell.row + 1), cell.text);
    }
}

}  // namespace tarvo::gridio
