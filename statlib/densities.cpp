// Densities: normal, Student t, F and chi-square; the gamma-function factors come
// from LnGamma.
#include <cmath>

#include "statlib/incomplete_functions.h"
#include "statlib/tarvolib.h"

using namespace tarvo::statlib;

namespace {
constexpr double kSqrtTwoPi = 2.5066282746310005;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLnTwo = 0.69314718055994531;
}  // namespace

extern "C" double NormalF(double x, double mean, double sd) {
    double d = x - mean;
    return 1.0 / (kSqrtTwoPi * sd) * std::exp(-d * d / (2.0 * sd * sd));
}

extern "C" double TF(double t, double df) {
    return std::exp(LnGamma((df + 1.0) / 2.0) - LnGamma(df / 2.0)) / std::sqrt(kPi * df) *
           std::pow(1.0 + t * t / df, -(df + 1.0) / 2.0);
}

// The classic form divides two exponentials; for large degrees of freedom both leave the double
// range (the density of F(1000, 500) at 0.05 came out 0 instead of 4.5e-125), and then the quotient
// is formed as one exponential. Where both are normal numbers that quotient is kept.
extern "C" double FF(double x, double df1, double df2) {
    double a = (df1 / 2.0) * std::log(df1) + (df2 / 2.0) * std::log(df2);
    double b = (df1 / 2.0 - 1.0) * std::log(x);
    double c = ((df1 + df2) / 2.0) * std::log(df1 * x + df2);
    double logBeta = LnGamma(df1 / 2.0) + LnGamma(df2 / 2.0) - LnGamma(df1 / 2.0 + df2 / 2.0);
    double numerator = std::exp(a + b - c);
    double denominator = std::exp(logBeta);
    if (std::isnormal(numerator) && std::isnormal(denominator)) return numerator / denominator;
    return std::exp(a + b - c - logBeta);
}

extern "C" double ChisqF(double x, double df) {
    return std::exp(-(LnGamma(df / 2.0) + (df / 2.0) * kLnTwo) + (df / 2.0 - 1.0) * std::log(x) -
                    x / 2.0);
}
