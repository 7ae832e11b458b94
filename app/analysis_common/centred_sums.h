#pragma once

// Sums of squares that keep the spread of values with a large common part, for every analysis
// that forms a mean and a variance.

#include <cstddef>
#include <span>

namespace tarvo {

// Count, mean and sum of squared deviations from the mean, formed in two passes over the values
// with the first pass's residual taken out, so values with a large common part keep their
// spread. The sum of squares is never negative. Mean NaN for no values.
struct CentredSums {
    std::size_t count = 0;
    double total = 0;
    double mean = 0;
    double sumSquares = 0;
};
CentredSums centredSums(std::span<const double> values);

// Sample variance (divisor n − 1) from centred sums; NaN for fewer than two values.
double sampleVariance(std::span<const double> values);

}  // namespace tarvo
