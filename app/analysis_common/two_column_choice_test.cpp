// The selection check of the two-column commands: shapes, the rows and columns they give, and
// blocks cut to the data.

#include "app/analysis_common/two_column_choice.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

RawSelection raw(int dataCols, int dataRows, int c1, int r1, int c2, int r2) {
    RawSelection s;
    s.DataColCnt = dataCols;
    s.DataRowCnt = dataRows;
    s.IsBlockSelected = true;
    s.SelBlockCol = c1;
    s.SelBlockRow = r1;
    s.SelBlockCol2 = c2;
    s.SelBlockRow2 = r2;
    return s;
}

TEST(TwoColumnChoice, ShapesAndTheirFields) {
    const struct {
        const char* what;
        RawSelection raw;
        TwoColumnShape shape;
        NormalisedSelection fields;  // From, To, Step of the columns, then of the rows
    } cases[] = {
        {"block inside the data",
         raw(6, 20, 3, 2, 5, 10),
         TwoColumnShape::Accepted,
         {3, 5, 1, 2, 10, 1}},
        {"block dragged right to left",
         raw(6, 20, 5, 2, 3, 10),
         TwoColumnShape::Accepted,
         {5, 3, -1, 2, 10, 1}},
        {"block dragged upwards",
         raw(6, 20, 1, 10, 2, 3),
         TwoColumnShape::Accepted,
         {1, 2, 1, 10, 3, -1}},
        {"block past both ends",
         raw(3, 20, 1, 5, 9, 99),
         TwoColumnShape::Accepted,
         {1, 3, 1, 5, 20, 1}},
        {"block past the last row only",
         raw(6, 20, 2, 5, 3, 99),
         TwoColumnShape::Accepted,
         {2, 3, 1, 5, 20, 1}},
        // Dragged back from beyond the data: only the selected data cells are read.
        {"reverse block from beyond the data",
         raw(3, 20, 5, 40, 1, 10),
         TwoColumnShape::Accepted,
         {3, 1, -1, 20, 10, -1}},
        {"whole sheet", raw(4, 40, -1, -1, -1, -1), TwoColumnShape::Accepted, {1, 4, 1, 1, 40, 1}},
        {"whole columns", raw(4, 40, 2, -1, 3, -1), TwoColumnShape::Accepted, {2, 3, 1, 1, 40, 1}},
        // Whole columns are taken as selected, also beyond the data.
        {"whole columns past the data",
         raw(4, 40, 3, -1, 6, -1),
         TwoColumnShape::Accepted,
         {3, 6, 1, 1, 40, 1}},
        {"whole rows", raw(4, 40, -1, 2, -1, 5), TwoColumnShape::WholeRows, {}},
        {"one whole column", raw(4, 40, 2, -1, 2, -1), TwoColumnShape::TooFewColumns, {}},
        {"block one column wide", raw(4, 40, 2, 1, 2, 9), TwoColumnShape::TooFewColumns, {}},
        {"whole sheet of one data column",
         raw(1, 40, -1, -1, -1, -1),
         TwoColumnShape::TooFewColumns,
         {}},
        // Cut to the data, a block from the last data column on leaves one column to choose.
        {"block from the last data column",
         raw(3, 20, 3, 1, 5, 10),
         TwoColumnShape::TooFewColumns,
         {}},
        {"block right of the data", raw(3, 20, 5, 1, 7, 10), TwoColumnShape::NoData, {}},
        {"block below the data", raw(3, 20, 1, 30, 2, 40), TwoColumnShape::NoData, {}},
        {"reverse block below the data", raw(3, 20, 2, 40, 1, 30), TwoColumnShape::NoData, {}},
        {"header row in the block", raw(3, 20, 1, 0, 2, 5), TwoColumnShape::Unknown, {}},
        {"empty sheet", raw(0, 0, 1, 1, 2, 5), TwoColumnShape::EmptySheet, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TwoColumnChoice choice = chooseTwoColumns(c.raw);
        EXPECT_EQ(choice.shape, c.shape);
        if (c.shape != TwoColumnShape::Accepted) continue;
        const NormalisedSelection& s = choice.selection;
        EXPECT_EQ(s.SelColFrom, c.fields.SelColFrom);
        EXPECT_EQ(s.SelColTo, c.fields.SelColTo);
        EXPECT_EQ(s.SelColStep, c.fields.SelColStep);
        EXPECT_EQ(s.SelRowFrom, c.fields.SelRowFrom);
        EXPECT_EQ(s.SelRowTo, c.fields.SelRowTo);
        EXPECT_EQ(s.SelRowStep, c.fields.SelRowStep);
    }
}

}  // namespace
}  // namespace tarvo
