#pragma once

#include <optional>

namespace tarvo {

// Factors of the x̄-R chart for subgroup size n: x̄ limits x̿ ± A2·R̄, R limits D3·R̄ and D4·R̄.
struct RangeChartFactors {
    double A2 = 0;
    double D3 = 0;
    double D4 = 0;
};

// Largest subgroup size of the printed factor table; larger sizes are computed from d2 and d3.
inline constexpr int kPrintedFactorsMaxN = 25;

// The factors for subgroup size n (n ≥ 2): the printed three-decimal table for n ≤ 25, and
// A2 = 3/(d2·√n), D3 = max(0, 1 − 3·d3/d2), D4 = 1 + 3·d3/d2 above it. Empty for n < 2, where
// a range does not exist.
std::optional<RangeChartFactors> rangeChartFactors(int n);

// d2(n): the expected range of n independent standard normal values; d3(n): the standard
// deviation of that range. Both by numerical integration, to about 1e-8; NaN for n < 2.
double rangeMeanD2(int n);
double rangeSdD3(int n);

}  // namespace tarvo
