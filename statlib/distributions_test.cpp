// Distribution functions, the normal quantile and normal scores.
#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "statlib/tarvolib.h"
#include "statlib/test_support.h"

namespace {

namespace bm = boost::math;
using tarvo::statlib::test::matchesPrinted;

// Accuracy stated for each function.
constexpr double kNormalCdfTolerance = 5e-8;
// The quantile bound also serves NormalScore, which is only GetInvNormal at Blom's position; like
// every bound here it is an absolute difference given to EXPECT_NEAR.
constexpr double kInvNormalTolerance = 1.6e-8;
constexpr double kBetaBasedTolerance = 5e-8;   // t, F, binomial
constexpr double kGammaBasedTolerance = 1e-6;  // chi-square, Poisson
// Used only in the large-parameter test, where it is tighter than the 1e-6 bound used for
// chi-square and Poisson elsewhere.
constexpr double kLargeParameterTolerance = 1e-7;

// Keeps the call's text beside its value so that SCOPED_TRACE can name a failing case.
struct Printed {
    const char* what;
    double value;
    const char* printed;
};

TEST(Distributions, WorkedExamples) {
    // The values are computed as the array is built. GetDFNormal(100, 100, 5) has z = 0 and gives
    // (2 − erfc(0)) / 2; the erfc fit's coefficients sum to 1.26551226 against its constant
    // 1.26551223, so erfc(0) ≈ 1.00000003 and the result prints as 0.499999985, not 0.5.
    const Printed cases[] = {
        {"GetDFNormal(100,100,5)", GetDFNormal(100, 100, 5), "0.499999985"},
        {"GetDFNormal(110,100,5)", GetDFNormal(110, 100, 5), "0.9772499"},
        {"GetDFNormal(1.96,0,1)", GetDFNormal(1.96, 0, 1), "0.9750021"},
        {"GetDFNormal(-1.96,0,1)", GetDFNormal(-1.96, 0, 1), "0.0249979"},
        {"GetInvNormal(0.975)", GetInvNormal(0.975), "1.959964"},
        {"GetInvNormal(0.025)", GetInvNormal(0.025), "-1.959964"},
        {"GetInvNormal(1e-20)", GetInvNormal(1e-20), "-9.26234"},
        {"NormalScore(5,1)", NormalScore(5, 1), "-1.179761"},
        {"NormalScore(5,5)", NormalScore(5, 5), "1.179761"},
        {"GetDFT(2.228,10)", GetDFT(2.228, 10), "0.974994"},
        {"GetDFT(-2.228,10)", GetDFT(-2.228, 10), "0.025006"},
        {"GetDFF(4.96,1,10)", GetDFF(4.96, 1, 10), "0.949912"},
        {"GetDFChisq(3.841,1)", GetDFChisq(3.841, 1), "0.949986"},
        {"GetDFPoisson(2,3)", GetDFPoisson(2, 3), "0.4231901"},
        {"GetDFPoisson(2.7,3)", GetDFPoisson(2.7, 3), "0.4231901"},
        {"GetDFBinomial(3,10,0.5)", GetDFBinomial(3, 10, 0.5), "0.171875"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(matchesPrinted(c.value, c.printed));
    }
    // Exact zeros: p = 0.5 returns early, and NormalScore(5, 3) asks for (3 − 0.375) / 5.25 = 0.5
    // exactly.
    EXPECT_EQ(GetInvNormal(0.5), 0.0);
    EXPECT_EQ(NormalScore(5, 3), 0.0);
    EXPECT_EQ(GetDFT(0, 7), 0.5);
    // The Poisson count is cut down with floor, so 2.7 and 2 must agree bit for bit.
    EXPECT_EQ(GetDFPoisson(2.7, 3), GetDFPoisson(2, 3));
    // A fractional df of 3.7 goes through IncompleteBeta(1.85, 0.5, 3.7 / 5.95) and must still
    // match the exact t CDF.
    EXPECT_TRUE(std::isfinite(GetDFT(1.5, 3.7)));
    EXPECT_NEAR(GetDFT(1.5, 3.7), bm::cdf(bm::students_t_distribution<double>(3.7), 1.5), 5e-8);
}

TEST(Distributions, OutOfDomainValues) {
    EXPECT_EQ(GetDFT(1, 0), 0.0);
    EXPECT_EQ(GetDFT(1, -2), 0.0);
    EXPECT_EQ(GetDFF(0, 3, 4), 0.0);
    EXPECT_EQ(GetDFF(-1, 3, 4), 0.0);
    EXPECT_EQ(GetDFF(1, 0, 4), 0.0);
    EXPECT_EQ(GetDFF(1, 3, -4), 0.0);
    EXPECT_EQ(GetDFChisq(0, 3), 0.0);
    EXPECT_EQ(GetDFChisq(2, 0), 0.0);
    // With λ = 0, a = 6 and 0 < 7, so the series branch runs; GammaPSeries returns 0 for x ≤ 0,
    // giving 1.
    EXPECT_EQ(GetDFPoisson(5, 0), 1.0);
    EXPECT_EQ(GetDFPoisson(-1, 3), 0.0);
    EXPECT_EQ(GetDFPoisson(2, -1), 0.0);
    EXPECT_EQ(GetDFBinomial(10, 10, 0.5), 1.0);
    EXPECT_EQ(GetDFBinomial(12, 10, 0.5), 1.0);
    EXPECT_EQ(GetDFBinomial(-0.5, 10, 0.5), 0.0);
    // p = 0 and p = 1 make the beta front factor 0, so the CDF is 1 − 0 and 1 − 1; p = 1.5 lies
    // outside [0, 1], IncompleteBeta returns 0 and the CDF is 1.
    EXPECT_EQ(GetDFBinomial(3, 10, 0), 1.0);
    EXPECT_EQ(GetDFBinomial(3, 10, 1), 0.0);
    EXPECT_EQ(GetDFBinomial(3, 10, 1.5), 1.0);
}

// Regression: 0 used to come back below p = 1e-20 (also for 0 and negative p) and NaN at 1.
TEST(Distributions, InverseNormalAtTheEndsOfItsDomain) {
    const double inf = std::numeric_limits<double>::infinity();
    // The ends of the domain give infinities, and anything outside [0, 1] or NaN gives NaN, all
    // from the guards before the approximation.
    EXPECT_EQ(GetInvNormal(0.0), -inf);
    EXPECT_EQ(GetInvNormal(1.0), inf);
    EXPECT_TRUE(std::isnan(GetInvNormal(-0.3)));
    EXPECT_TRUE(std::isnan(GetInvNormal(1.5)));
    EXPECT_TRUE(std::isnan(GetInvNormal(std::nan(""))));
    // Below 1e-20 the approximation goes on instead of answering 0.
    EXPECT_LT(GetInvNormal(1e-21), GetInvNormal(1e-20));
    EXPECT_NEAR(GetInvNormal(1e-21), bm::quantile(bm::normal_distribution<double>(), 1e-21), 1e-6);
}

TEST(Distributions, NormalCdfAgainstExact) {
    bm::normal_distribution<double> n01;
    for (double z = -6.0; z <= 6.0; z += 0.05) {
        SCOPED_TRACE(z);
        EXPECT_NEAR(GetDFNormal(z, 0, 1), bm::cdf(n01, z), kNormalCdfTolerance);
        EXPECT_NEAR(GetDFNormal(10 + 3 * z, 10, 3), bm::cdf(n01, z), kNormalCdfTolerance);
    }
}

TEST(Distributions, InverseNormalAgainstExact) {
    bm::normal_distribution<double> n01;
    std::vector<double> ps = {1e-20, 1e-15, 1e-10, 1e-8, 1e-6, 1e-4, 1e-3, 0.9999, 0.999999};
    // 999 grid points from 0.001 in steps of 0.001; the running sum drifts from exact thousandths,
    // which does not matter because the exact quantile is taken at the same p.
    for (double p = 0.001; p < 1.0; p += 0.001) ps.push_back(p);
    for (double p : ps) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(GetInvNormal(p), bm::quantile(n01, p), kInvNormalTolerance);
    }
    for (double n : {1.0, 2.0, 7.0, 50.0, 1000.0}) {
        // i steps by n/25 for large n, so n = 1000 is checked at every 40th score.
        for (double i = 1; i <= n; i += std::max(1.0, n / 25)) {
            SCOPED_TRACE(testing::Message() << n << " " << i);
            // Blom's position (i − 0.375)/(n + 0.25); for i and n + 1 − i the two positions add to
            // exactly 1, which the symmetry check relies on.
            double exact = bm::quantile(n01, (i - 0.375) / (n + 0.25));
            EXPECT_NEAR(NormalScore(n, i), exact, kInvNormalTolerance);
            // Opposite to within 1e-14 relative to the score's size.
            EXPECT_NEAR(NormalScore(n, i), -NormalScore(n, n + 1 - i),
                        1e-14 * std::max(1.0, std::fabs(NormalScore(n, i))));
        }
    }
}

TEST(Distributions, StudentTAgainstExact) {
    // df from 0.5 to 1e4, so IncompleteBeta sees first parameters from 0.25 to 5000, far beyond
    // the 100 where the fine tolerance starts.
    for (double df : {0.5, 1.0, 1.5, 2.0, 3.0, 3.7, 5.0, 10.0, 30.0, 100.0, 1000.0, 1e4}) {
        bm::students_t_distribution<double> dist(df);
        for (double t = -10.0; t <= 10.0; t += 0.25) {
            SCOPED_TRACE(testing::Message() << t << " " << df);
            EXPECT_NEAR(GetDFT(t, df), bm::cdf(dist, t), kBetaBasedTolerance);
        }
    }
}

TEST(Distributions, FAgainstExact) {
    // Every ordered pair of the eight degrees of freedom, so the two parameters of IncompleteBeta
    // are swapped as well as scaled.
    const double dfs[] = {1, 2, 3, 5, 10, 30, 100, 1000};
    for (double d1 : dfs) {
        for (double d2 : dfs) {
            bm::fisher_f_distribution<double> dist(d1, d2);
            for (double f : {0.01, 0.1, 0.5, 0.9, 1.0, 1.3, 2.0, 4.0, 10.0, 50.0}) {
                SCOPED_TRACE(testing::Message() << f << " " << d1 << " " << d2);
                EXPECT_NEAR(GetDFF(f, d1, d2), bm::cdf(dist, f), kBetaBasedTolerance);
            }
        }
    }
}

TEST(Distributions, BinomialAgainstExact) {
    for (double n : {1.0, 5.0, 10.0, 20.0, 50.0, 100.0, 1000.0, 10000.0}) {
        for (double p : {0.01, 0.1, 0.3, 0.5, 0.9}) {
            bm::binomial_distribution<double> dist(n, p);
            // About 40 values of k per case; k stays below n, so GetDFBinomial's k ≥ n shortcut is
            // not reached here.
            double step = std::max(1.0, std::floor(n / 40));
            for (double k = 0; k < n; k += step) {
                SCOPED_TRACE(testing::Message() << k << " " << n << " " << p);
                EXPECT_NEAR(GetDFBinomial(k, n, p), bm::cdf(dist, k), kBetaBasedTolerance);
            }
        }
    }
}

TEST(Distributions, ChiSquareAgainstExact) {
    for (double df : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 30.0, 100.0, 400.0, 800.0}) {
        bm::chi_squared_distribution<double> dist(df);
        for (double p : {0.0005, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99, 0.9995}) {
            double x = bm::quantile(dist, p);
            SCOPED_TRACE(testing::Message() << x << " " << df);
            EXPECT_NEAR(GetDFChisq(x, df), p, kGammaBasedTolerance);
        }
    }
}

