/*
 * Turns a normalised selection into the cells to read: each span is clipped to 1 through the data
 * extent and walked in the selection's direction. Every cell is then read through readCell.
 * readColumn keeps each cell of one column, text cells included. readBlockNumbers keeps only the
 * numeric cells, with columns as the outer loop.
 */
#include "app/analysis_common/sheet_columns.h"

#include <algorithm>

#include "app/shell/normalise_selection.h"
#include "platform/grid/sheet.h"

namespace tarvo {

std::vector<int> clippedWalk(int from, int to, int step, int last) {
    // From 5 to 0 with last 3 gives lo 1 and hi 3; a step of −1 then walks 3, 2, 1. A span past
    // the data (10 to 12, last 8) gives lo 10 above hi 8 and an empty walk.
    const int lo = std::max(1, std::min(from, to));
    const int hi = std::min(last, std::max(from, to));
    std::vector<int> out;
    if (lo > hi) return out;
    out.reserve(static_cast<std::size_t>(hi - lo + 1));
    // Only the sign of step counts; a step of 2 still visits every row.
    if (step < 0)
        for (int i = hi; i >= lo; --i) out.push_back(i);
    else
        for (int i = lo; i <= hi; ++i) out.push_back(i);
    return out;
}

std::vector<CellValue> readColumn(const grid::Sheet& sheet, int col,
                                  const NormalisedSelection& sel) {
    std::vector<CellValue> out;
    const std::vector<int> rows =
        clippedWalk(sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep, sheet.DataRowCnt());
    out.reserve(rows.size());
    for (int row : rows) out.push_back(readCell(sheet.text(col, row)));
    return out;
}

std::vector<double> readBlockNumbers(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    std::vector<double> out;
    // The rows are worked out once and walked again for each column.
    const std::vector<int> rows =
        clippedWalk(sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep, sheet.DataRowCnt());
    for (int col : clippedWalk(sel.SelColFrom, sel.SelColTo, sel.SelColStep, sheet.DataColCnt()))
        for (int row : rows) {
            const CellValue c = readCell(sheet.text(col, row));
            if (c.numeric) out.push_back(c.value);
        }
    return out;
}

}  // namespace tarvo
