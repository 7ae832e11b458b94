#pragma once

// Factors of the x̄-s and s charts: x̄ limits x̿ ± A3·s̄, s limits B3·s̄ and B4·s̄.

#include <optional>

namespace tarvo {

struct SChartFactors {
    double A3 = 0;
    double B3 = 0;
    double B4 = 0;
};

// Largest subgroup size of the printed three-decimal factor table.
inline constexpr int kPrintedSFactorsMaxN = 25;

// c4(n) = √(2/(n − 1)) · Γ(n/2) / Γ((n − 1)/2), the expected sample standard deviation of n
// standard normal values; NaN for n < 2.
double c4Factor(int n);

// The factors for subgroup size n (n ≥ 2): the printed table for n ≤ 25, and above it
// A3 = 3/(c4·√n), B3 = 1 − 3/√(2n), B4 = 1 + 3/√(2n). Empty for n < 2, where a standard
// deviation does not exist.
std::optional<SChartFactors> sChartFactors(int n);

}  // namespace tarvo