TEST(Distributions, PoissonAgainstExact) {
    for (double lambda : {0.1, 1.0, 3.0, 10.0, 50.0, 100.0, 400.0}) {
        bm::poisson_distribution<double> dist(lambda);
        // k runs to six standard deviations above the mean plus 5; for λ = 400 that is 525, in
        // steps of 13.
        double top = lambda + 6 * std::sqrt(lambda) + 5;
        double step = std::max(1.0, std::floor(top / 40));
        for (double k = 0; k <= top; k += step) {
            SCOPED_TRACE(testing::Message() << k << " " << lambda);
            EXPECT_NEAR(GetDFPoisson(k, lambda), bm::cdf(dist, k), kGammaBasedTolerance);
        }
    }
}

// Regression: with a fixed limit of 100 steps these were 0.078 off (chi-square, df 10 000) and
// 0.38 off (binomial, n = 10^7).
TEST(Distributions, LargeParametersStayWithinOneInTenMillion) {
    for (double df : {1e3, 2e3, 1e4, 1e5, 1e6}) {
        bm::chi_squared_distribution<double> dist(df);
        for (double k : {-3.0, -1.0, 0.0, 0.5, 1.0, 3.0}) {
            // k standard deviations from the mean, since the chi-square variance is 2·df; every a
            // = df/2 here exceeds 100, so the fine tolerance applies from the first step.
            double x = df + k * std::sqrt(2 * df);
            SCOPED_TRACE(testing::Message() << "chi-square " << x << " " << df);
            EXPECT_NEAR(GetDFChisq(x, df), bm::cdf(dist, x), kLargeParameterTolerance);
        }
    }
    for (double lambda : {500.0, 1e3, 2e3, 1e4, 1e5}) {
        bm::poisson_distribution<double> dist(lambda);
        for (double k : {-3.0, -1.0, 0.0, 1.0, 3.0}) {
            double x = std::floor(lambda + k * std::sqrt(lambda));
            SCOPED_TRACE(testing::Message() << "Poisson " << x << " " << lambda);
            EXPECT_NEAR(GetDFPoisson(x, lambda), bm::cdf(dist, x), kLargeParameterTolerance);
        }
    }
    for (double n : {1e5, 1e6, 1e7}) {
        for (double p : {0.5, 0.1}) {
            bm::binomial_distribution<double> dist(n, p);
            double sd = std::sqrt(n * p * (1 - p));
            for (double k : {-3.0, -1.0, 0.0, 1.0, 3.0}) {
                double x = std::floor(n * p + k * sd);
                SCOPED_TRACE(testing::Message() << "binomial " << x << " " << n << " " << p);
                EXPECT_NEAR(GetDFBinomial(x, n, p), bm::cdf(dist, x), kLargeParameterTolerance);
            }
        }
    }
    // Equal degrees of freedom near f = 1, where the CDF is close to 0.5 and IncompleteBeta runs
    // with both parameters at d/2, 5e4 or 5e5.
    for (double d : {1e5, 1e6}) {
        bm::fisher_f_distribution<double> dist(d, d);
        for (double f : {0.99, 1.0, 1.005}) {
            SCOPED_TRACE(testing::Message() << "F " << f << " " << d);
            EXPECT_NEAR(GetDFF(f, d, d), bm::cdf(dist, f), kLargeParameterTolerance);
        }
    }
}

