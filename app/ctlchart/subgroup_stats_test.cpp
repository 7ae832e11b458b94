/*
 * Tests subgroup reading: per-row mean, range and deviation, accuracy on a large offset, the three
 * empty-cell rules, first-value counting, bounds checks and the compensated sum. blockOf builds a
 * CellBlock from literal rows, with NaN marking an absent cell.
 */
#include "app/ctlchart/subgroup_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace tarvo {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// A block from rows of numbers, NaN standing for an empty or non-numeric cell.
CellBlock blockOf(std::initializer_list<std::initializer_list<double>> rows) {
    // The column count comes from the first row, so rows are expected to share its length; a
    // longer row makes at() throw.
    CellBlock b(rows.size(), rows.begin()->size());
    std::size_t r = 0;
    for (const auto& row : rows) {
        std::size_t c = 0;
        for (double v : row) {
            if (!std::isnan(v)) b.at(r, c) = v;
            ++c;
        }
        ++r;
    }
    return b;
}

TEST(SubgroupStats, MeanRangeAndDeviationOfEachRow) {
    const CellBlock b = blockOf({{1, 2, 3, 4}, {5, 5, 5, 5}});
    const SubgroupReading r = readSubgroups(b, EmptyCellRule::RefuseAny);
    ASSERT_FALSE(r.failed());
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].count, 4u);
    EXPECT_DOUBLE_EQ(r.groups[0].mean, 2.5);
    EXPECT_DOUBLE_EQ(r.groups[0].range, 3);
    // For 1, 2, 3, 4 the mean is 2.5 and the squared deviations sum to 2.25+0.25+0.25+2.25 = 5,
    // divided by n − 1 = 3.
    EXPECT_NEAR(r.groups[0].stddev, std::sqrt(5.0 / 3.0), 1e-15);
    EXPECT_EQ(r.groups[1].range, 0);
    EXPECT_EQ(r.groups[1].stddev, 0);
}

TEST(SubgroupStats, DeviationStaysRightOnALargeOffset) {
    // 1e8 + 0.1 is not exact in a double, so a tolerance is used instead of equality.
    const SubgroupStats s = subgroupStats({1e8 + 0.1, 1e8 + 0.2, 1e8 + 0.3});
    EXPECT_NEAR(s.stddev, 0.1, 1e-7);
    EXPECT_NEAR(s.range, 0.2, 1e-7);
    EXPECT_TRUE(std::isnan(subgroupStats({4}).stddev));
}

TEST(SubgroupStats, EmptyCellRules) {
    // Column 3 is empty in every row of `columnEmpty` and in one row only of `holeInRow`.
    const CellBlock columnEmpty = blockOf({{1, 2, kNone}, {3, 5, kNone}, {2, 2, kNone}});
    const CellBlock holeInRow = blockOf({{1, 2, 3}, {3, 5, 4}, {2, 2, kNone}});

    // Column 3 holds no number anywhere, so it is ignored and each subgroup keeps 2 values.
    const SubgroupReading skipped = readSubgroups(columnEmpty, EmptyCellRule::SkipEmptyColumns);
    ASSERT_FALSE(skipped.failed());
    for (const SubgroupStats& g : skipped.groups) EXPECT_EQ(g.count, 2u);

    // Column 3 holds numbers in rows 0 and 1, so its gap in row 2 fails, and the two earlier
    // groups remain.
    const SubgroupReading hole = readSubgroups(holeInRow, EmptyCellRule::SkipEmptyColumns);
    ASSERT_TRUE(hole.failed());
    EXPECT_EQ(*hole.failedRow, 2u);
    EXPECT_EQ(hole.groups.size(), 2u);

    // RefuseAny fails on the first empty cell, which is in row 0.
    EXPECT_EQ(*readSubgroups(columnEmpty, EmptyCellRule::RefuseAny).failedRow, 0u);

    const SubgroupReading varying = readSubgroups(holeInRow, EmptyCellRule::SkipEmptyCells);
    ASSERT_FALSE(varying.failed());
    // Row 2 drops its empty cell and keeps 2 values, while the full rows keep 3.
    EXPECT_EQ(varying.groups[2].count, 2u);
    EXPECT_EQ(varying.groups[0].count, 3u);
}

TEST(SubgroupStats, RowsWithFirstValue) {
    // Only the middle row has a number in column 0.
    EXPECT_EQ(countRowsWithFirstValue(blockOf({{kNone, 1}, {2, 3}, {kNone, 4}})), 1u);
    EXPECT_EQ(countRowsWithFirstValue(CellBlock{}), 0u);
}

TEST(SubgroupStats, CellOutsideTheBlockThrows) {
    CellBlock b(2, 2);
    EXPECT_THROW(b.at(2, 0), std::out_of_range);
    EXPECT_THROW(b.at(0, 2), std::out_of_range);
}

TEST(StableSum, KeepsSmallTermsBesideALargeOne) {
    StableSum s;
    s.add(1e16);
    // Each 1.0 vanishes from a sum of 1e16 but is kept in the compensation.
    for (int i = 0; i < 10; ++i) s.add(1.0);
    s.add(-1e16);
    EXPECT_EQ(s.value(), 10.0);
}

}  // namespace
}  // namespace tarvo
