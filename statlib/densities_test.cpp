// Densities against exact values.
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include "statlib/tarvolib.h"
#include "statlib/test_support.h"

namespace {

namespace bm = boost::math;
using tarvo::statlib::test::matchesPrinted;
using tarvo::statlib::test::relativelyNear;

// Relative rather than absolute: the F grid below reaches densities far under 1e-9, such as
// F(1000, 500) at 0.05, where an absolute bound would accept any value.
constexpr double kDensityTolerance = 1e-9;  // relative

// NormalF(0, 0, 1) is 1/√(2π) = 0.39894228…; each value is compared with the digits as printed.
TEST(Densities, WorkedExamples) {
    EXPECT_TRUE(matchesPrinted(NormalF(0, 0, 1), "0.3989423"));
    EXPECT_TRUE(matchesPrinted(TF(0, 5), "0.3796067"));
    EXPECT_TRUE(matchesPrinted(ChisqF(2, 3), "0.2075537"));
    EXPECT_TRUE(matchesPrinted(FF(1, 5, 10), "0.4954798"));
}

TEST(Densities, AgainstExact) {
    // x runs over −5..5 in steps of 0.25 and the point is 3 + 2x, so the normal with mean 3 and sd
    // 2 is checked out to five standard deviations either side.
    for (double x = -5; x <= 5; x += 0.25) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(relativelyNear(NormalF(3 + 2 * x, 3, 2),
                                   bm::pdf(bm::normal_distribution<double>(3, 2), 3 + 2 * x),
                                   kDensityTolerance));
    }
    for (double df : {1.0, 2.0, 3.5, 5.0, 10.0, 30.0, 100.0, 1000.0}) {
        for (double t = -8; t <= 8; t += 0.5) {
            SCOPED_TRACE(testing::Message() << "t " << t << " " << df);
            EXPECT_TRUE(relativelyNear(
                TF(t, df), bm::pdf(bm::students_t_distribution<double>(df), t), kDensityTolerance));
        }
        // The last two points follow df, so at df 1000 the density is checked at the mean, 1000,
        // and far in the upper tail, at 2000.
        for (double x : {0.01, 0.3, 1.0, 2.0, 5.0, 12.0, df, 2 * df}) {
            SCOPED_TRACE(testing::Message() << "chi " << x << " " << df);
            EXPECT_TRUE(relativelyNear(ChisqF(x, df),
                                       bm::pdf(bm::chi_squared_distribution<double>(df), x),
                                       kDensityTolerance));
        }
        // The pairs include F(1000, 500) at 0.05, whose two exponentials leave the double range,
        // so FF's single-exponential branch is checked as well as its plain quotient.
        for (double df2 : {1.0, 4.0, 10.0, 60.0, 500.0}) {
            for (double x : {0.05, 0.5, 1.0, 1.7, 4.0, 9.0}) {
                SCOPED_TRACE(testing::Message() << "F " << x << " " << df << " " << df2);
                EXPECT_TRUE(relativelyNear(FF(x, df, df2),
                                           bm::pdf(bm::fisher_f_distribution<double>(df, df2), x),
                                           kDensityTolerance));
            }
        }
    }
}

}  // namespace
