#pragma once

// Reading the active worksheet for these analyses: the cells of one column over the rows of
// the normalised selection, or the numbers of the whole block in reading order. The rows and
// columns walked are the selection's, in its drag direction, intersected with the data extent:
// a block dragged backwards or beyond the data reads only selected cells that exist.

#include <vector>

#include "app/analysis_common/analysis_cells.h"

namespace tarvo {

struct NormalisedSelection;
namespace grid {
class Sheet;
}

// The visited rows (or columns) from `from` to `to` by `step`, within 1 .. `last`.
std::vector<int> clippedWalk(int from, int to, int step, int last);

std::vector<CellValue> readColumn(const grid::Sheet& sheet, int col,
                                  const NormalisedSelection& sel);

// The numbers of the block, column by column, each column's rows in the drag direction.
std::vector<double> readBlockNumbers(const grid::Sheet& sheet, const NormalisedSelection& sel);

}  // namespace tarvo
