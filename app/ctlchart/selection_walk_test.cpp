#include "app/ctlchart/selection_walk.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(SelectionWalk, WalksInTheStepsDirectionAndNeverAway) {
    struct Case {
        int from, to, step;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, 3, 1, {1, 2, 3}},
        {3, 1, -1, {3, 2, 1}},
        {2, 2, 1, {2}},
        {2, 2, -1, {2}},
        // A step pointing away from the far end walks nothing, as a counted loop would.
        {3, 1, 1, {}},
        {1, 3, -1, {}},
        {1, 2, 0, {1, 2}},  // no step: forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to << " by " << c.step);
        EXPECT_EQ(selectionIndices(c.from, c.to, c.step), c.expected);
    }
}

}  // namespace
}  // namespace tarvo
