#pragma once

// The texts of the normalised block of a worksheet in the order the capability study and the
// descriptive statistics pool them: column by column from the first column of the drag to the
// last, each column's rows in the direction of the drag. Empty cells are left out, as the
// computations skip them anyway; a sheet of a million rows is read by its stored cells only.

#include <string>
#include <vector>

#include "app/shell/normalise_selection.h"

namespace tarvo::grid {
class Sheet;
}

namespace tarvo::capability {

std::vector<std::string> selectionTexts(const grid::Sheet& sheet, const NormalisedSelection& sel);

}  // namespace tarvo::capability
