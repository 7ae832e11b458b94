// Special functions: worked examples, exact values and the grown iteration limit.
#include "statlib/incomplete_functions.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "statlib/tarvolib.h"
#include "statlib/test_support.h"

namespace tarvo::statlib {
namespace {

using test::matchesPrinted;

// Pins the approximation's own value rather than erfc(0) = 1, with a tolerance far below its 3e-8
// offset.
TEST(SpecialFunctions, ComplementaryErfAtZeroIsTheFitsValue) {
    // The ten coefficients of the exponent add up to 3e-8 at z = 0.
    EXPECT_NEAR(ComplementaryErf(0.0), 1.00000003, 1e-15);
}

TEST(SpecialFunctions, ComplementaryErfIsSymmetric) {
    for (double x : {0.001, 0.3, 1.0, 1.7, 2.5, 4.0, 7.0}) {
        SCOPED_TRACE(x);
        // The reflection holds to within four ulps for each x, even 0.001 beside the origin.
        EXPECT_DOUBLE_EQ(ComplementaryErf(-x), 2.0 - ComplementaryErf(x));
        // The tolerance is relative, so the check still means something at x = 7, where erfc is
        // about 4e-23.
        EXPECT_NEAR(ComplementaryErf(x), std::erfc(x), 1.2e-7 * std::erfc(x));
    }
}

TEST(SpecialFunctions, LogGammaAndGamma) {
    EXPECT_NEAR(LnGamma(1.0), 0.0, 1e-14);
    EXPECT_NEAR(LnGamma(0.5), 0.5723649429247, 5e-13);
    // Γ(10) = 9! = 362880, checked to one part in 1e9.
    EXPECT_NEAR(Gamma(10.0), 362880.0, 362880.0 * 1e-9);
    for (double x : {0.1, 0.5, 1.5, 3.0, 7.25, 20.0, 100.0, 170.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(LnGamma(x), std::lgamma(x), 2e-10);
        // The tolerance is relative because Γ(170) = 169! is near 4e304, close to the top of the
        // double range.
        EXPECT_NEAR(Gamma(x), boost::math::tgamma(x), 1.4e-10 * boost::math::tgamma(x));
    }
}

TEST(SpecialFunctions, IncompleteBetaEndsAndDomain) {
    EXPECT_EQ(IncompleteBeta(2.0, 3.0, 0.0), 0.0);
    EXPECT_EQ(IncompleteBeta(2.0, 3.0, 1.0), 1.0);
    // x beyond either end gives 0, not the value at the nearer end, so 1.1 gives 0 while 1 gives
    // 1.
    EXPECT_EQ(IncompleteBeta(2.0, 3.0, -0.1), 0.0);
    EXPECT_EQ(IncompleteBeta(2.0, 3.0, 1.1), 0.0);
    EXPECT_EQ(IncompleteBeta(0.0, 3.0, 0.5), 0.0);
    EXPECT_EQ(IncompleteBeta(2.0, 0.0, 0.5), 0.0);
    for (double a : {0.5, 1.0, 2.5, 10.0, 100.0}) {
        for (double b : {0.5, 3.0, 40.0}) {
            for (double x : {0.01, 0.2, 0.5, 0.8, 0.99}) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " " << x);
                // Absolute 5e-8 over a = 0.5..100 and b = 0.5..40, with x = 0.01 and 0.99 covering
                // both tails.
                EXPECT_NEAR(IncompleteBeta(a, b, x), boost::math::ibeta(a, b, x), 5e-8);
            }
        }
    }
}

TEST(SpecialFunctions, IncompleteGammaWorkedExamples) {
    // P and Q meet at x = 0: P(3, 0) = 0 and Q(3, 0) = 1.
    EXPECT_EQ(IncompleteGammaP(3.0, 0.0), 0.0);
    EXPECT_EQ(gammq(3.0, 0.0), 1.0);
    EXPECT_EQ(gammq(3.0, -1.0), 0.0);  // the documented 0 where the true Q is 1
    // A zero shape parameter lies outside the domain, so Q gives 0 here, not 1.
    EXPECT_EQ(gammq(0.0, 2.0), 0.0);
    EXPECT_EQ(IncompleteGammaP(-1.0, 2.0), 0.0);
    EXPECT_EQ(IncompleteGammaP(2.0, -1.0), 0.0);
    // Closed form for integer a: Q(3, 2) = e^-2 (1 + 2 + 2²/2) = 5e^-2 ≈ 0.676676.
    EXPECT_TRUE(matchesPrinted(gammq(3.0, 2.0), "0.676676"));             // series branch
    // P(3, 5) = 1 − e^-5 (1 + 5 + 12.5) = 1 − 18.5e^-5 ≈ 0.875348.
    EXPECT_TRUE(matchesPrinted(IncompleteGammaP(3.0, 5.0), "0.875348"));  // fraction branch
}

// Regression: a series stopped after 100 terms, so P(390, 390.999) came out as
// 0.5268756; the exact value is 0.5268762 and the mended series reaches it.
TEST(SpecialFunctions, SeriesPastOneHundredTermsReachesTheExactValue) {
    double exact = boost::math::gamma_p(390.0, 390.999);
    // Seven printed decimals tell the exact 0.5268762 apart from 0.5268756, and the next check
    // adds a 1e-7 bound.
    EXPECT_TRUE(matchesPrinted(IncompleteGammaP(390.0, 390.999), "0.5268762"));
    EXPECT_NEAR(IncompleteGammaP(390.0, 390.999), exact, 1e-7);
    // The same 1e-7 bound at a larger a, again just past x = a.
    EXPECT_NEAR(IncompleteGammaP(800.0, 800.5), boost::math::gamma_p(800.0, 800.5), 1e-7);
}

TEST(SpecialFunctions, IncompleteGammaForLargeParameters) {
    for (double a : {1e3, 5e3, 5e4, 5e5, 5e6}) {
        for (double k : {-3.0, -1.0, -0.2, 0.0, 0.7, 1.0, 3.0}) {
            // x runs over a ± 3√a, the gamma(a) mean plus or minus three standard deviations,
            // where P climbs from near 0 to near 1. For a = 1e3 and k = −3, x ≈ 905.1.
            double x = a + k * std::sqrt(a);
            SCOPED_TRACE(testing::Message() << a << " " << x);
            EXPECT_NEAR(IncompleteGammaP(a, x), boost::math::gamma_p(a, x), 1e-7);
            EXPECT_NEAR(gammq(a, x), boost::math::gamma_q(a, x), 1e-7);
        }
    }
}

TEST(SpecialFunctions, GammqAgainstExactValues) {
    for (double a : {0.5, 1.0, 2.0, 7.5, 30.0, 200.0}) {
        for (double x : {0.01, 0.5, 1.0, 3.0, 10.0, 40.0, 250.0}) {
            SCOPED_TRACE(testing::Message() << a << " " << x);
            // A looser 1e-6 bound. x runs from 0.01 to 250, far above a when a is small and far
            // below it when a = 200.
            EXPECT_NEAR(gammq(a, x), boost::math::gamma_q(a, x), 1e-6);
        }
    }
}

}  // namespace
}  // namespace tarvo::statlib
