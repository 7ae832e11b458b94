/*
 * Tests which columns are offered for date labels and the positions and texts of order and column
 * labels.
 */
#include "app/ctlchart/x_axis_labels.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(XAxisLabels, DateColumnsLieOutsideTheBlock) {
    EXPECT_EQ(dateColumnChoices(3, 2, 2), (std::vector<int>{1, 3}));
    // The drag direction does not change the choices.
    EXPECT_EQ(dateColumnChoices(5, 4, 2), dateColumnChoices(5, 2, 4));
    EXPECT_EQ(dateColumnChoices(5, 4, 2), (std::vector<int>{1, 5}));
    // A block covering every column leaves no choice, and so does a sheet with no columns.
    EXPECT_TRUE(dateColumnChoices(3, 1, 3).empty());
    EXPECT_TRUE(dateColumnChoices(0, 1, 1).empty());
}

TEST(XAxisLabels, ByOrderAndByColumn) {
    const auto order = orderLabels(3);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2].value, 3);
    EXPECT_EQ(order[2].text, "3");
    const auto dates = columnLabels({"2024-01-02", "", "2024-01-04"});
    EXPECT_EQ(dates[0].value, 1);
    EXPECT_EQ(dates[0].text, "2024-01-02");
    EXPECT_EQ(dates[1].text, "");
}

}  // namespace
}  // namespace tarvo
