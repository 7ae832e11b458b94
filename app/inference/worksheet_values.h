#pragma once

// The numbers the interval and test commands read from the worksheet. A cell counts when its
// stored text is a number as a whole; its number is that value, read once, so an interval and a
// test of the same block see the same numbers whatever the cell's display format.

#include <vector>

#include "app/inference/inference_common.h"
#include "app/shell/normalise_selection.h"

namespace tarvo::grid {
class Sheet;
}

namespace tarvo::inference {

// The numbers of the normalised block, column by column in the direction of the drag.
std::vector<double> blockValues(const grid::Sheet& sheet, const NormalisedSelection& sel);

// The numbers of one column over the rows of the selection, in the direction of the drag.
// A column number outside the grid gives none.
std::vector<double> columnValues(const grid::Sheet& sheet, double column,
                                 const NormalisedSelection& sel);

// The rows of the selection that hold a number in either column, in the direction of the drag.
std::vector<PairedRow> pairedRows(const grid::Sheet& sheet, double column1, double column2,
                                  const NormalisedSelection& sel);

}  // namespace tarvo::inference
