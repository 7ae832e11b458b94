#include "platform/gridio/cell_table.h"

#include <algorithm>

#include "platform/grid/sheet.h"

namespace tarvo::gridio {

std::size_t CellTable::width() const {
    std::size_t w = 0;
    for (const auto& row : rows) w = std::max(w, row.size());
    return w;
}

CellTable readDataCells(const grid::Sheet& sheet) {
    CellTable table;
    const int rows = sheet.DataRowCnt();
    const int cols = sheet.DataColCnt();
    if (rows <= 0 || cols <= 0) return table;
    table.rows.assign(static_cast<std::size_t>(rows),
                      std::vector<std::string>(static_cast<std::size_t>(cols)));
    for (int c = 1; c <= cols; ++c) {
        sheet.forEachInColumn(c, 1, rows, [&](int r, const std::string& text) {
            table.rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = text;
        });
    }
    return table;
}

void replaceDataCells(grid::Sheet& sheet, const CellTable& table) {
    sheet.ClearRange(grid::kAll, grid::kAll, grid::kAll, grid::kAll, true);
    for (std::size_t r = 0; r < table.rows.size() && r < static_cast<std::size_t>(grid::kMaxExtent);
         ++r) {
        const auto& row = table.rows[r];
        for (std::size_t c = 0; c < row.size() && c < static_cast<std::size_t>(grid::kMaxExtent);
             ++c) {
            if (!row[c].empty())
                sheet.setText(static_cast<int>(c + 1), static_cast<int>(r + 1), row[c]);
        }
    }
}

}  // namespace tarvo::gridio
