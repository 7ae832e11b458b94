#include "app/qcgraphs/histogram.h"

#include <cmath>

#include "app/analysis_common/histogram_classes.h"
#include "platform/numtext/numtext.h"

namespace tarvo::qcgraphs {

namespace {

using numtext::roundHalfEven;

// Tries of one more decimal each before a width of 0 counts as no width at all.
constexpr int kWidthTries = 100;
// Displayed precision of the table's bounds, midpoints and relative frequencies.
constexpr int kTableDecimals = 6;

const char* const kSameValues = "전체자료가 동일하여 작업을 수행할 수 없습니다";
const char* const kTooFew = "전체자료의 수가 너무 적습니다";

double widthAt(double range, double k, int decimals) {
    return roundHalfEven(roundHalfEven(range, decimals) / (k - 1), decimals);
}

// Starting decimals from the minimum: the length of its short text (a blank in place of the
// plus sign, no zero before the point) less that of its whole part's plain text, less one, and
// at least 1. A whole part of negative zero is written "0".
int startingDecimals(double m) {
    const double whole = std::trunc(m) + 0.0;
    const long p = static_cast<long>(numtext::formatShort(m).size()) -
                   static_cast<long>(numtext::formatGeneral(whole).size());
    return p >= 2 ? static_cast<int>(p - 1) : 1;
}

bool reaches(double min, double max, double k, double h) { return !(min - h / 2 + k * h < max); }

}  // namespace

HistogramResult computeHistogram(const std::vector<double>& values) {
    HistogramResult r;
    const std::size_t n = values.size();
    std::size_t same = 1;
    double m = 0, M = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        if (i == 0) {
            m = M = v;
            continue;
        }
        if (v > M)
            M = v;
        else if (v < m)
            m = v;
        if (v == values[0]) ++same;
    }
    if (same == n) {
        r.refusal = kSameValues;
        return r;
    }
    if (n < 3) {
        r.refusal = kTooFew;
        return r;
    }
    r.n = n;
    const double range = M - m;
    int a = startingDecimals(m);
    const double k = static_cast<double>(histogramClassCount(n));
    double h = 0;
    for (int t = 0; t < kWidthTries && h == 0; ++t) {
        const double w = widthAt(range, k, a);
        if (w != 0) {
            h = w;
            // Data with more decimals than the minimum shows can leave the classes short of the
            // maximum even after one more decimal; more decimals bring the width towards
            // R/(k − 1), whose classes always cover the range, so no value is left uncounted.
            for (int more = 0; more < kWidthTries && !reaches(m, M, k, h); ++more) {
                ++a;
                h = widthAt(range, k, a);
            }
        } else {
            ++a;
        }
    }
    if (h == 0 || !std::isfinite(h)) {
        // A range below any precision reachable: the values are, for the histogram, all one.
        r.refusal = kSameValues;
        return r;
    }
    r.decimals = a;
    r.width = h;
    const double L = m - roundHalfEven((k * h - range) / 2, a);
    const std::size_t classes = static_cast<std::size_t>(k);
    r.bounds.resize(classes + 1);
    for (std::size_t j = 0; j <= classes; ++j) r.bounds[j] = static_cast<double>(j) * h + L;
    // A value outside the classes, which rounding may leave, is not counted.
    r.frequencies =
        classFrequencies(r.bounds, values, OutsideValues::Uncounted);

    r.header = {"번호", "계급 하한", "계급 상한", "중심값",
                "도수", "상대도수",  "누적도수",  "상대누적도수"};
    r.columnWidths = {15, 15, 10, 10, 15, 10, 15};
    std::size_t cumulative = 0;
    const double count = static_cast<double>(n);
    for (std::size_t j = 0; j < classes; ++j) {
        cumulative += r.frequencies[j];
        const double f = static_cast<double>(r.frequencies[j]);
        r.rows.push_back({numtext::formatShort(roundHalfEven(r.bounds[j], kTableDecimals)),
                          numtext::formatShort(roundHalfEven(r.bounds[j + 1], kTableDecimals)),
                          numtext::formatShort(roundHalfEven(r.midpoint(j), kTableDecimals)),
                          numtext::formatShort(f),
                          numtext::formatShort(roundHalfEven(f / count, kTableDecimals)),
                          numtext::formatShort(static_cast<double>(cumulative)),
                          numtext::formatShort(roundHalfEven(
                              static_cast<double>(cumulative) / count, kTableDecimals))});
    }
    return r;
}

}  // namespace tarvo::qcgraphs
