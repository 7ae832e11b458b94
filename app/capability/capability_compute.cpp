#include "app/capability/capability_compute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/numtext/numtext.h"

namespace tarvo::capability {

namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// c4(m) = √(2/(m − 1))·Γ(m/2)/Γ((m − 1)/2) rounded to four decimals, m = 2 … 25.
constexpr std::array<double, 24> kC4Table = {
    0.7979, 0.8862, 0.9213, 0.9400, 0.9515, 0.9594, 0.9650, 0.9693, 0.9727, 0.9754, 0.9776, 0.9794,
    0.9810, 0.9823, 0.9835, 0.9845, 0.9854, 0.9862, 0.9869, 0.9876, 0.9882, 0.9887, 0.9892, 0.9896,
};
constexpr std::size_t kC4TableFirst = 2;

// d2 of moving ranges of two: the mean moving range divided by it estimates σ.
constexpr double kMovingRangeD2 = 1.128;
// Shift between the long-term and the short-term sigma level.
constexpr double kSigmaShift = 1.5;
constexpr double kPpmFactor = 1'000'000;

constexpr const char* kNoDataMessage = "유효한 자료를 입력하세요";
constexpr const char* kAllEqualMessage = "전체자료가 동일하여 분석을 수행할 수 없습니다";
constexpr const char* kTooFewMessage = "전체자료의 수가 너무 적습니다";
constexpr const char* kNoSpreadMessage = "선택된 자료로는 분석을 수행할 수 없습니다";

// Density table of the curve: φ(0.05·j), j = 0 … 80, rounded to 9 decimals.
constexpr int kDensitySteps = 80;
constexpr double kDensityStep = 0.05;
// The curve's height: 0.7·(φ/0.4) of the y axis' top, so its peak stays below the tallest bar.
constexpr double kCurveScale = 0.7;
constexpr double kCurveDensityDivisor = 0.4;
// The y axis' top above the tallest bar.
constexpr double kBarHeadroom = 1.001;
// Heights of the second point of the limit lines and of the centre line, as parts of the top.
constexpr double kLimitLabelHeight = 0.98;
constexpr double kCentreMarkHeight = 0.1;
// The row of single values sits half a count high; the mean mark spans 0 to 1.
constexpr double kValueRowHeight = 0.5;
// Widening of the x range at each end, as a part of the range's width.
constexpr double kXRangePad = 0.02;
// Placement codes of the chart labels: the USL label to the right of its line, the LSL label
// to the left of its line, the mean label above the mean mark.
constexpr int kUslLabelPlacement = 34;
constexpr int kLslLabelPlacement = 33;
constexpr int kMeanLabelPlacement = 0;

Refusal refuse(const char* message, bool logCancel) {
    Refusal r;
    r.message = message;
    if (logCancel) r.logLine = kCapabilityCancelLine;
    return r;
}

double sigmaWithinFromRuns(std::span<const double> values, std::size_t k) {
    double total = 0;
    std::size_t runs = 0;
    for (std::size_t start = 0; start < values.size(); start += k) {
        const std::size_t count = std::min(k, values.size() - start);
        // A last run of one value has no spread to contribute.
        if (count < 2) break;
        const auto run = values.subspan(start, count);
        total += std::sqrt(sampleVariance(run)) / c4(count);
        ++runs;
    }
    return runs == 0 ? 0 : roundHalfEven(total / static_cast<double>(runs), 8);
}

double sigmaWithinFromMovingRanges(std::span<const double> values) {
    double sum = 0;
    for (std::size_t i = 1; i < values.size(); ++i) sum += std::fabs(values[i] - values[i - 1]);
    const double meanRange = sum / static_cast<double>(values.size() - 1);
    return roundHalfEven(meanRange / kMovingRangeD2, 8);
}

double positive(double index) { return index > 0 ? index : 0; }

void computeIndices(CapabilityStudy& s, const SpecLimits& limits) {
    const double so = s.sigmaOverall;
    const double sw = s.sigmaWithin;
    switch (limits.kind) {
        case LimitKind::TwoSided:
            s.pp = roundHalfEven((limits.usl - limits.lsl) / (6 * so), 8);
            s.cp = roundHalfEven((limits.usl - limits.lsl) / (6 * sw), 8);
            s.ppu = roundHalfEven((limits.usl - s.mean) / (3 * so), 8);
            s.ppl = roundHalfEven((s.mean - limits.lsl) / (3 * so), 8);
            s.cpu = roundHalfEven((limits.usl - s.mean) / (3 * sw), 8);
            s.cpl = roundHalfEven((s.mean - limits.lsl) / (3 * sw), 8);
            s.ppk = roundHalfEven(std::min(s.ppu, s.ppl), 10);
            s.cpk = roundHalfEven(std::min(s.cpu, s.cpl), 10);
            break;
        case LimitKind::UpperOnly:
            s.pp = s.ppk = roundHalfEven((limits.usl - s.mean) / (3 * so), 8);
            s.cpu = s.cpk = roundHalfEven((limits.usl - s.mean) / (3 * sw), 8);
            break;
        case LimitKind::LowerOnly:
            s.pp = s.ppk = roundHalfEven((s.mean - limits.lsl) / (3 * so), 8);
            s.cpl = s.cpk = roundHalfEven((s.mean - limits.lsl) / (3 * sw), 8);
            break;
    }
    for (double* index : {&s.cp, &s.cpk, &s.cpu, &s.cpl, &s.pp, &s.ppk, &s.ppu, &s.ppl})
        *index = positive(*index);
}

void computeRates(CapabilityStudy& s, const SpecLimits& limits, std::span<const double> values,
                  const NormalCdf& normalCdf) {
    for (double x : values) {
        if ((limits.hasUpper() && x > limits.usl) || (limits.hasLower() && x < limits.lsl))
            ++s.observedCount;
    }
    s.observedPpm =
        roundHalfEven(static_cast<double>(s.observedCount) / static_cast<double>(s.n), 8) *
        kPpmFactor;

    if (normalCdf) {
        double p = 0;
        if (limits.hasUpper())
            p += roundHalfEven(1 - normalCdf(limits.usl, s.mean, s.sigmaOverall), 10);
        if (limits.hasLower())
            p += roundHalfEven(normalCdf(limits.lsl, s.mean, s.sigmaOverall), 10);
        s.expectedPpm = roundHalfEven(p, 8) * kPpmFactor;
    } else {
        s.expectedPpm = kNaN;
    }

    // Two-sided, the level is measured from the nearer limit, so a mean beyond either limit
    // gives a negative level.
    const double toUpper = limits.usl - s.mean;
    const double toLower = s.mean - limits.lsl;
    double distance = 0;
    switch (limits.kind) {
        case LimitKind::TwoSided:
            distance = std::min(toUpper, toLower);
            break;
        case LimitKind::UpperOnly:
            distance = toUpper;
            break;
        case LimitKind::LowerOnly:
            distance = toLower;
            break;
    }
    s.longTermSigmaLevel = roundHalfEven(distance / s.sigmaOverall, 8);
    s.shortTermSigmaLevel = s.longTermSigmaLevel + kSigmaShift;
}

// A ppm figure (at most two decimals) in plain decimal notation without trailing zeros.
std::string ppmText(double ppm) {
    if (!std::isfinite(ppm)) return "*";
    std::string text = numtext::formatFixed(ppm, 2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + " ppm";
}

std::vector<TableRow> resultTable(const CapabilityStudy& s, LimitKind kind) {
    std::vector<TableRow> rows;
    rows.push_back(numberRow("표본의 크기", static_cast<double>(s.n)));
    rows.push_back(numberRow("평균", s.mean));
    rows.push_back(numberRow("분산", s.variance));
    rows.push_back(numberRow("표준편차", s.sigmaOverall));
    if (kind == LimitKind::TwoSided) {
        rows.push_back(numberRow("Cp", s.cp));
        rows.push_back(numberRow("Cpk", s.cpk));
        rows.push_back(numberRow("Cpu", s.cpu));
        rows.push_back(numberRow("Cpl", s.cpl));
        rows.push_back(numberRow("Pp", s.pp));
        rows.push_back(numberRow("Ppk", s.ppk));
        rows.push_back(numberRow("Ppu", s.ppu));
        rows.push_back(numberRow("Ppl", s.ppl));
    } else {
        const bool upper = kind == LimitKind::UpperOnly;
        rows.push_back(textRow("Cp", "*"));
        rows.push_back(upper ? numberRow("Cpu", s.cpu) : numberRow("Cpl", s.cpl));
        rows.push_back(numberRow("Cpk", s.cpk));
        rows.push_back(numberRow("Pp", s.pp));
        rows.push_back(numberRow("Ppk", s.ppk));
    }
    rows.push_back(textRow("부적합품률(ppm)", ppmText(s.observedPpm)));
    rows.push_back(textRow("잠재 부적합품률(ppm)", ppmText(s.expectedPpm)));
    rows.push_back(numberRow("장기 시그마수준", s.longTermSigmaLevel));
    rows.push_back(numberRow("단기 시그마수준", s.shortTermSigmaLevel));
    return rows;
}

double toleranceCentre(const SpecLimits& limits) {
    switch (limits.kind) {
        case LimitKind::TwoSided:
            return roundHalfEven((limits.lsl + limits.usl) / 2, 6);
        case LimitKind::UpperOnly:
            return roundHalfEven(limits.usl / 2, 6);
        case LimitKind::LowerOnly:
            return roundHalfEven(limits.lsl / 2 + limits.lsl, 6);
    }
    return 0;
}

std::array<ChartPoint, 3> verticalLine(double x, double yMin, double middle, double yMax) {
    return {ChartPoint{x, yMin}, ChartPoint{x, middle}, ChartPoint{x, yMax}};
}

CapabilityChart capabilityChart(const CapabilityStudy& s, const SpecLimits& limits,
                                const HistogramClasses& classes, std::span<const double> values) {
    CapabilityChart chart;
    std::size_t tallest = 0;
    for (std::size_t i = 0; i < classes.count(); ++i) {
        const double mid = classes.midpoint(i);
        chart.bars.push_back({mid, static_cast<double>(classes.frequencies[i])});
        chart.xLabels.push_back({mid, formatGeneral(mid)});
        tallest = std::max(tallest, classes.frequencies[i]);
    }
    chart.yMin = 0;
    chart.yMax = kBarHeadroom * static_cast<double>(tallest);

    std::array<double, kDensitySteps + 1> density{};
    for (int j = 0; j <= kDensitySteps; ++j) {
        const double z = kDensityStep * j;
        density[static_cast<std::size_t>(j)] =
            roundHalfEven(std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi), 9);
    }
    auto curvePoint = [&](double z, int j) {
        const double height =
            kCurveScale *
            ((density[static_cast<std::size_t>(j)] / kCurveDensityDivisor) * chart.yMax);
        return ChartPoint{s.mean + s.sigmaOverall * z, height};
    };
    // z steps by repeated addition, so the curve's x values are those of the drawn table.
    double z = -kDensitySteps * kDensityStep;
    for (int i = 1; i <= kDensitySteps; ++i) {
        chart.normalCurve.push_back(curvePoint(z, kDensitySteps + 1 - i));
        z += kDensityStep;
    }
    z = 0;
    for (int i = 1; i <= kDensitySteps + 1; ++i) {
        chart.normalCurve.push_back(curvePoint(z, i - 1));
        z += kDensityStep;
    }

    const double top = chart.yMax;
    chart.centre = toleranceCentre(limits);
    const double meanX = roundHalfEven(s.mean, 6);
    if (limits.hasUpper()) {
        chart.uslLine = verticalLine(limits.usl, chart.yMin, kLimitLabelHeight * top, top);
        chart.labels.push_back({"Label2", "규격상한: " + formatGeneral(limits.usl), 2, 2,
                                (*chart.uslLine)[1], kUslLabelPlacement});
    }
    if (limits.hasLower()) {
        chart.lslLine = verticalLine(limits.lsl, chart.yMin, kLimitLabelHeight * top, top);
        chart.labels.push_back({"Label1", "규격하한: " + formatGeneral(limits.lsl), 3, 2,
                                (*chart.lslLine)[1], kLslLabelPlacement});
    }
    chart.centreLine = verticalLine(chart.centre, chart.yMin, kCentreMarkHeight * top, top);
    chart.values.reserve(values.size());
    for (double x : values) chart.values.push_back({x, kValueRowHeight});
    chart.meanMark = {ChartPoint{meanX, 0}, ChartPoint{meanX, 1}};
    chart.labels.push_back(
        {"Label3", "평균:" + formatGeneral(s.mean), 6, 2, chart.meanMark[1], kMeanLabelPlacement});

    // The range holds the curve, the classes, the limits and, for one-sided limits, the centre
    // line on the open side; each end moves outward by a part of the range's width, so the
    // picture fills the plot for measurements near 74 mm as for values near 0.
    double lo = std::min(chart.normalCurve.front().x, classes.boundaries.front());
    double hi = std::max(chart.normalCurve.back().x, classes.boundaries.back());
    if (limits.hasLower()) lo = std::min(lo, limits.lsl);
    if (limits.hasUpper()) hi = std::max(hi, limits.usl);
    if (limits.kind == LimitKind::UpperOnly) lo = std::min(lo, chart.centre);
    if (limits.kind == LimitKind::LowerOnly) hi = std::max(hi, chart.centre);
    const double pad = hi > lo ? kXRangePad * (hi - lo) : kXRangePad * std::max(1.0, std::fabs(hi));
    chart.xMin = lo - pad;
    chart.xMax = hi + pad;

    chart.header = kCapabilityCaption;
    const char* gap = "   ";
    chart.footer = "Cp : " + formatGeneral(roundHalfEven(s.cp, 6)) + gap +
                   "Cpk : " + formatGeneral(roundHalfEven(s.cpk, 6)) + gap +
                   "Pp : " + formatGeneral(roundHalfEven(s.pp, 6)) + gap +
                   "Ppk : " + formatGeneral(roundHalfEven(s.ppk, 6));
    return chart;
}

}  // namespace

