// `CVFunction` (export 24) and `Simpson38` (export 25): an approximate density of
// the sample coefficient of variation and its integral by the composite 3/8 rule.
//
// The direct product overflows to inf/NaN for large n or small γ
// (u^(n-1), (x²+1)^(n/2), √2^(n-1), Γ((n-1)/2); any n from about 344). When the direct
// evaluation leaves the double range it is redone in logarithms; wherever the direct product
// is finite and normal, its value is returned unchanged.
#include <cfloat>
#include <cmath>

#include "statlib/gamma_internal.h"
#include "statlib/tarvolib.h"

namespace tarvo::statlib {
namespace {

constexpr double kSqrtTwo = 1.4142135623730951;
constexpr double kLnTwo = 0.69314718055994531;

struct CvTerms {
    double a, h, u, w, c;
};

CvTerms cvTerms(double x, double n, double gamma) {
    CvTerms t{};
    t.a = std::sqrt(n) / gamma;
    t.h = t.a / std::sqrt(x * x + 1.0);
    t.u = (t.h + std::sqrt(t.h * t.h + 4.0 * (n - 1.0))) / 2.0;
    t.w = t.u * t.u + n - 1.0;
    t.c = 1.0 - 3.0 * (n - 1.0) / (4.0 * t.w * t.w) +
          5.0 * (n - 1.0) * (n - 1.0) / (6.0 * t.w * t.w * t.w);
    return t;
}

// The same density as a sum of logarithms; used only where the direct product fails.
double cvFunctionByLogs(double x, double n, const CvTerms& t) {
    double logXPower;
    if (x == 0.0) {
        if (n == 2.0) {
            logXPower = 0.0;  // x^0 = 1
        } else if (n > 2.0) {
            return 0.0;
        } else {
            return HUGE_VAL;  // x^(n-2) with n < 2 at x = 0
        }
    } else {
        logXPower = (n - 2.0) * std::log(x);
    }
    double logNumerator = logXPower - t.a * t.a * x * x / (2.0 * x * x + 2.0) +
                          (n - 1.0) * std::log(t.u) - (t.u - t.h) * (t.u - t.h) / 2.0 +
                          0.5 * std::log(t.u * t.u / t.w);
    double logDenominator = (n / 2.0) * std::log1p(x * x) + (n - 1.0) * 0.5 * kLnTwo +
                            GammaLog((n - 1.0) / 2.0) - kLnTwo;
    return std::exp(logNumerator - logDenominator) * t.c;
}

}  // namespace
}  // namespace tarvo::statlib

using namespace tarvo::statlib;

extern "C" double CVFunction(double x, double n, double gamma) {
    CvTerms t = cvTerms(x, n, gamma);
    double numerator = std::pow(x, n - 2.0);
    numerator *= std::exp(-t.a * t.a * x * x / (2.0 * x * x + 2.0));
    numerator *= std::pow(t.u, n - 1.0);
    numerator *= std::exp(-(t.u - t.h) * (t.u - t.h) / 2.0);
    numerator *= std::sqrt(t.u * t.u / t.w);
    numerator *= t.c;
    double denominator = std::pow(x * x + 1.0, n / 2.0);
    denominator *= std::pow(kSqrtTwo, n - 1.0);
    denominator *= Gamma((n - 1.0) / 2.0);
    denominator *= 0.5;
    double result = numerator / denominator;
    // The direct product is kept wherever no factor left the double range: both sides finite,
    // the denominator normal, and the numerator either normal or exactly 0 because x = 0.
    bool numeratorSound = numerator >= DBL_MIN || (x == 0.0 && numerator == 0.0);
    bool denominatorSound = std::isfinite(denominator) && denominator >= DBL_MIN;
    if (std::isfinite(numerator) && numeratorSound && denominatorSound && std::isfinite(result))
        return result;
    if (std::isnan(x) || std::isnan(n) || std::isnan(gamma)) return NAN;
    return cvFunctionByLogs(x, n, t);
}

extern "C" double Simpson38(double a, double b, double m, double n, double gamma) {
    auto f = [n, gamma](double x) { return CVFunction(x, n, gamma); };
    double h = (b - a) / m;
    // M = m cut toward zero; a loop counter far beyond any sensible panel count is not needed.
    double panels = std::trunc(m);
    double s = f(b) + f(a);
    for (double k = 3.0; k <= panels; k += 3.0) {
        s = 3.0 * (f(a + (k - 1.0) * h) + f(a + (k - 2.0) * h)) + s;
    }
    for (double k = 3.0; k <= panels - 3.0; k += 3.0) {
        s = s + 2.0 * f(a + k * h);
    }
    return 0.375 * h * s;
}
