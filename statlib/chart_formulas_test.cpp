// Chart formulas, the CV density and its 3/8-rule integral.
#include <gtest/gtest.h>

#include <cmath>

#include "statlib/tarvolib.h"
#include "statlib/test_support.h"

namespace {

using tarvo::statlib::test::matchesPrinted;
using tarvo::statlib::test::relativelyNear;

TEST(ChartFormulas, WorkedExamples) {
    // Worked example: 2·50 = 100, log10 gives 2, and 3.322·2 + 1.5 = 8.144. For n = 1, log10 2 ≈
    // 0.30103, and 3.322 times that plus 1.5 gives 2.50002.
    EXPECT_TRUE(matchesPrinted(Histogram(50), "8.144"));
    EXPECT_TRUE(matchesPrinted(Histogram(1), "2.50002"));
    // Worked example: 0.9·0.1/50 = 0.0018, whose square root is 0.0424264. Three times that is
    // 0.1272792, which added to or taken from 0.1 gives the upper and lower limits.
    EXPECT_TRUE(matchesPrinted(PChart(0.1, 50), "0.2272792"));
    EXPECT_TRUE(matchesPrinted(PChart2(0.1, 50), "-0.0272792"));
    // At pbar 0 or 1 the product (1 − pbar)·pbar is zero, so both limits equal pbar exactly.
    EXPECT_EQ(PChart(0, 20), 0.0);
    EXPECT_EQ(PChart2(0, 20), 0.0);
    EXPECT_EQ(PChart(1, 20), 1.0);
    EXPECT_EQ(PChart2(1, 20), 1.0);
    // Worked example: (12/3)·3 = 12 and 15/3 = 5, so the numerator is 70 − 60 = 10. The
    // denominator is √10·√40 = 20, which gives 0.5.
    EXPECT_NEAR(GetR(10, 40, 70, 12, 15, 3), 0.5, 1e-15);
}

TEST(ChartFormulas, ClosedForms) {
    for (double n : {1.0, 7.0, 123.0, 1e6}) {
        EXPECT_TRUE(relativelyNear(Histogram(n), 3.322 * std::log10(2 * n) + 1.5, 1e-15));
    }
    EXPECT_TRUE(relativelyNear(PChart(0.2, 80), 0.2 + 3 * std::sqrt(0.8 * 0.2 / 80), 1e-15));
}

TEST(CvDensity, WorkedExamples) {
    // At x = 0 the density is expected to be exactly zero for these sizes.
    EXPECT_EQ(CVFunction(0, 5, 0.1), 0.0);
    EXPECT_EQ(CVFunction(0, 3, 0.3), 0.0);
    EXPECT_TRUE(matchesPrinted(CVFunction(0, 2, 0.1), "11.2838"));
    EXPECT_TRUE(matchesPrinted(CVFunction(0.1, 5, 0.1), "10.17923"));
    EXPECT_TRUE(matchesPrinted(Simpson38(0, 0.1, 10000, 5, 0.1), "0.7105720"));
    EXPECT_TRUE(matchesPrinted(Simpson38(0, 0.1, 9999, 5, 0.1), "0.7106738"));
    EXPECT_TRUE(matchesPrinted(Simpson38(0, 0.2, 10000, 5, 0.1), "0.9993276"));
    EXPECT_EQ(Simpson38(0.3, 0.3, 10000, 5, 0.1), 0.0);
    // With one or two panels (h = 0.2 or 0.1), the test expects the rule to reduce to 3h/8 times
    // the sum of the two end values.
    for (double m : {1.0, 2.0}) {
        double h = 0.2 / m;
        EXPECT_DOUBLE_EQ(Simpson38(0, 0.2, m, 5, 0.1),
                         0.375 * h * (CVFunction(0, 5, 0.1) + CVFunction(0.2, 5, 0.1)));
    }
}

TEST(CvDensity, IntegratesToOneForModerateCv) {
    for (double n : {3.0, 5.0, 10.0, 30.0}) {
        for (double gamma : {0.05, 0.1, 0.3}) {
            SCOPED_TRACE(testing::Message() << n << " " << gamma);
            // The test expects the mass beyond 12γ to stay within the 1e-4 tolerance.
            EXPECT_NEAR(Simpson38(0, 12 * gamma, 30000, n, gamma), 1.0, 1e-4);
        }
    }
}

// Regression: the direct product overflowed to inf/NaN for n from about 344 and for small γ.
TEST(CvDensity, LargeSizesAndSmallCvStayFinite) {
    // The sizes straddle 344 and 345, where the regression note above says the direct product
    // overflowed.
    for (double n : {100.0, 200.0, 344.0, 345.0, 500.0, 2000.0}) {
        for (double gamma : {0.001, 0.005, 0.01, 0.1, 0.5}) {
            SCOPED_TRACE(testing::Message() << n << " " << gamma);
            for (double x : {0.0, 0.5 * gamma, gamma, 1.5 * gamma, 3.0}) {
                double f = CVFunction(x, n, gamma);
                EXPECT_TRUE(std::isfinite(f)) << x;
                EXPECT_GE(f, 0.0) << x;
            }
            // Positive at x = γ, so the density is not simply zero everywhere.
            EXPECT_GT(CVFunction(gamma, n, gamma), 0.0);
            // The density still carries its whole mass.
            EXPECT_NEAR(Simpson38(0, 2.5 * gamma, 30000, n, gamma), 1.0, 1e-3);
        }
    }
}

TEST(CvDensity, LogarithmicFormContinuesTheDirectOne) {
    // Around the size where the direct product starts to overflow, the values join smoothly.
    double below = CVFunction(0.1, 330, 0.1);
    double above = CVFunction(0.1, 360, 0.1);
    // Size 300 lies under the overflow size, so this value only has to be finite.
    double direct = CVFunction(0.1, 300, 0.1);
    EXPECT_TRUE(std::isfinite(below) && std::isfinite(above) && std::isfinite(direct));
    // sqrt(360/330) ≈ 1.0445, and the ratio across the join must stay within 0.05 of it.
    EXPECT_NEAR(above / below, std::sqrt(360.0 / 330.0), 0.05);
}

}  // namespace
