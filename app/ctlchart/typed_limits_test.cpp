/*
 * Tests the typed-limit checks in both their value and text forms, the split of statistics by
 * sign, and the 2σ lines. Each validation case states the expected outcome for statistics that may
 * be negative (Xbar, X) and for ones that may not (R, NP), so one table covers both sides of the
 * sign rule.
 */
#include "app/ctlchart/typed_limits.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvo {
namespace {

TEST(TypedLimits, Validation) {
    const std::optional<double> none;
    const struct {
        std::optional<double> ucl, cl, lcl;
        bool forXbar, forRange;
    } cases[] = {
        {1, 0.5, 0, true, true},      {1, 0.5, -2, true, true},  // a negative LCL is allowed
        {1, 0, -1, true, false},  // a mean may be centred at zero, a range not
        {-1, -2, -3, true, false},    {1, 1, 0, false, false},       // CL equal to UCL
        {1, 0.5, 0.5, false, false},                                 // LCL equal to CL
        {1, 2, 0, false, false},      {none, 0.5, 0, false, false},  // an empty or non-numeric box
        {1, 0.5, none, false, false},
    };
    for (const auto& c : cases) {
        // value_or(−99) only makes an empty box visible in the failure trace.
        SCOPED_TRACE(testing::Message() << c.ucl.value_or(-99) << " " << c.cl.value_or(-99) << " "
                                        << c.lcl.value_or(-99));
        const TypedLimitValues v{c.ucl, c.cl, c.lcl};
        EXPECT_EQ(typedLimitsValid(v, ControlStatistic::Xbar), c.forXbar);
        EXPECT_EQ(typedLimitsValid(v, ControlStatistic::X), c.forXbar);
        EXPECT_EQ(typedLimitsValid(v, ControlStatistic::R), c.forRange);
        EXPECT_EQ(typedLimitsValid(v, ControlStatistic::NP), c.forRange);
    }
}

TEST(TypedLimits, TextsOfTheBoxes) {
    // A zero LCL is accepted even for a range.
    EXPECT_TRUE(typedLimitsValid("1", "0.5", "0", ControlStatistic::R));
    // A centre line at zero passes for a mean, because only non-negative statistics need CL > 0.
    EXPECT_TRUE(typedLimitsValid("1", "0", "-1", ControlStatistic::Xbar));
    EXPECT_FALSE(typedLimitsValid("", "0.5", "0", ControlStatistic::Xbar));
    EXPECT_FALSE(typedLimitsValid("1", "abc", "0", ControlStatistic::Xbar));
    // The worksheet's number grammar does not accept a thousands separator, so this box counts as
    // non-numeric.
    EXPECT_FALSE(typedLimitsValid("1,000", "0.5", "0", ControlStatistic::Xbar));
}

TEST(TypedLimits, OnlyMeansAndSingleValuesMayBeNegative) {
    for (ControlStatistic s :
         {ControlStatistic::R, ControlStatistic::S, ControlStatistic::MR, ControlStatistic::P,
          ControlStatistic::NP, ControlStatistic::C, ControlStatistic::U, ControlStatistic::CV})
        EXPECT_FALSE(statisticCanBeNegative(s));
    EXPECT_TRUE(statisticCanBeNegative(ControlStatistic::Xbar));
    EXPECT_TRUE(statisticCanBeNegative(ControlStatistic::X));
}

TEST(TypedLimits, TwoSigmaLinesAreUnrounded) {
    const ControlLines l = typedControlLines(10, 5, 1);
    // The 2σ lines keep the unrounded factor product, here 8.33333 and 2.333336.
    EXPECT_DOUBLE_EQ(l.upper2s, 5 + 0.666666 * 5);
    EXPECT_DOUBLE_EQ(l.lower2s, 5 - 0.666666 * 4);
    EXPECT_EQ(l.ucl, 10);
    EXPECT_EQ(l.cl, 5);
    EXPECT_EQ(l.lcl, 1);
}

}  // namespace
}  // namespace tarvo
