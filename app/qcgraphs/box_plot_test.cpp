/*
 * Checks the box plot statistics on small samples, the clamping of quartile positions for one or
 * two values, and the width and stroke tables for one to ten columns.
 */
#include "app/qcgraphs/box_plot.h"

#include <gtest/gtest.h>

namespace tarvo::qcgraphs {
namespace {

TEST(BoxPlot, QuartilesInterpolateBetweenOrderStatistics) {
    // "x" and the empty text are skipped, leaving 1 to 8: q1 at position 9/4 = 2.25 gives 2.25,
    // and q3 at 6.75 gives 6.75.
    const auto s = boxStatistics({"8", "3", "x", "", "1", "2", "5", "4", "7", "6"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->n, 8u);
    EXPECT_DOUBLE_EQ(s->q1, 2.25);
    EXPECT_DOUBLE_EQ(s->median, 4.5);
    EXPECT_DOUBLE_EQ(s->q3, 6.75);
    EXPECT_DOUBLE_EQ(s->iqr, 4.5);
    EXPECT_EQ(boxTableTexts(*s),
              (std::vector<std::string>{"8", "1", "2.25", "4.5", "6.75", "8", "7", "4.5"}));

    const auto seven = boxStatistics({"1", "2", "3", "4", "5", "6", "7"});
    EXPECT_DOUBLE_EQ(seven->q1, 2);
    EXPECT_DOUBLE_EQ(seven->q3, 6);
    // With three values, positions 1 and 3 are whole, so the quartiles are the end values.
    const auto three = boxStatistics({"3", "1", "2"});
    EXPECT_DOUBLE_EQ(three->q1, 1);
    EXPECT_DOUBLE_EQ(three->median, 2);
    EXPECT_DOUBLE_EQ(three->q3, 3);
}

// One or two values put the quartile positions outside the sorted values: they take the ends.
TEST(BoxPlot, OneOrTwoValuesStayWithinTheValues) {
    const auto one = boxStatistics({"5"});
    ASSERT_TRUE(one);
    EXPECT_DOUBLE_EQ(one->q1, 5);
    EXPECT_DOUBLE_EQ(one->q3, 5);
    const auto two = boxStatistics({"2", "4"});
    EXPECT_DOUBLE_EQ(two->q1, 2);
    EXPECT_DOUBLE_EQ(two->q3, 4);
    EXPECT_DOUBLE_EQ(two->median, 3);
    EXPECT_FALSE(boxStatistics({"a", ""}));
}

TEST(BoxPlot, BoxWidthsByColumnCount) {
    // For k = 2: 0.93 × 150 = 139.5, rounded half to even to 140, with a stroke of 70.
    const int widths[] = {150, 140, 129, 118, 108, 97, 87, 76, 66, 55};
    const int strokes[] = {75, 70, 64, 59, 54, 48, 44, 38, 33, 28};
    for (std::size_t k = 1; k <= 10; ++k) {
        EXPECT_EQ(boxWidth(k), widths[k - 1]) << k;
        EXPECT_EQ(boxStrokeLength(k), strokes[k - 1]) << k;
    }
}

}  // namespace
}  // namespace tarvo::qcgraphs
