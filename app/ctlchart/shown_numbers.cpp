#include "app/ctlchart/shown_numbers.h"

#include <array>
#include <cmath>

#include "app/ctlchart/control_chart_half.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

// 10^0 … 10^22, every one exact in a double.
constexpr std::array<double, 23> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};
constexpr int kLargestPower = 22;

constexpr int kShownDigits = 15;
constexpr double kLargestShownInteger = 1e15;

// The nearest integer K to the exact product v·10^p, when the rounded product y cannot lie on
// the other side of a half from it: y is within `error` of the exact value (and of the text
// the slow path rounds). Then K/10^p, both exact, divides to the double nearest the decimal
// K·10^−p, which is what the text K·10^−p reads back as.
bool safeNearest(double y, double error, double& k) {
    const double fraction = y - std::floor(y);
    if (std::fabs(fraction - 0.5) <= error) return false;
    k = std::nearbyint(y);
    return true;
}

}  // namespace

double shownValue(double v) {
    const double a = std::fabs(v);
    if (a > 0 && std::isfinite(a)) {
        int p = kShownDigits - 1 - static_cast<int>(std::floor(std::log10(a)));
        if (p >= 0 && p <= kLargestPower) {
            double y = v * kPowersOfTen[static_cast<std::size_t>(p)];
            // log10 may miss a power of ten by one: bring |y| into [10^14, 10^15).
            if (std::fabs(y) >= kLargestShownInteger && p > 0)
                y = v * kPowersOfTen[static_cast<std::size_t>(--p)];
            else if (std::fabs(y) < kLargestShownInteger / 10 && p < kLargestPower)
                y = v * kPowersOfTen[static_cast<std::size_t>(++p)];
            // Below 10^15 the product is off by at most half its ulp, 1/16.
            constexpr double kProductError = 0.1;
            double k = 0;
            const bool fifteenDigits =
                std::fabs(y) >= kLargestShownInteger / 10 && std::fabs(y) < kLargestShownInteger;
            if (fifteenDigits && safeNearest(y, kProductError, k)) {
                const double shown = k / kPowersOfTen[static_cast<std::size_t>(p)];
                return shown == 0 ? 0.0 : shown;
            }
        }
    }
    return valueAsShown(v);
}

double shownRounded(double v, int decimals) {
    if (v != 0 && std::isfinite(v) && decimals >= 0 && decimals <= kLargestPower) {
        const double y = v * kPowersOfTen[static_cast<std::size_t>(decimals)];
        // The shortest text of v lies within half an ulp of v, which the scaling turns into at
        // most one ulp of y; the product adds half of one more.
        const double error = 2 * std::fabs(std::nextafter(y, INFINITY) - y);
        double k = 0;
        if (std::fabs(y) < kLargestShownInteger && error < 0.25 && safeNearest(y, error, k)) {
            // At most 15 digits: the cell shows this value as it is.
            const double rounded = k / kPowersOfTen[static_cast<std::size_t>(decimals)];
            return rounded == 0 ? 0.0 : rounded;
        }
    }
    return valueAsShown(numtext::roundHalfEven(v, decimals));
}

}  // namespace tarvo
