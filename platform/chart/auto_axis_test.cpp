/*
 * Table-driven checks of NiceStep and NiceScale, covering 1-2-5 rounding, bounds snapped to
 * multiples, exact decimal bounds, widened single values, non-finite and swapped input, and fixed
 * bounds.
 */
#include "platform/chart/auto_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvo::chart {
namespace {

// 0.0, -3.0 and NaN fail the raw > 0 and finite guard, so each gets the fallback step 1.
TEST(NiceStepTest, RoundsUpToOneTwoFive) {
    struct Case {
        double raw, step;
    } cases[] = {
        {0.13, 0.2},
        {1.0, 1.0},
        {1.2, 2.0},
        {2.0, 2.0},
        {2.1, 5.0},
        {7.0, 10.0},
        {12.5, 20.0},
        {0.0007, 0.001},
        {0.0, 1.0},
        {-3.0, 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_DOUBLE_EQ(NiceStep(c.raw), c.step);
    }
}

// Traces: -3.7..12.3 has span 16 / 8 = 2, so the step is 2; floor(-1.85) = -2 gives -4 and
// ceil(6.15) = 7 gives 14. For 5..5, widening gives 4.5..5.5 and the step 0.2; floor(22.5) = 22
// gives 4.4 and ceil(27.5) = 28 gives 5.6.
TEST(NiceScaleTest, ChoosesBoundsOnMultiplesOfTheInterval) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double lo, hi;
        AxisScale expected;
    } cases[] = {
        {"0..100", 0, 100, {0, 100, 20}},
        {"point numbers 1..12", 1, 12, {0, 12, 2}},
        {"bounds on multiples stay", 0, 20, {0, 20, 5}},
        {"decimal bounds come out exact", 0.3, 0.7, {0.3, 0.7, 0.05}},
        {"negative minimum", -3.7, 12.3, {-4, 14, 2}},
        {"swapped extents", 12.3, -3.7, {-4, 14, 2}},
        {"single value sits in the middle", 5, 5, {4.4, 5.6, 0.2}},
        {"single zero", 0, 0, {-0.6, 0.6, 0.2}},
        {"no finite data", nan, nan, {0, 1, 0.2}},
        {"tiny span", 1.0001, 1.0009, {1.0001, 1.0009, 0.0001}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale s = NiceScale(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(s.min, c.expected.min);
        EXPECT_DOUBLE_EQ(s.max, c.expected.max);
        EXPECT_DOUBLE_EQ(s.step, c.expected.step);
    }
}

// With fixed -5, the span is -5..13, and 18 / 8 = 2.25 rounds up to the step 5; the maximum is
// ceil(2.6) = 3 steps, which is 15. With both bounds fixed, the span 1 / 8 = 0.125 gives the step
// 0.2.
TEST(NiceScaleTest, FixedBoundIsKeptAndTheIntervalFitsTheNewSpan) {
    const AxisScale s = NiceScale(0, 13, -5.0, std::nullopt);
    EXPECT_EQ(s.min, -5.0);
    EXPECT_EQ(s.max, 15.0);
    EXPECT_EQ(s.step, 5.0);

    const AxisScale both = NiceScale(0, 13, 1.5, 2.5);
    EXPECT_EQ(both.min, 1.5);
    EXPECT_EQ(both.max, 2.5);
    EXPECT_DOUBLE_EQ(both.step, 0.2);
}

}  // namespace
}  // namespace tarvo::chart
