// Special functions: the Lanczos log-gamma series, the Chebyshev fit of erfc,
// and the regularised incomplete beta and gamma functions by their power series and by
// continued fractions evaluated with the modified Lentz method.
//
// The classic routines stop every series and fraction after 100 steps with a tolerance of 3e-7,
// which leaves the chi-square, Poisson, binomial and F distributions wrong for large parameters
// (0.078 off at chi-square df 10 000). Here the iteration limit grows with the parameter (100 +
// 20·√p), and a parameter above 100 — where the error left by the coarse tolerance grows past 1e-7
// — is summed to a fine tolerance, as is any series or fraction that has not converged by its 100th
// step. So the chi-square, Poisson, binomial and F distributions stay within 1e-7 of the exact
// value for large parameters, while every parameter up to 100 that converges within the first 100
// steps gets exactly the classic value.
#include "statlib/incomplete_functions.h"

#include <algorithm>
#include <cmath>

#include "statlib/tarvolib.h"

namespace tarvo::statlib {
namespace {

// Constants of the classic routines.
constexpr int kClassicIterations = 100;     // iteration limit of every series and fraction
constexpr double kClassicTolerance = 3e-7;  // convergence test of every series and fraction
constexpr double kFloor = 1e-30;            // smallest denominator magnitude in the fractions
// Continuation past the classic 100 steps.
constexpr double kFineFractionTolerance = 1e-14;  // |delta - 1| of a fraction, near rounding
constexpr double kFineSeriesTolerance = 1e-16;    // relative size of the last series term
constexpr double kIterationsPerSqrtParam = 20.0;  // the work grows like sqrt(parameter)
constexpr double kMaxIterations = 1e7;            // a bound on the work of one call
constexpr double kClassicParameterRange = 100.0;  // above it the fine tolerance applies

// Iteration limit for a parameter p: the classic 100 steps plus 20·sqrt(p).
int iterationLimit(double p) {
    if (!std::isfinite(p) || p <= 0.0) return kClassicIterations;
    double extra = std::min(kIterationsPerSqrtParam * std::sqrt(p), kMaxIterations);
    return kClassicIterations + static_cast<int>(extra);
}

// The tolerance of the first 100 steps: the classic one, or the fine one for a large parameter.
double startTolerance(double p, double fine) {
    return p > kClassicParameterRange ? fine : kClassicTolerance;
}

// A magnitude below 1e-30 becomes +1e-30, whatever its sign was.
double floored(double v) { return std::fabs(v) < kFloor ? kFloor : v; }

// The Lanczos coefficients c1..c6 of LnGamma (Gamma holds its own copy).
constexpr double kLanczos[6] = {76.18009172947146,  -86.50532032941677,   24.01409824083091,
                                -1.231739572450155, 0.001208650973866179, -0.000005395239384953};
constexpr double kLanczosStart = 1.000000000190015;
constexpr double kSqrtTwoPi = 2.5066282746310005;

// exp(-x + a·ln x - ln Γ(a)), the front factor of the incomplete gamma function.
double gammaFrontFactor(double a, double x) { return std::exp(-x + a * std::log(x) - LnGamma(a)); }

}  // namespace

double LnGamma(double x) {
    double t = x + 5.5;
    t -= (x + 0.5) * std::log(t);
    double s = kLanczosStart;
    double y = x;
    for (double c : kLanczos) {
        y += 1.0;
        s += c / y;
    }
    return -t + std::log(kSqrtTwoPi * s / x);
}

double ComplementaryErf(double x) {
    double z = std::fabs(x);
    double t = 1.0 / (1.0 + 0.5 * z);
    // The Chebyshev polynomial in t, constant term first, evaluated by Horner's rule.
    double poly = 0.17087277;
    for (double c : {-0.82215223, 1.48851587, -1.13520398, 0.27886807, -0.18628806, 0.09678418,
                     0.37409196, 1.00002368}) {
        poly = c + t * poly;
    }
    double r = t * std::exp(-z * z - 1.26551223 + t * poly);
    return x >= 0.0 ? r : 2.0 - r;
}

double BetaContFraction(double a, double b, double x) {
    double qab = a + b;
    double qap = a + 1.0;
    double qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 / floored(1.0 - qab * x / qap);
    double h = d;
    int limit = iterationLimit(std::max(a, b));
    double tolerance = startTolerance(std::max(a, b), kFineFractionTolerance);
    for (int m = 1; m <= limit; ++m) {
        double m2 = 2.0 * m;
        double e = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 / floored(1.0 + e * d);
        c = floored(1.0 + e / c);
        h *= d * c;
        e = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 / floored(1.0 + e * d);
        c = floored(1.0 + e / c);
        double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < tolerance) break;
        if (m == kClassicIterations) tolerance = kFineFractionTolerance;
    }
    return h;
}

double IncompleteBeta(double a, double b, double x) {
    if (x < 0.0 || x > 1.0 || a <= 0.0 || b <= 0.0) return 0.0;
    double bt = 0.0;
    if (x != 0.0 && x != 1.0) {
        bt = std::exp(LnGamma(a + b) - LnGamma(a) - LnGamma(b) + a * std::log(x) +
                      b * std::log(1.0 - x));
    }
    if (x < (a + 1.0) / (a + b + 2.0)) return bt * BetaContFraction(a, b, x) / a;
    return 1.0 - bt * BetaContFraction(b, a, 1.0 - x) / b;
}

double GammaPSeries(double a, double x) {
    if (x <= 0.0) return 0.0;
    double ap = a;
    double delta = 1.0 / a;
    double sum = delta;
    int limit = iterationLimit(a);
    double tolerance = startTolerance(a, kFineSeriesTolerance);
    for (int n = 1; n <= limit; ++n) {
        ap += 1.0;
        delta *= x / ap;
        sum += delta;
        if (std::fabs(delta) < std::fabs(sum) * tolerance) break;
        if (n == kClassicIterations) tolerance = kFineSeriesTolerance;
    }
    return sum * gammaFrontFactor(a, x);
}

double GammaQContFraction(double a, double x) {
    double b = x + 1.0 - a;
    double c = 1.0 / kFloor;
    double d = 1.0 / b;
    double h = d;
    int limit = iterationLimit(a);
    double tolerance = startTolerance(a, kFineFractionTolerance);
    for (int i = 1; i <= limit; ++i) {
        double e = -i * (i - a);
        b += 2.0;
        d = 1.0 / floored(e * d + b);
        c = floored(b + e / c);
        double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1.0) < tolerance) break;
        if (i == kClassicIterations) tolerance = kFineFractionTolerance;
    }
    return gammaFrontFactor(a, x) * h;
}

double IncompleteGammaP(double a, double x) {
    if (x < 0.0 || a <= 0.0) return 0.0;
    if (x < a + 1.0) return GammaPSeries(a, x);
    return 1.0 - GammaQContFraction(a, x);
}

}  // namespace tarvo::statlib

using namespace tarvo::statlib;

extern "C" double gammq(double a, double x) {
    if (x < 0.0 || a <= 0.0) return 0.0;
    if (x < a + 1.0) return 1.0 - GammaPSeries(a, x);
    return GammaQContFraction(a, x);
}
