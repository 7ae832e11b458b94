// The numbers of the selected block, as every analysis that pools or arranges a block reads
// them: each cell read once, straight into a number; empty cells and texts that are not wholly
// a number are no values. A column of a million rows is read by its stored cells only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "app/shell/normalise_selection.h"

namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

// fn(row, column, value) for each cell of the block that holds a text, row and column counted
// from 0 in reading order (the direction of the drag), value empty for a text that is not wholly
// a number; column by column, each column's rows ascending on the sheet. A From/To pair walked
// by a step pointing away from To walks nothing, as a counted loop would.
void forEachSelectedCell(const grid::Sheet& sheet, const NormalisedSelection& sel,
                         const std::function<void(std::size_t row, std::size_t column,
                                                  std::optional<double> value)>& fn);

// The rows and columns of the block, each direction on its own: none for a pair walked by a
// step pointing away from To. A block of rows without columns walks rows holding no cell.
struct SelectedBlockSize {
    std::size_t rows = 0;
    std::size_t columns = 0;
};
SelectedBlockSize selectedBlockSize(const NormalisedSelection& sel);

// The cells of one sheet column over the block's rows, in reading order: each its number, or
// empty.
std::vector<std::optional<double>> selectedColumnCells(const grid::Sheet& sheet,
                                                       const NormalisedSelection& sel, int column);

// The numbers of the block pooled in reading order: column by column from the first column of
// the drag to the last, each column's rows in the direction of the drag.
std::vector<double> selectedNumbers(const grid::Sheet& sheet, const NormalisedSelection& sel);

}  // namespace tarvo
