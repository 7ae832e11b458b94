/*
 * Walks a normalised block in reading order. The columns are taken one by one in the drag's
 * direction, and the sheet is asked only for the stored cells between rowMin and rowMax, each
 * turned into an offset from SelRowFrom. The size, one-column and pooled readers all rest on that
 * walk, and on its rule that only a step's sign counts.
 */
#include "app/shell/selection_values.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"

namespace tarvo {

namespace {

int stepOf(int step) { return step < 0 ? -1 : 1; }
bool walksAnything(int from, int to, int step) { return step < 0 ? from >= to : from <= to; }

}  // namespace

void forEachSelectedCell(const grid::Sheet& sheet, const NormalisedSelection& sel,
                         const std::function<void(std::size_t row, std::size_t column,
                                                  std::optional<double> value)>& fn) {
    const int colStep = stepOf(sel.SelColStep);
    const int rowStep = stepOf(sel.SelRowStep);
    if (!walksAnything(sel.SelColFrom, sel.SelColTo, colStep) ||
        !walksAnything(sel.SelRowFrom, sel.SelRowTo, rowStep))
        return;
    std::size_t column = 0;
    // The column is tested after its cells are read, so SelColTo is always visited; the
    // walksAnything check guarantees that ±1 steps reach it.
    for (int col = sel.SelColFrom;; col += colStep, ++column) {
        sheet.forEachInColumn(
            col, sel.rowMin(), sel.rowMax(), [&](int row, const std::string& text) {
                // A drag from row 3 up to row 1 (step -1) turns sheet row 1 into offset (1 − 3) ×
                // −1 = 2, the last in reading order.
                const int offset = (row - sel.SelRowFrom) * rowStep;
                fn(static_cast<std::size_t>(offset), column, numtext::parseNumber(text));
            });
        if (col == sel.SelColTo) break;
    }
}

SelectedBlockSize selectedBlockSize(const NormalisedSelection& sel) {
    SelectedBlockSize size;
    if (walksAnything(sel.SelRowFrom, sel.SelRowTo, stepOf(sel.SelRowStep)))
        size.rows = static_cast<std::size_t>(sel.rowCount());
    if (walksAnything(sel.SelColFrom, sel.SelColTo, stepOf(sel.SelColStep)))
        size.columns = static_cast<std::size_t>(sel.colCount());
    return size;
}

std::vector<std::optional<double>> selectedColumnCells(const grid::Sheet& sheet,
                                                       const NormalisedSelection& sel, int column) {
    NormalisedSelection one = sel;
    // Narrowed to one sheet column, the walk reports column 0 only. Its row offsets index cells,
    // which holds every block row, so rows with no stored text stay empty.
    one.SelColFrom = one.SelColTo = column;
    std::vector<std::optional<double>> cells;
    if (walksAnything(sel.SelRowFrom, sel.SelRowTo, stepOf(sel.SelRowStep)))
        cells.resize(static_cast<std::size_t>(sel.rowCount()));
    forEachSelectedCell(
        sheet, one,
        [&cells](std::size_t row, std::size_t, std::optional<double> v) { cells[row] = v; });
    return cells;
}

std::vector<double> selectedNumbers(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    std::vector<double> values;
    // Capping by the sheet's stored cells keeps a whole-column block from reserving a slot per
    // row.
    values.reserve(std::min(sheet.cellCount(), static_cast<std::size_t>(sel.colCount()) *
                                                   static_cast<std::size_t>(sel.rowCount())));
    std::size_t columnStart = 0;
    std::size_t currentColumn = 0;
    forEachSelectedCell(sheet, sel, [&](std::size_t, std::size_t column, std::optional<double> v) {
        if (!v) return;
        // Each column's numbers arrive with rows ascending. For an upward drag, a column's run is
        // reversed when the next column's first number arrives, and the last run is reversed after
        // the walk.
        if (column != currentColumn) {
            if (sel.SelRowStep < 0)
                std::reverse(values.begin() + static_cast<std::ptrdiff_t>(columnStart),
                             values.end());
            columnStart = values.size();
            currentColumn = column;
        }
        values.push_back(*v);
    });
    if (sel.SelRowStep < 0)
        std::reverse(values.begin() + static_cast<std::ptrdiff_t>(columnStart), values.end());
    return values;
}

}  // namespace tarvo
