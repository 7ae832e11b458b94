// The rows and columns the column readers visit.

#include "app/analysis_common/sheet_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo {
namespace {

TEST(SheetColumns, WalkStaysInsideTheSelectionAndTheData) {
    const struct {
        int from, to, step, last;
        std::vector<int> walked;
    } cases[] = {
        {1, 4, 1, 9, {1, 2, 3, 4}},
        {4, 1, -1, 9, {4, 3, 2, 1}},
        {2, 6, 1, 3, {2, 3}},
        // Dragged backwards from beyond the data: only the selected cells that exist.
        {6, 2, -1, 3, {3, 2}},
        {5, 4, -1, 3, {}},
        {4, 5, 1, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 10 + c.to);
        EXPECT_EQ(clippedWalk(c.from, c.to, c.step, c.last), c.walked);
    }
}

}  // namespace
}  // namespace tarvo