double c4(std::size_t m) {
    if (m < kC4TableFirst) return kNaN;
    const std::size_t i = m - kC4TableFirst;
    if (i < kC4Table.size()) return kC4Table[i];
    const double md = static_cast<double>(m);
    return 4 * (md - 1) / (4 * md - 3);
}

std::string subgroupSizeMessage(std::size_t n) {
    if (n < 3) return "부분군 크기는 2 이상의 정수이어야 합니다";
    return "부분군 크기는 2 이상 " + std::to_string(n) + " 이하의 정수이어야 합니다";
}

CapabilityResult computeCapability(const CapabilityInput& input) {
    CapabilityResult result;
    result.values = input.values;
    const std::span<const double> values = result.values;
    CapabilityStudy& s = result.study;
    s.n = values.size();

    if (s.n == 0) {
        result.refusal = refuse(kNoDataMessage, true);
        return result;
    }
    const auto [minIt, maxIt] = std::minmax_element(values.begin(), values.end());
    s.min = *minIt;
    s.max = *maxIt;
    if (s.min == s.max) {
        result.refusal = refuse(kAllEqualMessage, false);
        return result;
    }
    if (s.n < 3) {
        result.refusal = refuse(kTooFewMessage, false);
        return result;
    }

    const CentredSums sums = centredSums(values);
    s.mean = roundHalfEven(sums.mean, 10);
    s.variance = roundHalfEven(sums.sumSquares / static_cast<double>(s.n - 1), 10);
    s.sigmaOverall = roundHalfEven(std::sqrt(s.variance) / c4(s.n), 10);
    // No spread left after the rounding, or values so far apart that their squares overflow.
    if (!(s.variance > 0) || !(s.sigmaOverall > 0) || !std::isfinite(s.sigmaOverall)) {
        result.refusal = refuse(kNoSpreadMessage, true);
        return result;
    }

    if (input.hasSubgroups) {
        const long long k = input.subgroupSize;
        if (k < 2 || static_cast<unsigned long long>(k) > s.n) {
            result.refusal = Refusal{subgroupSizeMessage(s.n), kCheckTitle, kCapabilityCancelLine};
            return result;
        }
        s.sigmaWithin = sigmaWithinFromRuns(values, static_cast<std::size_t>(k));
    } else {
        s.sigmaWithin = sigmaWithinFromMovingRanges(values);
    }
    // Subgroups each without spread leave nothing to divide the tolerance by.
    if (!(s.sigmaWithin > 0)) {
        result.refusal = refuse(kNoSpreadMessage, true);
        return result;
    }

    computeIndices(s, input.limits);
    computeRates(s, input.limits, values, input.normalCdf);
    result.classes = FormHistogramClasses(values, s.min, s.max);
    result.table = resultTable(s, input.limits.kind);
    result.chart = capabilityChart(s, input.limits, result.classes, values);
    return result;
}

}  // namespace tarvo::capability
