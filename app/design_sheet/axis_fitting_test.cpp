#include "app/design_sheet/axis_fitting.h"

#include <gtest/gtest.h>

namespace tarvo::doe {
namespace {

TEST(AxisFitting, DecimalsOfTheFractionalPart) {
    const struct {
        double v;
        int decimals;
    } cases[] = {{12.25, 2}, {0.25, 2}, {3.5, 1}, {12.34, 2}, {12, -1}, {-3.7, 1}, {0.000015, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(decimalsOfFraction(c.v), c.decimals);
    }
}

// The one-way chart's maximum and minimum where an extreme of the data is the
// limit the chart chose; both axes end up with the same limits.
TEST(AxisFitting, OneWayLimitsGoOutwardFromTheExtremes) {
    const struct {
        const char* name;
        AxisRange means, intervals;
        double min, max;
    } cases[] = {
        {"max 12.34", {0, 12.34, 5, 12.34}, {0, 12, 4, 12}, 0, 12.4},
        {"max 12.36", {0, 12.36, 5, 12.36}, {0, 12, 4, 12}, 0, 12.4},
        {"whole max", {0, 12, 5, 12}, {0, 10, 4, 10}, 0, 12.12},
        {"min 3.25", {3.25, 20, 3.25, 15}, {3.5, 20, 4, 18}, 3.15, 20},
        {"min 3.5", {3.5, 20, 3.5, 15}, {4, 20, 4, 18}, 2.5, 20},
        {"whole min", {3, 20, 3, 15}, {4, 20, 4, 18}, 2.97, 20},
        // Only the intervals' axis has its minimum at the data.
        {"interval min", {-10, 30, -5, 25}, {-12.25, 30, -12.25, 28}, -12.26, 30},
        // Whole negative extremes get room below and above, never less.
        {"negative whole", {-3, -1, -3, -1}, {-2.5, -1, -2.5, -1.5}, -3.03, -0.99},
        // The intervals' automatic 0 does not give way to a means' minimum
        // above the lowest interval end (levels 1 to 9, three by three).
        {"interval below the means", {2, 10, 2, 8}, {0, 10, 0.587, 9.413}, 0, 10},
        // Limits beyond the data stay.
        {"inside", {0, 30, 5, 25}, {0, 30, 4, 26}, 0, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedY y = fitOneWayAxes(c.means, c.intervals);
        EXPECT_NEAR(y.min, c.min, 1e-9);
        EXPECT_NEAR(y.max, c.max, 1e-9);
        const double lowest = std::min(*c.means.dataMin, *c.intervals.dataMin);
        const double highest = std::max(*c.means.dataMax, *c.intervals.dataMax);
        EXPECT_LE(y.min, lowest);
        EXPECT_GE(y.max, highest);
    }
}

TEST(AxisFitting, MainEffectLimitsMoveOffTheExtremeMeans) {
    const struct {
        double limit;
        bool isMax;
        double moved;
    } cases[] = {{12, true, 13},     {12.5, true, 12.6}, {1.25, true, 1.26},
                 {-3.7, true, -3.6}, {3.5, false, 3.4},  {0, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        AxisRange a;
        a.min = c.isMax ? c.limit - 10 : c.limit;
        a.max = c.isMax ? c.limit : c.limit + 10;
        a.dataMin = a.min + (c.isMax ? 1 : 0);
        a.dataMax = a.max - (c.isMax ? 0 : 1);
        const FittedY y = nudgeAxisLimits(a);
        EXPECT_NEAR(c.isMax ? y.max : y.min, c.moved, 1e-9);
        EXPECT_DOUBLE_EQ(c.isMax ? y.min : y.max, c.isMax ? a.min : a.max);
    }
    // Without data the limits stay.
    AxisRange empty;
    const FittedY y = nudgeAxisLimits(empty);
    EXPECT_EQ(y.min, 0);
    EXPECT_EQ(y.max, 1);
}

}  // namespace
}  // namespace tarvo::doe
