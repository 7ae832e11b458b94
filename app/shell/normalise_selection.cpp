#include "app/shell/normalise_selection.h"

#include <algorithm>
#include <cstdlib>

#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

SelectionOutcome refuse(const QString& text) { return SelectionOutcome{std::nullopt, text}; }

int columnsOf(const RawSelection& raw) { return std::abs(raw.SelBlockCol2 - raw.SelBlockCol) + 1; }

// Only a block's second corner is clipped to the data; its first is taken as selected.
int clippedEnd(int second, int dataEnd) { return second >= dataEnd ? dataEnd : second; }

// One direction of a block beyond the data: a range that walks nothing (the first bound beyond
// the data, the last at its end), or clipped as in any block.
void placeBeyondData(bool walksNothing, int first, int second, int dataEnd, int& from, int& to,
                     int& step) {
    if (!walksNothing) {
        to = clippedEnd(second, dataEnd);
        return;
    }
    from = std::max(std::min(first, second), dataEnd + 1);
    to = dataEnd;
    step = 1;
}

}  // namespace

RawSelection rawSelectionOf(const grid::Sheet& sheet) {
    RawSelection raw;
    raw.DataRowCnt = sheet.DataRowCnt();
    raw.DataColCnt = sheet.DataColCnt();
    raw.IsBlockSelected = sheet.IsBlockSelected();
    raw.SelBlockCol = sheet.SelBlockCol();
    raw.SelBlockRow = sheet.SelBlockRow();
    raw.SelBlockCol2 = sheet.SelBlockCol2();
    raw.SelBlockRow2 = sheet.SelBlockRow2();
    return raw;
}

SelectionOutcome NormaliseSelection(const RawSelection& raw, const SelectionRules& rules) {
    if (raw.DataRowCnt == 0 && raw.DataColCnt == 0) return refuse(kNoDataText);

    if (rules.beyondDataTestedFirst &&
        ((raw.SelBlockCol > raw.DataColCnt && raw.SelBlockCol2 > raw.DataColCnt) ||
         (raw.SelBlockRow > raw.DataRowCnt && raw.SelBlockRow2 > raw.DataRowCnt))) {
        return refuse(kNoDataText);
    }

    NormalisedSelection sel;
    sel.SelColStep = raw.SelBlockCol2 >= raw.SelBlockCol ? 1 : -1;
    sel.SelRowStep = raw.SelBlockRow2 >= raw.SelBlockRow ? 1 : -1;

    if (rules.blockRequired && !raw.IsBlockSelected) return refuse(rules.noBlockText);

    const bool allCols = raw.SelBlockCol == -1 && raw.SelBlockCol2 == -1;
    const bool allRows = raw.SelBlockRow == -1 && raw.SelBlockRow2 == -1;

    if (allCols && allRows) {
        if (rules.wholeSheetColumnsCounted && raw.DataColCnt < rules.columnsNeeded)
            return refuse(rules.tooFewColumnsText);
        sel.SelColFrom = 1;
        sel.SelColTo = raw.DataColCnt;
        sel.SelRowFrom = 1;
        sel.SelRowTo = raw.DataRowCnt;
        sel.SelColStep = sel.SelRowStep = 1;
        // A sheet whose data has rows but no column (or the reverse) cannot
        // happen, but an empty range must never reach an analysis.
        if (sel.SelColTo < 1 || sel.SelRowTo < 1) return refuse(kNoDataText);
        return {sel, {}};
    }

    if (allRows) {
        if (columnsOf(raw) < rules.columnsNeeded) return refuse(rules.tooFewColumnsText);
        if (raw.SelBlockCol < 1 || raw.SelBlockCol2 < 1) {
            if (rules.dialogEntry) return {};
            return refuse(kNoDataText);
        }
        sel.SelRowFrom = 1;
        sel.SelRowTo = raw.DataRowCnt;
        sel.SelRowStep = 1;
        sel.SelColFrom = raw.SelBlockCol;
        sel.SelColTo = raw.SelBlockCol2;
        if (rules.clipWholeColumns) {
            if (std::min(raw.SelBlockCol, raw.SelBlockCol2) > raw.DataColCnt) return refuse(kNoDataText);
            sel.SelColTo = raw.SelBlockCol2 >= raw.DataColCnt ? raw.DataColCnt : raw.SelBlockCol2;
        }
        if (raw.DataRowCnt < 1) return refuse(kNoDataText);
        return {sel, {}};
    }

    if (allCols) {
        if (!rules.wholeRowsAccepted) return refuse(rules.tooFewColumnsText);
        if (raw.SelBlockRow < 1 || raw.SelBlockRow2 < 1) return refuse(kNoDataText);
        if (raw.DataColCnt < 1) return refuse(kNoDataText);
        sel.SelColFrom = 1;
        sel.SelColTo = raw.DataColCnt;
        sel.SelColStep = 1;
        sel.SelRowFrom = raw.SelBlockRow;
        sel.SelRowTo = raw.SelBlockRow2;
        return {sel, {}};
    }

    if (columnsOf(raw) < rules.columnsNeeded) return refuse(rules.tooFewColumnsText);

    const bool headerOrHalfPair = raw.SelBlockRow <= 0 || raw.SelBlockRow2 <= 0 ||
                                  raw.SelBlockCol <= 0 || raw.SelBlockCol2 <= 0;
    if (headerOrHalfPair) {
        if (rules.dialogEntry) return {};
        return refuse(kNoDataText);
    }

    sel.SelRowFrom = raw.SelBlockRow;
    sel.SelColFrom = raw.SelBlockCol;
    if (rules.blockTakenWhole) {
        sel.SelRowTo = raw.SelBlockRow2;
        sel.SelColTo = raw.SelBlockCol2;
        return {sel, {}};
    }

    // A block lying wholly right of the last data column or wholly below the
    // last data row holds nothing to analyse; clipping it would reverse its
    // direction and give an empty or phantom range.
    const bool colsBeyond = std::min(raw.SelBlockCol, raw.SelBlockCol2) > raw.DataColCnt;
    const bool rowsBeyond = std::min(raw.SelBlockRow, raw.SelBlockRow2) > raw.DataRowCnt;
    if (colsBeyond || rowsBeyond) {
        if (rules.beyondDataRefused) return refuse(kNoDataText);
        const bool bothEmpty = !rules.beyondDataKeepsOtherDirection;
        placeBeyondData(colsBeyond || bothEmpty, raw.SelBlockCol, raw.SelBlockCol2, raw.DataColCnt,
                        sel.SelColFrom, sel.SelColTo, sel.SelColStep);
        placeBeyondData(rowsBeyond || bothEmpty, raw.SelBlockRow, raw.SelBlockRow2, raw.DataRowCnt,
                        sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep);
        return {sel, {}};
    }

    sel.SelRowTo = clippedEnd(raw.SelBlockRow2, raw.DataRowCnt);
    sel.SelColTo = clippedEnd(raw.SelBlockCol2, raw.DataColCnt);
    return {sel, {}};
}

}  // namespace tarvo
