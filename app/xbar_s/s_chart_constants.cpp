#include "app/xbar_s/s_chart_constants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tarvo {
namespace {

// The standard factors of variables control charts to three decimals, n = 2 … 25 at index
// n − 2 (ASTM STP 15D; each equals the c4 expressions below rounded to 3 decimals).
constexpr std::array<double, 24> kA3Table{2.659, 1.954, 1.628, 1.427, 1.287, 1.182, 1.099, 1.032,
                                          0.975, 0.927, 0.886, 0.850, 0.817, 0.789, 0.763, 0.739,
                                          0.718, 0.698, 0.680, 0.663, 0.647, 0.633, 0.619, 0.606};
constexpr std::array<double, 24> kB3Table{0,     0,     0,     0,     0.030, 0.118, 0.185, 0.239,
                                          0.284, 0.321, 0.354, 0.382, 0.406, 0.428, 0.448, 0.466,
                                          0.482, 0.497, 0.510, 0.523, 0.534, 0.545, 0.555, 0.565};
constexpr std::array<double, 24> kB4Table{3.267, 2.568, 2.266, 2.089, 1.970, 1.882, 1.815, 1.761,
                                          1.716, 1.679, 1.646, 1.618, 1.594, 1.572, 1.552, 1.534,
                                          1.518, 1.503, 1.490, 1.477, 1.466, 1.455, 1.445, 1.435};
constexpr int kFirstTabulatedN = 2;

}  // namespace

double c4Factor(int n) {
    if (n < 2) return std::numeric_limits<double>::quiet_NaN();
    const double m = static_cast<double>(n);
    // Through log-gamma: the gamma values themselves overflow beyond n ≈ 340.
    return std::sqrt(2.0 / (m - 1.0)) *
           std::exp(std::lgamma(m / 2.0) - std::lgamma((m - 1.0) / 2.0));
}

std::optional<SChartFactors> sChartFactors(int n) {
    if (n < kFirstTabulatedN) return std::nullopt;
    if (n <= kPrintedSFactorsMaxN) {
        const auto i = static_cast<std::size_t>(n - kFirstTabulatedN);
        return SChartFactors{kA3Table.at(i), kB3Table.at(i), kB4Table.at(i)};
    }
    // A3 from c4, where the frozen n = 25 value would make the limits ever too wide; the s
    // limits keep the chart's long-standing 1 ∓ 3/√(2n), which stays close to the exact factor.
    const double m = static_cast<double>(n);
    const double c4 = c4Factor(n);
    const double spread = 3.0 / std::sqrt(2.0 * m);
    return SChartFactors{3.0 / (c4 * std::sqrt(m)), 1.0 - spread, 1.0 + spread};
}

}  // namespace tarvo
