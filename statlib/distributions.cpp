// Distribution functions: normal, Student t, F, chi-square, Poisson and binomial,
// the standard normal quantile and Blom's normal scores.
#include <cmath>
#include <limits>

#include "statlib/incomplete_functions.h"
#include "statlib/tarvolib.h"

using namespace tarvo::statlib;

namespace {

constexpr double kSqrtTwo = 1.4142135623730951;

// Odeh and Evans (1974), AS 70: rational approximation of the normal quantile in y = √(−2 ln q).
constexpr double kP0 = -0.322232431088;
constexpr double kP1 = -1.0;
constexpr double kP2 = -0.342242088547;
constexpr double kP3 = -0.0204231210245;
constexpr double kP4 = -0.0000453642210148;
constexpr double kQ0 = 0.099348462606;
constexpr double kQ1 = 0.588581570495;
constexpr double kQ2 = 0.531103462366;
constexpr double kQ3 = 0.10353775285;
constexpr double kQ4 = 0.0038560700634;

}  // namespace

extern "C" double GetDFNormal(double x, double mean, double sd) {
    double z = (x - mean) / sd;
    if (z < 0.0) return ComplementaryErf(-z / kSqrtTwo) / 2.0;
    return (2.0 - ComplementaryErf(z / kSqrtTwo)) / 2.0;
}

// The classic routine answers 0 for p below 1e-20 (also for 0 and negative p), a valid-looking
// quantile, and NaN for p >= 1. Here p = 0 gives −∞, p = 1 gives +∞, p outside [0, 1] (or NaN)
// gives NaN, and every p strictly between 0 and 1 goes through the approximation.
extern "C" double GetInvNormal(double p) {
    if (std::isnan(p) || p < 0.0 || p > 1.0) return std::numeric_limits<double>::quiet_NaN();
    if (p == 0.0) return -std::numeric_limits<double>::infinity();
    if (p == 1.0) return std::numeric_limits<double>::infinity();
    if (p == 0.5) return 0.0;
    double q = p > 0.5 ? 1.0 - p : p;
    double y = std::sqrt(-2.0 * std::log(q));
    double num = (((y * kP4 + kP3) * y + kP2) * y + kP1) * y + kP0;
    double den = (((y * kQ4 + kQ3) * y + kQ2) * y + kQ1) * y + kQ0;
    double z = y + num / den;
    return p < 0.5 ? -z : z;
}

// Blom's score: the quantile at (i − 0.375) / (n + 0.25).
extern "C" double NormalScore(double n, double i) { return GetInvNormal((i - 0.375) / (n + 0.25)); }

extern "C" double GetDFT(double t, double df) {
    if (df <= 0.0) return 0.0;
    if (t == 0.0) return 0.5;
    double r = 1.0 - 0.5 * IncompleteBeta(df / 2.0, 0.5, df / (df + t * t));
    return t > 0.0 ? r : 1.0 - r;
}

extern "C" double GetDFF(double f, double df1, double df2) {
    if (df1 <= 0.0 || df2 <= 0.0) return 0.0;
    if (f <= 0.0) return 0.0;
    return 1.0 - IncompleteBeta(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * f));
}

extern "C" double GetDFChisq(double x, double df) {
    if (df <= 0.0 || x <= 0.0) return 0.0;
    return IncompleteGammaP(df / 2.0, x / 2.0);
}

// P(X ≤ k) = Q(⌊k⌋ + 1, λ).
extern "C" double GetDFPoisson(double k, double lambda) {
    if (k < 0.0) return 0.0;
    double a = std::floor(k) + 1.0;
    if (lambda < 0.0) return 0.0;
    if (lambda < a + 1.0) return 1.0 - GammaPSeries(a, lambda);
    return GammaQContFraction(a, lambda);
}

// P(X ≤ k) = 1 − I_p(⌊k⌋ + 1, n − ⌊k⌋).
extern "C" double GetDFBinomial(double k, double n, double p) {
    if (k < 0.0) return 0.0;
    if (k >= n) return 1.0;
    double j = std::floor(k) + 1.0;
    return 1.0 - IncompleteBeta(j, n - j + 1.0, p);
}
