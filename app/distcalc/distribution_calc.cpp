#include "app/distcalc/distribution_calc.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/numtext/numtext.h"

namespace tarvo::distcalc {

namespace {

// Decimals of a shown probability; below half a unit of the last one it shows as 0.
constexpr int kProbabilityDecimals = 10;
// The fixed results of the binomial distribution are shown with six decimals.
constexpr int kFixedDecimals = 6;
// N·p counts as a whole number of successes this close to one (relative to N).
constexpr double kWholeTolerance = 1e-9;

// Checks in the dialog's order: each names the distribution, the failing condition, the
// message, the boxes that go back to "1" (bit b for box b) and the box that gets the focus.
struct Check {
    int position;
    bool (*fails)(const BoxTexts& t, const BoxValues& v);
    const char* message;
    unsigned resets;
    int focus;
};

constexpr unsigned box(int b) { return 1u << b; }

bool notNumber(const BoxTexts& t, int boxes) {
    for (int b = 1; b <= boxes; ++b)
        if (!numtext::isNumeric(t[static_cast<std::size_t>(b - 1)])) return true;
    return false;
}
bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

const char* const kDfMessage = "자유도는 0보다 큰 정수이어야 합니다";
const char* const kNMessage = "N은 0보다 큰 정수이어야 합니다";
const char* const kSampleMessage = "n은 0보다 큰 정수이어야 합니다";

const Check kChecks[] = {
    {kNormal, [](const BoxTexts&, const BoxValues& v) { return v[2] <= 0; },
     "정규분포의 표준편차는 0보다 커야합니다", box(3), 3},
    {kNormal, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 3); }, kInvalidValue, 0,
     1},
    {kStudentT, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; }, kDfMessage, box(2),
     2},
    {kStudentT, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 2); }, kInvalidValue,
     0, 1},
    {kChiSquare, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; }, kDfMessage,
     box(2) | box(3), 2},
    {kChiSquare, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 2); }, kInvalidValue,
     0, 1},
    {kFisherF, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; }, kDfMessage, box(2),
     2},
    {kFisherF, [](const BoxTexts&, const BoxValues& v) { return v[2] <= 0; }, kDfMessage, box(3),
     3},
    {kFisherF, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 3); }, kInvalidValue,
     0, 1},
    {kBinomial, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; },
     "모수 n은 0보다 큰 정수이어야 합니다", box(2) | box(3), 2},
    {kBinomial, [](const BoxTexts&, const BoxValues& v) { return v[2] < 0 || v[2] > 1; },
     "모수 p는 0과 1사이 값을 가져야 합니다", box(2) | box(3), 2},
    {kBinomial, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 3); }, kInvalidValue,
     0, 1},
    {kPoisson, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; },
     "평균은 0보다 커야 합니다", box(2) | box(3), 2},
    {kPoisson, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 2); }, kInvalidValue,
     0, 1},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return v[1] <= 0; }, kNMessage,
     box(2) | box(3), 2},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return v[3] <= 0; }, kSampleMessage,
     box(4), 4},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return v[1] < v[3]; },
     "n은 N보다 작은 정수이어야 합니다", box(4), 4},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return v[2] < 0 || v[2] > 1; },
     "p는 0과 1사이 값을 가져야 합니다", box(2) | box(3), 3},
    {kHypergeometric, [](const BoxTexts& t, const BoxValues&) { return notNumber(t, 3); },
     kInvalidValue, 0, 1},
    // The sums run over the sample, so the sizes are bounded; the population, the sample and
    // the number of successes N·p must be whole numbers for the distribution to exist.
    {kHypergeometric,
     [](const BoxTexts&, const BoxValues& v) { return v[1] > kMaxHypergeometricSize; },
     "N은 1000000 이하의 정수이어야 합니다", 0, 2},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return !isWhole(v[1]); }, kNMessage,
     0, 2},
    {kHypergeometric, [](const BoxTexts&, const BoxValues& v) { return !isWhole(v[3]); },
     kSampleMessage, 0, 4},
    {kHypergeometric,
     [](const BoxTexts&, const BoxValues& v) {
         const double k = v[1] * v[2];
         return std::fabs(k - std::round(k)) > kWholeTolerance * std::max(1.0, v[1]);
     },
     "N×p(모집단의 성공 수)는 정수이어야 합니다", 0, 3},
};

