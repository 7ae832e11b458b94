#include "app/regression/normality.h"

#include <algorithm>
#include <cmath>

#include "app/analysis_common/analysis_cells.h"
#include "app/regression/value_sort.h"
#include "platform/numtext/numtext.h"

namespace tarvo::regression {

namespace {

using numtext::roundHalfEven;

constexpr int kWDecimals = 12;
constexpr int kWShownDecimals = 10;
constexpr int kQuantileDecimals = 6;
// The W table holds the critical values for samples of 3 to 50; larger samples use 50's.
constexpr std::size_t kLargestTabulated = 50;

}  // namespace

std::string WStatistic::wText() const {
    if (!w) return "W = -";
    return "W = " + numtext::formatGeneral(roundHalfEven(*w, kWShownDecimals));
}

std::string WStatistic::verdict() const {
    if (!w) return "잔차의 산포가 없어 판정할 수 없습니다";
    return normal ? kNormalVerdict : kNotNormalVerdict;
}

WStatistic shapiroW(const std::vector<double>& sorted, double mean, double scale,
                    const StatFunctions& lib) {
    WStatistic out;
    const std::size_t n = sorted.size();
    out.critical = lib.WValue(static_cast<double>(std::min(n, kLargestTabulated)) - 1);
    if (n < 2) return out;
    // Centred (two-pass) sums: the correlation stays right for data far from zero.
    // The scores are symmetric, m(n + 1 - i) = -m(i), and so sum to 0: half of them come
    // from the library, each taking part for its own rank and its mirror's.
    double qx = 0, qm = 0, qxm = 0;
    for (std::size_t i = 0; i < n / 2; ++i) {
        const double m = lib.NormalScore(static_cast<double>(n), static_cast<double>(i + 1));
        const double low = sorted[i] - mean, high = sorted[n - 1 - i] - mean;
        qx += low * low + high * high;
        qm += 2 * m * m;
        qxm += (low - high) * m;
    }
    if (n % 2 == 1) {
        const double middle = sorted[n / 2] - mean;
        qx += middle * middle;
    }
    if (!(qx > noiseFloor(n, scale)) || !(qm > 0)) return out;
    const double w = roundHalfEven(qxm * qxm / (qx * qm), kWDecimals);
    if (!std::isfinite(w)) return out;
    out.w = w;
    out.normal = w >= out.critical;
    return out;
}

ProbabilityPlot probabilityPlot(std::vector<double> x, double mean, double sd,
                                const StatFunctions& lib) {
    ProbabilityPlot plot;
    const std::size_t count = x.size();
    const double n = static_cast<double>(count);
    // The plotting positions are symmetric about 0.5, and so are their quantiles.
    plot.y.resize(count);
    for (std::size_t i = 0; i < (count + 1) / 2; ++i) {
        const double p = (static_cast<double>(i + 1) - 0.3) / (n + 0.4);
        const double z = roundHalfEven(lib.GetInvNormal(p), kQuantileDecimals);
        plot.y[i] = z + kPlotOffset;
        plot.y[count - 1 - i] = -z + kPlotOffset;
    }
    if (count % 2 == 1) plot.y[count / 2] = kPlotOffset;  // p = 0.5 exactly
    plot.x = std::move(x);
    plot.lineX = {mean - kOuterQuantile * sd, mean, mean + kOuterQuantile * sd};
    return plot;
}

NormalityResult testNormality(std::vector<double> values,
                              std::optional<std::array<double, 2>> typed,
                              const StatFunctions& lib) {
    NormalityResult r;
    if (values.empty()) {
        r.refusal = "유효한 자료가 없습니다";
        return r;
    }
    const char* const kAllSame = "모든 자료가 동일하여 검정을 수행할 수 없습니다";
    if (allEqualOrFewer(values)) {
        r.refusal = kAllSame;
        return r;
    }
    sortAscending(values);
    const std::size_t n = values.size();
    double sum = 0;
    for (double v : values) sum += v;
    const double mean = sum / static_cast<double>(n);
    double q = 0;
    for (double v : values) q += (v - mean) * (v - mean);
    const double scale = largestMagnitude(values);
    // Values that differ only in their last binary digits have no spread to test.
    if (!(q > noiseFloor(n, scale))) {
        r.refusal = kAllSame;
        return r;
    }
    r.w = shapiroW(values, mean, scale, lib);
    if (!r.w.w) {
        r.refusal = kAllSame;
        return r;
    }
    const double sd = std::sqrt(q / static_cast<double>(n - 1));
    const double lineMean = typed ? (*typed)[0] : mean;
    const double lineSd = typed ? (*typed)[1] : sd;
    r.plot = probabilityPlot(std::move(values), lineMean, lineSd, lib);
    return r;
}

}  // namespace tarvo::regression
