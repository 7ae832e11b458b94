#include "app/analysis_common/histogram_classes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/numtext/numtext.h"

namespace tarvo {

namespace {

using numtext::roundHalfEven;

// Tries of the first width rounding, one more decimal each, before the width counts as 0.
constexpr int kWidthTries = 100;
// Further widenings, one decimal each, before the classes fall back to the unrounded width.
// Each widening brings h closer to R/(k − 1), whose k classes exceed the range by a whole class,
// so a handful suffice for any range the study accepts.
constexpr int kCoverTries = 100;

struct Placement {
    double first = 0;  // B(1)
    double top = 0;    // B(k+1)
};

Placement place(double min, double range, std::size_t k, double h, int decimals) {
    const double kh = static_cast<double>(k) * h;
    Placement p;
    p.first = min - roundHalfEven((kh - range) / 2, decimals);
    p.top = p.first + kh;
    return p;
}

}  // namespace

double HistogramClasses::midpoint(std::size_t i) const {
    if (i + 1 >= boundaries.size()) throw std::out_of_range("histogram class");
    return (boundaries[i] + boundaries[i + 1]) / 2;
}

std::size_t histogramClassCount(std::size_t n) {
    if (n == 0) return 0;
    const double root = std::pow(16.0 * static_cast<double>(n), 1.0 / 3.0);
    return static_cast<std::size_t>(roundHalfEven(root + 0.5, 0));
}

int startingDecimals(double min) {
    const std::string text = numtext::formatGeneral(min);
    const std::string whole = numtext::formatGeneral(std::trunc(min));
    const long length = static_cast<long>(text.size()) - static_cast<long>(whole.size());
    return length >= 2 ? static_cast<int>(length - 1) : 1;
}

HistogramClasses FormHistogramClasses(std::span<const double> values, double min, double max) {
    HistogramClasses classes;
    const double range = max - min;
    // Two classes at the least, so that k − 1 never divides by zero.
    const std::size_t k = std::max<std::size_t>(2, histogramClassCount(values.size()));
    const double kMinus1 = static_cast<double>(k - 1);

    int d = startingDecimals(min);
    double h = 0;
    for (int t = 0; t < kWidthTries; ++t) {
        const double w = roundHalfEven(roundHalfEven(range, d) / kMinus1, d);
        if (w != 0) {
            h = w;
            break;
        }
        ++d;
    }

    // One more decimal: R rounded as before, the quotient to the new decimals.
    auto widen = [&] {
        ++d;
        h = roundHalfEven(roundHalfEven(range, d - 1) / kMinus1, d);
    };

    Placement p;
    bool covered = false;
    if (h > 0) {
        if (min - h / 2 + static_cast<double>(k) * h < max) widen();
        for (int t = 0; t <= kCoverTries; ++t) {
            p = place(min, range, k, h, d);
            covered = h > 0 && p.first <= min && p.top >= max;
            if (covered) break;
            widen();
        }
    }
    if (!covered) {
        // No rounded width spans the range: k classes of R/(k − 1), half a class spare each side.
        h = range / kMinus1;
        p.first = min - h / 2;
    }

    classes.decimals = d;
    classes.width = h;
    classes.boundaries.resize(k + 1);
    for (std::size_t i = 0; i <= k; ++i)
        classes.boundaries[i] = p.first + static_cast<double>(i) * h;
    // A value that rounding left just outside the end boundaries goes to the end class beside
    // it.
    classes.frequencies = classFrequencies(classes.boundaries, values, OutsideValues::JoinEndClass);
    return classes;
}

std::vector<std::size_t> classFrequencies(std::span<const double> boundaries,
                                          std::span<const double> values, OutsideValues outside) {
    if (boundaries.size() < 2) return {};
    const std::size_t k = boundaries.size() - 1;
    std::vector<std::size_t> frequencies(k, 0);
    for (double x : values) {
        // The last boundary not above x: x lies in its class unless it is past the last one.
        const auto above = std::upper_bound(boundaries.begin(), boundaries.end(), x);
        std::size_t j = static_cast<std::size_t>(above - boundaries.begin());
        if (j == 0) {  // below the first boundary
            if (outside == OutsideValues::Uncounted) continue;
            j = 1;
        } else if (j > k) {  // on or past the last boundary
            if (x != boundaries[k] && outside == OutsideValues::Uncounted) continue;
            j = k;
        }
        ++frequencies[j - 1];
    }
    return frequencies;
}

}  // namespace tarvo
