/*
 * Collects the non-empty cell texts of a normalised selection, one column at a time. The steps are
 * cut down to their sign, and a walk that would visit nothing returns an empty list. For each
 * column, the stored cells within the row span are gathered, then reversed when the rows run
 * upward.
 */
#include "app/capability/selection_texts.h"

#include <algorithm>

#include "platform/grid/sheet.h"

namespace tarvo::capability {

namespace {

// A From/To pair walked by a step pointing away from To walks nothing, as a counted loop would.
bool walksAnything(int from, int to, int step) { return step < 0 ? from >= to : from <= to; }

}  // namespace

std::vector<std::string> selectionTexts(const grid::Sheet& sheet, const NormalisedSelection& sel) {
    std::vector<std::string> texts;
    // Only the sign of each step counts, so a step of 0 walks forward like a step of 1.
    const int colStep = sel.SelColStep < 0 ? -1 : 1;
    const int rowStep = sel.SelRowStep < 0 ? -1 : 1;
    if (!walksAnything(sel.SelColFrom, sel.SelColTo, colStep) ||
        !walksAnything(sel.SelRowFrom, sel.SelRowTo, rowStep))
        return texts;
    const int rowLo = std::min(sel.SelRowFrom, sel.SelRowTo);
    const int rowHi = std::max(sel.SelRowFrom, sel.SelRowTo);
    // The loop has no bound test and stops on reaching SelColTo, so it relies on the walksAnything
    // check above; from 5 to 2 with step -1 it visits columns 5, 4, 3 and 2.
    for (int col = sel.SelColFrom;; col += colStep) {
        // first marks where this column's texts begin, so a reversal touches only this column.
        const auto first = static_cast<std::ptrdiff_t>(texts.size());
        sheet.forEachInColumn(col, rowLo, rowHi,
                              [&texts](int, const std::string& text) { texts.push_back(text); });
        if (rowStep < 0) std::reverse(texts.begin() + first, texts.end());
        if (col == sel.SelColTo) break;
    }
    return texts;
}

}  // namespace tarvo::capability
