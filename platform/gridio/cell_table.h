// A block of cell texts as the exchange formats hold it: rows of fields, the
// first row landing in data row 1 and the first field in data column 1.
#pragma once

#include <string>
#include <vector>

namespace tarvo::grid {
class Sheet;
}

namespace tarvo::gridio {

struct CellTable {
    std::vector<std::vector<std::string>> rows;

    // Widest row.
    std::size_t width() const;
};

// The data cells 1..DataRowCnt x 1..DataColCnt, every row as wide as the
// widest; header rows and the row-header column are not part of it.
CellTable readDataCells(const grid::Sheet& sheet);

// Empties every data cell and writes the table from (1, 1). Header rows, the
// row-header column and formats stay as they are.
void replaceDataCells(grid::Sheet& sheet, const CellTable& table);

}  // namespace tarvo::gridio
