#include "app/inference/quantile_inversion.h"

#include <cmath>
#include <limits>

namespace tarvo::inference {

namespace {

// Doublings of the upper end before a bracket is given up: 2^1100 exceeds every double.
constexpr int kMaxDoublings = 1100;
// Halvings of the bracket: more than the 1100 binary orders of magnitude a double spans.
constexpr int kMaxHalvings = 1200;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double invertCdf(const std::function<double(double)>& cdf, double p) {
    if (!(p > 0 && p < 1)) return kNaN;
    double lo = 0;
    double hi = 1;
    for (int i = 0;; ++i) {
        const double c = cdf(hi);
        if (std::isnan(c) || i == kMaxDoublings || !std::isfinite(hi)) return kNaN;
        if (c >= p) break;
        lo = hi;
        hi *= 2;
    }
    // Bisection: it needs no derivative, and the library's functions are accurate but not smooth
    // to the last digit, which would mislead a faster method.
    for (int i = 0; i < kMaxHalvings; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        const double c = cdf(mid);
        if (std::isnan(c)) return kNaN;
        (c < p ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

double chiSquareQuantile(const std::function<double(double, double)>& chisqCdf, double lowerTail,
                         double df) {
    return invertCdf([&](double x) { return chisqCdf(x, df); }, lowerTail);
}

double fQuantile(const std::function<double(double, double, double)>& fCdf, double lowerTail,
                 double df1, double df2) {
    return invertCdf([&](double f) { return fCdf(f, df1, df2); }, lowerTail);
}

}  // namespace tarvo::inference