TEST(Distributions, NaNArgumentsGiveNaN) {
    // Comparisons with NaN are false, so no early-return guard catches these; the NaN passes into
    // the series, fractions or erfc and comes back out.
    const double nan = std::nan("");
    EXPECT_TRUE(std::isnan(GetDFT(nan, 5)));
    EXPECT_TRUE(std::isnan(GetDFT(1, nan)));
    EXPECT_TRUE(std::isnan(GetDFF(1, nan, 3)));
    EXPECT_TRUE(std::isnan(GetDFChisq(nan, 3)));
    EXPECT_TRUE(std::isnan(GetDFChisq(2, nan)));
    EXPECT_TRUE(std::isnan(GetDFPoisson(2, nan)));
    EXPECT_TRUE(std::isnan(GetDFBinomial(2, 10, nan)));
    EXPECT_TRUE(std::isnan(GetDFNormal(nan, 0, 1)));
}

TEST(Distributions, RepeatedCallsGiveTheSameValue) {
    // The same call must give a bit-identical result after other exports have run in between.
    double first = GetDFNormal(1.3, 0.2, 0.7);
    GetDFChisq(3, 4);
    Estt(3, 4);
    EXPECT_EQ(GetDFNormal(1.3, 0.2, 0.7), first);
}

}  // namespace
