/*
 * Classifies a raw grid selection for the two-column commands and, when it can be used, turns it
 * into the rows and columns to read. A -1 pair in the column fields means every column, and a -1
 * pair in the row fields means every row. A block with both ends above 0 is clipped to the data by
 * clipRange, while whole columns and the whole sheet are taken unclipped. The checks run in a
 * fixed order, so a selection takes the first shape it matches.
 */
#include "app/analysis_common/two_column_choice.h"

#include <algorithm>
#include <cstdlib>

namespace tarvo {

namespace {

// One dimension of a block cut to 1 .. last, keeping the drag direction: the end nearer the
// data is kept, the other clipped. False when nothing of the range lies within.
bool clipRange(int first, int second, int last, int& from, int& to) {
    // lo and hi are the range sorted and cut to 1 .. last, and from and to are written only when
    // true is returned. Example: first 5, second 1, last 3 gives lo 1 and hi 3, and because the
    // drag ran backwards, from is 3 and to is 1.
    const int lo = std::max(std::min(first, second), 1);
    const int hi = std::min(std::max(first, second), last);
    if (lo > hi) return false;
    if (first <= second) {
        from = lo;
        to = hi;
    } else {
        from = hi;
        to = lo;
    }
    return true;
}

}  // namespace

TwoColumnChoice chooseTwoColumns(const RawSelection& raw) {
    TwoColumnChoice choice;
    if (raw.DataRowCnt == 0 && raw.DataColCnt == 0) {
        choice.shape = TwoColumnShape::EmptySheet;
        return choice;
    }
    NormalisedSelection& sel = choice.selection;
    // The steps come from the raw ends before any clipping, so a block dragged right to left keeps
    // step -1 after it is cut. Two equal ends, -1 pairs included, give step 1.
    sel.SelColStep = raw.SelBlockCol2 >= raw.SelBlockCol ? 1 : -1;
    sel.SelRowStep = raw.SelBlockRow2 >= raw.SelBlockRow ? 1 : -1;

    const bool allCols = raw.SelBlockCol == -1 && raw.SelBlockCol2 == -1;
    const bool allRows = raw.SelBlockRow == -1 && raw.SelBlockRow2 == -1;
    const bool rowsInside = raw.SelBlockRow > 0 && raw.SelBlockRow2 > 0;
    const bool colsInside = raw.SelBlockCol > 0 && raw.SelBlockCol2 > 0;
    const bool oneColumn = raw.SelBlockCol == raw.SelBlockCol2;

    if (allCols && allRows) {
        if (raw.DataColCnt < 2) {
            choice.shape = TwoColumnShape::TooFewColumns;
            return choice;
        }
        sel.SelColFrom = 1;
        sel.SelColTo = raw.DataColCnt;
        sel.SelRowFrom = 1;
        sel.SelRowTo = raw.DataRowCnt;
        choice.shape = TwoColumnShape::Accepted;
        return choice;
    }
    if (allCols) {
        choice.shape = TwoColumnShape::WholeRows;
        return choice;
    }
    if (!colsInside || !(allRows || rowsInside)) {
        choice.shape = TwoColumnShape::Unknown;
        return choice;
    }
    // One column is judged before clipping, so a single whole column past the data is still
    // TooFewColumns rather than NoData.
    if (oneColumn) {
        choice.shape = TwoColumnShape::TooFewColumns;
        return choice;
    }
    if (allRows) {
        sel.SelColFrom = raw.SelBlockCol;
        sel.SelColTo = raw.SelBlockCol2;
        sel.SelRowFrom = 1;
        sel.SelRowTo = raw.DataRowCnt;
        choice.shape = TwoColumnShape::Accepted;
        return choice;
    }
    // Only a block reaches here. Example: columns 3 to 5 with 3 data columns clip to 3..3, which
    // passes this test but fails the width test below.
    if (!clipRange(raw.SelBlockCol, raw.SelBlockCol2, raw.DataColCnt, sel.SelColFrom,
                   sel.SelColTo) ||
        !clipRange(raw.SelBlockRow, raw.SelBlockRow2, raw.DataRowCnt, sel.SelRowFrom,
                   sel.SelRowTo)) {
        choice.shape = TwoColumnShape::NoData;
        return choice;
    }
    choice.shape = std::abs(sel.SelColTo - sel.SelColFrom) >= 1 ? TwoColumnShape::Accepted
                                                                : TwoColumnShape::TooFewColumns;
    return choice;
}

}  // namespace tarvo
