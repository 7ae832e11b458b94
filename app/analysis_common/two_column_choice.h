#pragma once

// The selection check of the commands that compare two worksheet columns chosen in the
// two-list dialog: which shape the selection has, and the rows and columns it gives.

#include "app/shell/normalise_selection.h"

namespace tarvo {

enum class TwoColumnShape {
    Accepted,       // the fields are filled: two or more columns to choose from
    EmptySheet,     // the worksheet holds no data
    WholeRows,      // whole rows are selected
    TooFewColumns,  // one column, or a block holding fewer than two data columns
    NoData,         // a block lying wholly outside the data
    Unknown,        // a shape the grid does not report (header rows, half -1 pairs)
};

struct TwoColumnChoice {
    TwoColumnShape shape = TwoColumnShape::Unknown;
    // The steps are set for every shape but an empty sheet; the rest only when accepted.
    NormalisedSelection selection;
};

// Whole sheet and whole columns keep the columns as selected (columns beyond the data hold no
// data cell, which the analysis then refuses); a block is cut to the data, in the direction in
// which it was dragged, so that only selected cells holding data are offered and read.
TwoColumnChoice chooseTwoColumns(const RawSelection& raw);

}  // namespace tarvo
