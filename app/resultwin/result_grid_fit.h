// Result grids show every text whole: after an analysis has filled its grid, a column too
// narrow for one of its texts (at the text's own font) is widened to it, unless the text may
// run on over the empty cells to its right and they give it room enough.
#pragma once

namespace tarvo::grid {
class SheetView;
}

namespace tarvo {

// Widens the columns of `view`'s grid whose texts (cells, column headers and row titles) would
// be cut. Never narrows a column and leaves hidden columns alone. Every row counts; a grid whose
// sheet keeps its text shapes (as result grids do) is measured by them, so that a million rows
// of one look cost about what a hundred do.
void fitResultGridColumns(grid::SheetView& view);

}  // namespace tarvo