Refusal refusalOf(const Check& c) {
    Refusal r{c.message, {}, c.focus};
    for (int b = 1; b <= 4; ++b)
        if (c.resets & box(b)) r.resetBoxes.push_back(b);
    return r;
}

double wholeNumber(double v) { return numtext::roundHalfEven(v, 0); }

// A library value; nothing once a call could not be bound.
std::optional<double> bound(const StatFunctions& lib, double v) {
    if (lib.bindingFailed()) return std::nullopt;
    return v;
}

Probability fromLibrary(std::optional<double> p, bool upperTail) {
    Probability r;
    if (!p) {
        r.bindingFailed = true;
        return r;
    }
    if (!std::isfinite(*p)) {
        r.refusal = Refusal{kInvalidValue, {}, 1};
        return r;
    }
    r.text = probabilityText(upperTail ? 1.0 - *p : *p);
    return r;
}

// The binomial distribution function; the cases without chance (x beyond n, p of 0 or 1)
// are fixed results, decided on the support before p.
Probability binomial(const BoxValues& b, bool upperTail, const StatFunctions& lib) {
    const double x = b[0], n = b[1], p = b[2];
    const double wholeX = wholeNumber(x), wholeN = wholeNumber(n);
    std::optional<double> fixed;
    if (wholeN < wholeX)
        fixed = 1;
    else if (p == 1)
        fixed = wholeX >= wholeN ? 1 : 0;
    else if (p == 0)
        fixed = x < 0 ? 0 : 1;
    if (!fixed) return fromLibrary(bound(lib, lib.GetDFBinomial(x, n, p)), upperTail);
    Probability r;
    r.text = numtext::formatFixed(upperTail ? 1.0 - *fixed : *fixed, kFixedDecimals);
    return r;
}

Probability hypergeometricProbability(const BoxValues& b, bool upperTail) {
    const double N = b[1], n = b[3];
    const double K = std::round(N * b[2]);
    const Hypergeometric h = hypergeometric(N, K, n, wholeNumber(b[0]));
    Probability r;
    r.text = probabilityText(upperTail ? h.upper : h.point);
    return r;
}

}  // namespace

BoxValues boxValues(const BoxTexts& texts) {
    BoxValues v{};
    for (std::size_t i = 0; i < texts.size(); ++i) v[i] = numtext::leadingNumber(texts[i]);
    return v;
}

std::optional<Refusal> checkInputs(int position, const BoxTexts& texts) {
    const BoxValues values = boxValues(texts);
    for (const Check& c : kChecks)
        if (c.position == position && c.fails(texts, values)) return refusalOf(c);
    return std::nullopt;
}

std::string probabilityText(double p) {
    return numtext::formatGeneral(numtext::roundHalfEven(p, kProbabilityDecimals));
}

Hypergeometric hypergeometric(double N, double K, double n, double x) {
    Hypergeometric h;
    const double lo = std::max(0.0, n - (N - K));
    const double hi = std::min(n, K);
    // Outside the support nothing can be drawn: no point probability, all on one side.
    if (!(lo <= hi)) return h;
    if (x < lo) {
        h.upper = 1;
        return h;
    }
    if (x > hi) {
        h.lower = 1;
        return h;
    }
    // Relative weights from the mode outwards, where they only fall: P(j + 1) / P(j) =
    // (K − j)(n − j) / ((j + 1)(N − K − n + j + 1)). Normalising by their sum keeps every
    // probability exact to rounding, with no factorials and no overflow.
    const double mode = std::clamp(std::floor((n + 1) * (K + 1) / (N + 2)), lo, hi);
    double total = 0, lower = 0, point = 0;
    const auto take = [&](double j, double w) {
        total += w;
        if (j <= x) lower += w;
        if (j == x) point = w;
    };
    double w = 1;
    take(mode, w);
    for (double j = mode; j < hi && w > 0; ++j) {
        w *= (K - j) * (n - j) / ((j + 1) * (N - K - n + j + 1));
        take(j + 1, w);
    }
    w = 1;
    for (double j = mode; j > lo && w > 0; --j) {
        w *= j * (N - K - n + j) / ((K - j + 1) * (n - j + 1));
        take(j - 1, w);
    }
    h.point = point / total;
    h.lower = std::min(1.0, lower / total);
    h.upper = std::max(0.0, (total - lower) / total);
    return h;
}

