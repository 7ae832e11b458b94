#include "app/analysis_common/centred_sums.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo {

CentredSums centredSums(std::span<const double> values) {
    CentredSums sums;
    sums.count = values.size();
    if (values.empty()) {
        sums.mean = std::numeric_limits<double>::quiet_NaN();
        return sums;
    }
    // Neumaier's compensated sum keeps the total exact to the last digits for long columns.
    double total = 0;
    double compensation = 0;
    for (double x : values) {
        const double t = total + x;
        compensation += std::fabs(total) >= std::fabs(x) ? (total - t) + x : (x - t) + total;
        total = t;
    }
    sums.total = total + compensation;
    const double n = static_cast<double>(values.size());
    sums.mean = sums.total / n;
    double deviation = 0;
    double squares = 0;
    for (double x : values) {
        const double d = x - sums.mean;
        deviation += d;
        squares += d * d;
    }
    // The residual of the rounded mean; what is left can only be rounding below zero.
    sums.sumSquares = std::max(0.0, squares - deviation * deviation / n);
    return sums;
}

double sampleVariance(std::span<const double> values) {
    if (values.size() < 2) return std::numeric_limits<double>::quiet_NaN();
    return centredSums(values).sumSquares / static_cast<double>(values.size() - 1);
}

}  // namespace tarvo
