/*
 * Checks the s-chart factors from sChartFactors and c4Factor. It verifies that every printed A3,
 * B3 and B4 for n = 2 to 25 lies within half a thousandth of its c4 expression, and that sample
 * printed values come back exactly. It also checks that above the table the factors come from c4
 * and keep shrinking, and that n below 2 gives no factors and a NaN c4.
 */
#include "app/xbar_s/s_chart_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

// The printed factors are the c4 expressions rounded to three decimals, for every n of the table.
TEST(SChartConstants, PrintedTableAgreesWithC4) {
    for (int n = 2; n <= kPrintedSFactorsMaxN; ++n) {
        SCOPED_TRACE(n);
        const auto f = sChartFactors(n);
        ASSERT_TRUE(f.has_value());
        const double c4 = c4Factor(n);
        // The B-factor spread is 3·√(1 − c4²)/c4, so that B3 = 1 − spread and B4 = 1 + spread.
        const double spread = 3 * std::sqrt(1 - c4 * c4) / c4;
        // The tolerance is half of the third decimal plus a little slack for floating-point error
        // on an exact half.
        EXPECT_NEAR(f->A3, 3 / (c4 * std::sqrt(n)), 0.0005 + 1e-12);
        // B3 is clamped at 0, as the table prints 0 for n ≤ 5, where 1 − spread would be negative.
        EXPECT_NEAR(f->B3, std::max(0.0, 1 - spread), 0.0005 + 1e-12);
        EXPECT_NEAR(f->B4, 1 + spread, 0.0005 + 1e-12);
    }
}

TEST(SChartConstants, PrintedValues) {
    struct Case {
        int n;
        double a3, b3, b4;
    };
    const Case cases[] = {{2, 2.659, 0, 3.267},      {5, 1.427, 0, 2.089},
                          {6, 1.287, 0.030, 1.970},  {10, 0.975, 0.284, 1.716},
                          {11, 0.927, 0.321, 1.679}, {12, 0.886, 0.354, 1.646},
                          {25, 0.606, 0.565, 1.435}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto f = sChartFactors(c.n);
        ASSERT_TRUE(f.has_value());
        EXPECT_DOUBLE_EQ(f->A3, c.a3);
        EXPECT_DOUBLE_EQ(f->B3, c.b3);
        EXPECT_DOUBLE_EQ(f->B4, c.b4);
    }
}

// Beyond the table the factors keep shrinking with n instead of freezing at n = 25.
TEST(SChartConstants, ComputedBeyondTheTable) {
    EXPECT_NEAR(c4Factor(2), 0.7979, 0.00005);
    EXPECT_NEAR(c4Factor(25), 0.9896, 0.00005);
    const auto f26 = sChartFactors(26);
    ASSERT_TRUE(f26.has_value());
    EXPECT_NEAR(f26->A3, 0.5943, 0.00005);
    // Above the table, B3 and B4 are 1 ∓ 3/√(2n); n = 26 gives √52.
    EXPECT_DOUBLE_EQ(f26->B3, 1 - 3 / std::sqrt(52.0));
    EXPECT_DOUBLE_EQ(f26->B4, 1 + 3 / std::sqrt(52.0));
    const auto f100 = sChartFactors(100);
    ASSERT_TRUE(f100.has_value());
    EXPECT_NEAR(f100->A3, 0.3008, 0.00005);
    const auto f5000 = sChartFactors(5000);
    ASSERT_TRUE(f5000.has_value());
    // c4Factor works through lgamma, so even n = 5000 gives a finite A3.
    EXPECT_TRUE(std::isfinite(f5000->A3));
    EXPECT_LT(f5000->A3, f100->A3);
}

TEST(SChartConstants, NoFactorsBelowTwo) {
    for (int n : {-1, 0, 1}) {
        EXPECT_FALSE(sChartFactors(n).has_value());
        EXPECT_TRUE(std::isnan(c4Factor(n)));
    }
}

}  // namespace
}  // namespace tarvo
