#pragma once

// The classes of the capability histogram: how many, how wide, where they start and how many
// values fall into each.

#include <cstddef>
#include <span>
#include <vector>

namespace tarvo {

struct HistogramClasses {
    // Decimals of the width rounding, as the widening left them.
    int decimals = 1;
    // Class width h.
    double width = 0;
    // B(1) … B(k+1): B(i) = B(1) + (i − 1)·h, unrounded.
    std::vector<double> boundaries;
    // C(1) … C(k): values x with B(i) ≤ x < B(i+1); x = B(k+1) counts in class k.
    std::vector<std::size_t> frequencies;

    std::size_t count() const { return frequencies.size(); }
    // (B(i) + B(i+1)) / 2 of class i (0-based); throws std::out_of_range outside.
    double midpoint(std::size_t i) const;
};

// The smallest whole number not below the cube root of 16·n, as the power (16n)^(1/3) plus one
// half rounded half to even: 4 for n = 3, 6 for 10, 26 for 1000. 0 for n = 0.
std::size_t histogramClassCount(std::size_t n);

// Decimals that the width rounding starts from, taken from the text of the minimum: the text's
// length minus that of its whole part, less one, and at least 1 (12.34 gives 2, 12 gives 1,
// −0.25 gives 3, the minus sign counting).
int startingDecimals(double min);

// What becomes of a value outside the classes B(1) … B(k+1).
enum class OutsideValues {
    JoinEndClass,  // counted in the first or the last class, whichever lies beside it
    Uncounted,
};

// The frequencies of classes B(1) … B(k+1) (ascending): B(j) ≤ x < B(j+1) in class j, and
// x = B(k+1) in the last class. Each value's class is found by halving the boundaries, so that
// ten million values into hundreds of classes cost no more than sorting them would. Fewer than
// two boundaries make no class.
std::vector<std::size_t> classFrequencies(std::span<const double> boundaries,
                                          std::span<const double> values, OutsideValues outside);

// Forms the classes of `values` (min < max, at least one value). The width is rounded to the
// decimals of the minimum and widened, one decimal at a time, until the classes cover every
// value from min to max; every value is counted, so the frequencies add up to the number of
// values. The tables grow with the class count.
HistogramClasses FormHistogramClasses(std::span<const double> values, double min, double max);

}  // namespace tarvo
