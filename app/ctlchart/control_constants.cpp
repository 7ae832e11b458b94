#include "app/ctlchart/control_constants.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>
#include <vector>

namespace tarvo {
namespace {

// A2, D3, D4 for n = 2 … 25 to three decimals, indexed by n − 2. Source: the standard table of
// control-chart factors (ASTM Manual on Presentation of Data and Control Chart Analysis, the same
// values as Montgomery, Introduction to Statistical Quality Control, Appendix VI).
constexpr std::array<RangeChartFactors, 24> kPrintedFactors{{
    {1.880, 0, 3.267},     {1.023, 0, 2.575},     {0.729, 0, 2.282},     {0.577, 0, 2.115},
    {0.483, 0, 2.004},     {0.419, 0.076, 1.924}, {0.373, 0.136, 1.864}, {0.337, 0.184, 1.816},
    {0.308, 0.223, 1.777}, {0.285, 0.256, 1.744}, {0.266, 0.284, 1.716}, {0.249, 0.308, 1.692},
    {0.235, 0.329, 1.671}, {0.223, 0.348, 1.652}, {0.212, 0.364, 1.636}, {0.203, 0.379, 1.621},
    {0.194, 0.392, 1.608}, {0.187, 0.404, 1.596}, {0.180, 0.414, 1.586}, {0.173, 0.425, 1.575},
    {0.167, 0.434, 1.566}, {0.162, 0.443, 1.557}, {0.157, 0.452, 1.548}, {0.153, 0.459, 1.541},
}};
static_assert(kPrintedFactors.size() == kPrintedFactorsMaxN - 1);

struct RangeMoments {
    double d2 = std::numeric_limits<double>::quiet_NaN();
    double d3 = std::numeric_limits<double>::quiet_NaN();
};

// Grid of the integrals: step h on x ∈ [−L, L] and w ∈ [0, 2L]. Beyond ±8.5 the normal tail is
// below 1e-16, and the integrands are smooth at the scale of h, so the sums are accurate to
// about 1e-9 for every n up to the sizes a worksheet can hold.
constexpr double kGridStep = 0.02;
constexpr double kGridHalfWidth = 8.5;

double normalCdf(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

// The range R of n standard normal values has P(R ≤ w) = n ∫ φ(x)·(Φ(x+w) − Φ(x))^(n−1) dx, so
// d2 = E[R] = ∫ P(R > w) dw and E[R²] = ∫ 2w·P(R > w) dw, both over w ≥ 0. x and w share one
// grid so that Φ(x + w) is a table lookup.
RangeMoments integrateRangeMoments(int n) {
    const int half = static_cast<int>(std::lround(kGridHalfWidth / kGridStep));
    const int points = 2 * half + 1;  // x_i = −L + i·h, i = 0 … 2·half
    std::vector<double> cdf(2 * points, 1.0);
    std::vector<double> weightedPdf(points);
    const double pdfScale = 1.0 / std::sqrt(2.0 * std::numbers::pi);
    for (int i = 0; i < points; ++i) {
        const double x = -kGridHalfWidth + i * kGridStep;
        cdf[i] = normalCdf(x);
        weightedPdf[i] = pdfScale * std::exp(-0.5 * x * x) * kGridStep;  // trapezoid: ends ≈ 0
    }
    const double exponent = n - 1.0;
    const int wPoints = points;  // w_j = j·h, j = 0 … 2·half (an even number of intervals)
    double mean = 0;
    double secondMoment = 0;
    for (int j = 0; j < wPoints; ++j) {
        double cdfOfRange = 0;
        if (j > 0) {
            for (int i = 0; i < points; ++i) {
                const double inside = cdf[i + j] - cdf[i];
                if (inside > 0) cdfOfRange += weightedPdf[i] * std::pow(inside, exponent);
            }
            cdfOfRange *= n;
        }
        const double survival = std::max(0.0, 1.0 - cdfOfRange);
        // Simpson weights 1, 4, 2, 4, …, 4, 1.
        const double simpson = (j == 0 || j == wPoints - 1) ? 1.0 : (j % 2 == 1 ? 4.0 : 2.0);
        const double w = j * kGridStep;
        mean += simpson * survival;
        secondMoment += simpson * 2.0 * w * survival;
    }
    mean *= kGridStep / 3.0;
    secondMoment *= kGridStep / 3.0;
    return {mean, std::sqrt(std::max(0.0, secondMoment - mean * mean))};
}

RangeMoments rangeMoments(int n) {
    if (n < 2) return {};
    static std::mutex mutex;
    static std::map<int, RangeMoments> cache;
    std::lock_guard lock(mutex);
    if (auto found = cache.find(n); found != cache.end()) return found->second;
    const RangeMoments moments = integrateRangeMoments(n);
    cache.emplace(n, moments);
    return moments;
}

}  // namespace

double rangeMeanD2(int n) { return rangeMoments(n).d2; }

double rangeSdD3(int n) { return rangeMoments(n).d3; }

std::optional<RangeChartFactors> rangeChartFactors(int n) {
    if (n < 2) return std::nullopt;
    if (n <= kPrintedFactorsMaxN) return kPrintedFactors.at(static_cast<std::size_t>(n - 2));
    const RangeMoments m = rangeMoments(n);
    const double spread = 3.0 * m.d3 / m.d2;
    return RangeChartFactors{3.0 / (m.d2 * std::sqrt(static_cast<double>(n))),
                             std::max(0.0, 1.0 - spread), 1.0 + spread};
}

}  // namespace tarvo
