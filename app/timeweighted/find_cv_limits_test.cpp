#include "app/timeweighted/find_cv_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/libbind/library_stat_functions.h"
#include "cvlimit/tarvolib2.h"
#include "platform/numtext/numtext.h"
#include "statlib/tarvolib.h"

namespace tarvo {
namespace {

// The CV density written out again in logarithms, integrated apart from the library: composite
// Simpson on a fine grid, the quantile by interpolation between its nodes.
double logDensity(double x, double n, double gamma) {
    if (x < 0 || (x == 0 && n > 2)) return -INFINITY;
    // x^(n − 2) is 1 for pairs, also at 0.
    const double power = n == 2 ? 0 : (n - 2) * std::log(x);
    const double a = std::sqrt(n) / gamma;
    const double h = a / std::sqrt(1 + x * x);
    const double u = (h + std::sqrt(h * h + 4 * (n - 1))) / 2;
    const double w = u * u + n - 1;
    const double c = 1 - 3 * (n - 1) / (4 * w * w) + 5 * (n - 1) * (n - 1) / (6 * w * w * w);
    return power - a * a * x * x / (2 * x * x + 2) + (n - 1) * std::log(u) - (u - h) * (u - h) / 2 +
           0.5 * std::log(u * u / w) + std::log(c) - (n / 2) * std::log1p(x * x) -
           (n - 1) * 0.5 * std::log(2.0) - std::lgamma((n - 1) / 2) + std::log(2.0);
}

struct Quantiles {
    double lower;
    double upper;
};

Quantiles independentQuantiles(int n, double gamma, double xMax) {
    constexpr int kPairs = 200000;
    const double step = xMax / (2 * kPairs);
    const auto f = [&](double x) { return std::exp(logDensity(x, n, gamma)); };
    double cumulative = 0;
    Quantiles q{NAN, NAN};
    for (int i = 0; i < kPairs; ++i) {
        const double x0 = 2 * i * step;
        const double pair = step / 3 * (f(x0) + 4 * f(x0 + step) + f(x0 + 2 * step));
        const double next = cumulative + pair;
        const auto cross = [&](double target, double& out) {
            if (std::isnan(out) && cumulative < target && next >= target)
                out = x0 + 2 * step * (target - cumulative) / pair;
        };
        cross(0.00135, q.lower);
        cross(0.99865, q.upper);
        cumulative = next;
    }
    return q;
}

TEST(CvLimits, SizeColumns) {
    const struct {
        int n, column;
    } cases[] = {{2, 0},   {10, 8},  {11, 9},  {15, 9},   {46, 16},  {55, 16},
                 {60, 17}, {61, 18}, {95, 20}, {100, 21}, {250, 21}, {1, -1}};
    for (const auto& c : cases) EXPECT_EQ(CVSizeColumn(c.n), c.column) << c.n;
}

TEST(CvLimits, TableRowsGoByGammaAsWritten) {
    const struct {
        double gamma;
        int row;
    } cases[] = {{0.01, 0},   {0.0199, 0}, {0.105, 9},  {0.29, 28},
                 {0.995, 98}, {1, 99},     {0.004, -1}, {0.006, -1}};
    for (const auto& c : cases) EXPECT_EQ(CVTableRow(c.gamma), c.row) << c.gamma;
}

// The limits against the quantiles of the density integrated independently: within a step of
// the search and the window of an accepted start value.
TEST(CvLimits, AgreeWithAnIndependentIntegration) {
    const struct {
        int n;
        double gamma;
    } cases[] = {{5, 0.1}, {10, 0.2}, {30, 0.05}, {12, 0.15}, {55, 0.1}, {2, 0.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " gamma " << c.gamma);
        const CvLimits l = FindCVLimits(c.n, c.gamma, libraryStatFunctions());
        ASSERT_EQ(l.status, CvLimitStatus::Found);
        const double factor = std::sqrt(c.n / (c.n - 1.0));
        const Quantiles q = independentQuantiles(c.n, c.gamma, 40 * c.gamma + 1);
        // A step of the search, or the window of an accepted start (3·10⁻⁵ of probability over
        // a density that is thin in the upper tail of small subgroups).
        EXPECT_NEAR(l.ucl / factor, q.upper, 4e-4 + 1.5e-3 * q.upper);
        EXPECT_NEAR(l.lcl / factor, q.lower, 1.5e-4);
        EXPECT_EQ(l.ucl, numtext::roundHalfEven(l.ucl, 5));
        EXPECT_EQ(l.lcl, numtext::roundHalfEven(l.lcl, 4));
    }
}

// Far beyond 130 observations the density's powers leave the double range unless they are taken
// in logarithms; the limits stay finite and around γ.
TEST(CvLimits, LargeSubgroupsStayFinite) {
    const CvLimits l = FindCVLimits(400, 0.1, libraryStatFunctions());
    ASSERT_EQ(l.status, CvLimitStatus::Found);
    const double factor = std::sqrt(400 / 399.0);
    const Quantiles q = independentQuantiles(400, 0.1, 1);
    EXPECT_NEAR(l.ucl / factor, q.upper, 4e-4);
    EXPECT_NEAR(l.lcl / factor, q.lower, 1.5e-4);
}

// Small subgroups with a large γ: the density's mass stays below 99.865 %, so no upper limit
// exists, whatever the tables hold.
TEST(CvLimits, UnreachableUpperPointIsRefused) {
    for (const auto& [n, gamma] : std::vector<std::pair<int, double>>{{3, 0.9}, {2, 1.0}}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FindCVLimits(n, gamma, libraryStatFunctions()).status, CvLimitStatus::NotReached);
    }
}

// The probability of [a, b] under a made-up distribution, in place of the CV density's.
using Integral = std::function<double(double a, double b)>;

// A made-up distribution, P(x) = x/10 unless given, and start values of our choosing show the
// search itself.
StatFunctions linear(
    double upperStart, double lowerStart,
    Integral integral = [](double a, double b) { return (b - a) / 10; }) {
    StatFunctions f;
    f.Simpson38 = [integral](double a, double b, double, double, double) { return integral(a, b); };
    f.CVHighBT = [upperStart](int, int) { return upperStart; };
    f.CVLowBT = [lowerStart](int, int) { return lowerStart; };
    return f;
}

TEST(CvLimits, SearchStepsToTheFirstPointReachingTheTarget) {
    const double factor = std::sqrt(30 / 29.0);
    const struct {
        double upperStart, lowerStart;
        double upper, lower;  // before the factor
    } cases[] = {
        // In the window: taken as it is.
        {9.9866, 0.0135, 9.9866, 0.0135},
        // Upward in steps of 0.0003 to 9.9867, less the correction 0.00005; the lower search
        // steps 0.0001 and keeps the point it reaches.
        {9.9, 0.01, 9.98665, 0.0135},
        // Downward from above: the first point at or below the target.
        {10.5, 0.02, 9.98635, 0.0135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upperStart);
        const CvLimits l = FindCVLimits(30, 0.1, linear(c.upperStart, c.lowerStart));
        ASSERT_EQ(l.status, CvLimitStatus::Found);
        EXPECT_DOUBLE_EQ(l.ucl, numtext::roundHalfEven(c.upper * factor, 5));
        EXPECT_DOUBLE_EQ(l.lcl, numtext::roundHalfEven(c.lower * factor, 4));
    }
}

// The search stepped one by one, as the limits are defined: from the start taken to 4 decimals,
// the first step whose probability (rounded to `decimals`) reaches the target from the start's
// side; an upward or downward crossing ends `correction` short of it.
double steppedPoint(const std::function<double(double)>& p, double start, double step, int decimals,
                    double target, double top, double correction) {
    const double x0 = numtext::roundHalfEven(start, 4);
    const double p0 = numtext::roundHalfEven(p(x0), decimals);
    if (p0 >= target && p0 <= top) return x0;
    const int direction = p0 > top ? -1 : 1;
    for (int k = 1; k <= 7000; ++k) {
        const double x = x0 + direction * k * step;
        const double pk = numtext::roundHalfEven(p(x), decimals);
        if (direction > 0 ? pk >= target : pk <= target) return x - correction;
    }
    return NAN;
}

// Aiming at the crossing and halving the bracket finds the same step as stepping one by one.
TEST(CvLimits, SameStepAsSteppingOneByOne) {
    const double factor = std::sqrt(30 / 29.0);
    const std::function<double(double)> exponential = [](double x) { return 1 - std::exp(-x); };
    const StatFunctions f =
        linear(5, 0.01, [&](double a, double b) { return exponential(b) - exponential(a); });
    const CvLimits l = FindCVLimits(30, 0.1, f);
    ASSERT_EQ(l.status, CvLimitStatus::Found);
    EXPECT_EQ(l.ucl,
              numtext::roundHalfEven(
                  steppedPoint(exponential, 5, 0.0003, 6, 0.99865, 0.99867, 0.00005) * factor, 5));
    EXPECT_EQ(l.lcl,
              numtext::roundHalfEven(
                  steppedPoint(exponential, 0.01, 0.0001, 7, 0.00135, 0.00137, 0) * factor, 4));

    const struct {
        int n;
        double gamma;
    } cases[] = {{12, 0.15}, {55, 0.1}};
    for (const auto& c : cases) {
        // Plain variables, not structured bindings: the lambda below captures them.
        const int n = c.n;
        const double gamma = c.gamma;
        SCOPED_TRACE(n);
        const int row = CVTableRow(gamma);
        const int column = CVSizeColumn(n);
        const std::function<double(double)> p = [n, gamma](double x) {
            return Simpson38(0, x, kCvIntegralPanels, n, gamma);
        };
        const double nFactor = std::sqrt(n / (n - 1.0));
        const CvLimits found = FindCVLimits(n, gamma, libraryStatFunctions());
        EXPECT_EQ(found.ucl, numtext::roundHalfEven(steppedPoint(p, CVHighBT(row, column), 0.0003,
                                                                 6, 0.99865, 0.99867, 0.00005) *
                                                        nFactor,
                                                    5));
        EXPECT_EQ(found.lcl, numtext::roundHalfEven(steppedPoint(p, CVLowBT(row, column), 0.0001, 7,
                                                                 0.00135, 0.00137, 0) *
                                                        nFactor,
                                                    4));
    }
}

TEST(CvLimits, FailuresAreReportedNotCharted) {
    // Never reaching the target within the steps.
    const StatFunctions capped =
        linear(9.9, 0.0135, [](double a, double b) { return std::min((b - a) / 10, 0.9); });
    EXPECT_EQ(FindCVLimits(30, 0.1, capped).status, CvLimitStatus::NotReached);

    // One integral from 0 meets the target far out, the body and tail apart do not.
    const StatFunctions thin =
        linear(9.9866, 0.0135, [](double a, double b) { return a == 0 ? b / 10 : (b - a) / 20; });
    EXPECT_EQ(FindCVLimits(30, 0.1, thin).status, CvLimitStatus::NotReached);

    const StatFunctions notFinite = linear(9.9, 0.01, [](double, double) { return NAN; });
    EXPECT_EQ(FindCVLimits(30, 0.1, notFinite).status, CvLimitStatus::NotFinite);

    // A call that could not be bound returns NaN and marks the functions failed, as the
    // program's bound functions do: a missing library, not a start outside the tables.
    for (const bool tableMissing : {true, false}) {
        SCOPED_TRACE(tableMissing);
        StatFunctions missing = linear(9.9, 0.01);
        const auto failed = missing.failed;
        const auto unbound = [failed] {
            *failed = true;
            return NAN;
        };
        if (tableMissing)
            missing.CVHighBT = [unbound](int, int) { return unbound(); };
        else
            missing.Simpson38 = [unbound](double, double, double, double, double) {
                return unbound();
            };
        EXPECT_EQ(FindCVLimits(30, 0.1, missing).status, CvLimitStatus::LibraryMissing);
    }

    for (double gamma : {0.004, 0.0, -0.2, 1.5})
        EXPECT_EQ(FindCVLimits(30, gamma, linear(9.9, 0.01)).status, CvLimitStatus::OutsideTables)
            << gamma;
}

}  // namespace
}  // namespace tarvo
