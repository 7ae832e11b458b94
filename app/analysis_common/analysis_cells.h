#pragma once

// What the analyses of these subsystems know of a worksheet cell, read once: whether its
// whole text is a number, and the number its text begins with (0 when none). An empty cell is
// not numeric. Reading a column once into these keeps the computations free of text.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/numtext/numtext.h"

namespace tarvo {

struct CellValue {
    bool numeric = false;
    double value = 0;  // the leading number; the whole number when numeric
};

inline CellValue readCell(std::string_view text) {
    if (text.empty()) return {};
    if (const auto v = numtext::parseNumber(text)) return {true, *v};
    return {false, numtext::leadingNumber(text)};
}

// True when fewer than two values are given or all equal the first.
inline bool allEqualOrFewer(const std::vector<double>& v) {
    return v.size() < 2 || std::all_of(v.begin(), v.end(), [&](double e) { return e == v[0]; });
}

// The largest sum of n squared deviations that rounding alone can leave behind in values of
// magnitude `scale`: anything at or below it is no spread at all. (A few dozen units in the
// last place per value, squared.)
inline double noiseFloor(std::size_t n, double scale) {
    const double unit = 64.0 * DBL_EPSILON * std::abs(scale);
    return static_cast<double>(n) * unit * unit;
}

inline double largestMagnitude(const std::vector<double>& v) {
    double m = 0;
    for (double e : v) m = std::max(m, std::abs(e));
    return m;
}

}  // namespace tarvo