Probability ShowProbability(int position, const BoxValues& b, bool upperTail,
                            const StatFunctions& lib) {
    switch (position) {
        case kNormal:
            return fromLibrary(bound(lib, lib.GetDFNormal(b[0], b[1], b[2])), upperTail);
        case kStudentT:
            return fromLibrary(bound(lib, lib.GetDFT(b[0], b[1])), upperTail);
        case kChiSquare:
            return fromLibrary(bound(lib, lib.GetDFChisq(b[0], b[1])), upperTail);
        case kFisherF:
            return fromLibrary(bound(lib, lib.GetDFF(b[0], b[1], b[2])), upperTail);
        case kBinomial:
            return binomial(b, upperTail, lib);
        case kPoisson:
            return fromLibrary(bound(lib, lib.GetDFPoisson(b[0], b[1])), upperTail);
        case kHypergeometric:
            return hypergeometricProbability(b, upperTail);
        default:
            return {};
    }
}

std::array<double, 81> NormalDensityTable() {
    std::array<double, 81> table{};
    const double root = std::sqrt(2.0 * std::acos(-1.0));
    for (std::size_t k = 0; k < table.size(); ++k) {
        const double z = 0.05 * static_cast<double>(k);
        table[k] = numtext::roundHalfEven(std::exp(-z * z / 2) / root, 9);
    }
    return table;
}

ShapeCurve shapeCurve(int position, const BoxValues& b, double axisMax, const StatFunctions& lib) {
    ShapeCurve c;
    c.x.resize(kCurvePoints);
    c.y.resize(kCurvePoints);
    const auto density = [&c, &lib](std::function<double(double)> f, std::size_t i) {
        const std::optional<double> y = bound(lib, f(c.x[i]));
        if (!y) c.bindingFailed = true;
        c.y[i] = y ? *y : 0;
    };
    switch (position) {
        case kNormal: {
            // The standard normal shape at 0.95 of the axis's height, placed over μ ± 4σ.
            const std::array<double, 81> table = NormalDensityTable();
            for (int i = 1; i <= kCurvePoints; ++i) {
                const auto k = static_cast<std::size_t>(i <= 80 ? 80 - (i - 1) : i - 81);
                const double z = i <= 80 ? -4 + 0.05 * (i - 1) : 0.05 * (i - 81);
                c.x[static_cast<std::size_t>(i - 1)] = b[1] + b[2] * z;
                c.y[static_cast<std::size_t>(i - 1)] = 0.95 * axisMax * table[k] / 0.4;
            }
            return c;
        }
        case kStudentT:
            for (int i = 1; i <= kCurvePoints; ++i) {
                const auto at = static_cast<std::size_t>(i - 1);
                c.x[at] = i <= 80 ? -10 + (i - 1) * 0.125 : (i - 81) * 0.125;
                density([&b, &lib](double x) { return lib.TF(x, b[1]); }, at);
            }
            break;
        case kChiSquare: {
            const double h = 2 * b[1] / kCurvePoints;
            for (int i = 1; i <= kCurvePoints; ++i) {
                const auto at = static_cast<std::size_t>(i - 1);
                c.x[at] = i * h;
                density([&b, &lib](double x) { return lib.ChisqF(x, b[1]); }, at);
            }
            break;
        }
        case kFisherF:
            // The density at 0 is not evaluated: the curve starts at (0, 0).
            for (int i = 2; i <= kCurvePoints; ++i) {
                const auto at = static_cast<std::size_t>(i - 1);
                c.x[at] = 0.025 * i;
                density([&b, &lib](double x) { return lib.FF(x, b[1], b[2]); }, at);
            }
            break;
        default:
            return {};
    }
    // The axis fits the curve's own highest point (the marker of an earlier drawing has no say).
    double top = 0;
    for (std::size_t i = position == kFisherF ? 1 : 0; i < c.y.size(); ++i)
        if (std::isfinite(c.y[i])) top = std::max(top, c.y[i]);
    if (top > 0) c.yMax = 1.001 * top;
    return c;
}

}  // namespace tarvo::distcalc
