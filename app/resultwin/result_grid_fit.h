// Result grids show every text whole: after an analysis has filled its grid, a column too
// narrow for one of its texts (at the text's own font) is widened to it, unless the text may
// run on over the empty cells to its right and they give it room enough.
#pragma once

namespace tarvo::grid {
class SheetView;
}

namespace tarvo {

// Rows measured from the top and from the bottom of a long grid. The texts of a result column
// share their form (the same statistic, the same number format), so a long grid is judged by
// these rows: widening stays quick at a million rows.
inline constexpr int kFitHeadRows = 2000;
inline constexpr int kFitTailRows = 500;

// Widens the columns of `view`'s grid whose texts (cells and column headers) would be cut.
// Never narrows a column and leaves hidden columns alone.
void fitResultGridColumns(grid::SheetView& view);

}  // namespace tarvo
