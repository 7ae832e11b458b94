// Where a text too wide for its cell is drawn, on the screen and on the printed page alike, and
// what the result grids widen their columns for: as in every spreadsheet, a left-aligned or
// centred text runs on over the empty cells to its right, up to the first that holds a text,
// until it has room; a right-aligned text (a number, mostly) stays in its cell.
#pragma once

#include "platform/grid/sheet.h"

namespace tarvo::grid {

constexpr bool textRunsOn(int typeHAlign) {
    return typeHAlign == kAlignLeft || typeHAlign == kAlignCenter;
}

// The columns a text covers, from its own to `last`, and their width together.
template <typename Size>
struct TextRun {
    int last;
    Size room;
};

// The run of a text `needed` wide in column `col`. The columns are the caller's: next(k) gives
// the shown column after k, or -1 past the last one the run may reach (the edge of the view or
// of the page); width(k) is a column's width and empty(k) whether its cell holds no text.
template <typename Size, typename Next, typename Width, typename Empty>
TextRun<Size> textRun(int col, int typeHAlign, Size needed, Next next, Width width, Empty empty) {
    TextRun<Size> run{col, static_cast<Size>(width(col))};
    if (!textRunsOn(typeHAlign)) return run;
    for (int k = next(col); k >= 0 && run.room < needed && empty(k); k = next(k)) {
        run.last = k;
        run.room += static_cast<Size>(width(k));
    }
    return run;
}

}  // namespace tarvo::grid
