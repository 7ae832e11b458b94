/*
 * Computes the per-column numbers a box plot draws and the texts of its table, with no window
 * involved. boxStatistics keeps the numeric texts, sorts them, and interpolates the quartiles at
 * positions (n + 1)/4 and 3(n + 1)/4. boxTableTexts rounds the interpolated values half to even
 * before formatting. boxWidth and boxStrokeLength size the drawn boxes from the number of columns.
 */
#include "app/qcgraphs/box_plot.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::qcgraphs {

namespace {

using numtext::roundHalfEven;

// Quartiles and range are printed rounded to 10 decimals and the IQR to 8; minimum, median and
// maximum are printed unrounded.
constexpr int kQuartileDecimals = 10;
constexpr int kIqrDecimals = 8;
// The widest box, for a single column; each further column narrows all boxes by 7 %.
constexpr double kWidestBox = 150;
constexpr double kNarrowing = 0.07;

// The order statistic at position p (from 1), interpolated between neighbours. Positions
// outside 1 … n, which one or two values produce, take the nearest end value.
double at(const std::vector<double>& x, double p) {
    const double n = static_cast<double>(x.size());
    // Clamping also keeps x[i] in range, since a p below n gives i of at most n − 1. For two
    // values, q1 at 0.75 becomes 1 and q3 at 2.25 becomes 2, the two ends.
    p = std::clamp(p, 1.0, n);
    const double whole = std::floor(p);
    const std::size_t i = static_cast<std::size_t>(whole);
    if (p == whole) return x[i - 1];
    // For the values 1 to 8 and p = 2.25: whole is 2, so the result is x[1] + 0.25 × (x[2] − x[1])
    // = 2 + 0.25 = 2.25.
    return x[i - 1] + (p - whole) * (x[i] - x[i - 1]);
}

}  // namespace

std::optional<BoxStatistics> boxStatistics(const std::vector<std::string>& texts) {
    std::vector<double> x;
    for (const std::string& t : texts)
        if (!t.empty() && numtext::isNumeric(t)) x.push_back(numtext::leadingNumber(t));
    if (x.empty()) return std::nullopt;
    std::sort(x.begin(), x.end());
    BoxStatistics s;
    const std::size_t n = x.size();
    s.n = n;
    s.minimum = x.front();
    s.maximum = x.back();
    // For even n, the two middle values are averaged: 2 and 4 give 3.
    s.median = n % 2 == 0 ? (x[n / 2 - 1] + x[n / 2]) / 2 : x[(n - 1) / 2];
    const double m = static_cast<double>(n);
    s.q1 = at(x, (m + 1) / 4);
    s.q3 = at(x, 3 * (m + 1) / 4);
    s.iqr = s.q3 - s.q1;
    return s;
}

std::vector<std::string> boxTableTexts(const BoxStatistics& s) {
    using numtext::formatGeneral;
    return {formatGeneral(static_cast<double>(s.n)),
            formatGeneral(s.minimum),
            formatGeneral(roundHalfEven(s.q1, kQuartileDecimals)),
            formatGeneral(s.median),
            formatGeneral(roundHalfEven(s.q3, kQuartileDecimals)),
            formatGeneral(s.maximum),
            formatGeneral(roundHalfEven(s.maximum - s.minimum, kQuartileDecimals)),
            formatGeneral(roundHalfEven(s.iqr, kIqrDecimals))};
}

const std::vector<std::string>& boxTableLabels() {
    static const std::vector<std::string> labels{"표본의 크기", "최소값",           "1사분위수",
                                                 "중앙값",      "3사분위수",        "최대값",
                                                 "범위",        "사분위수범위(IQR)"};
    return labels;
}

int boxWidth(std::size_t k) {
    const double columns = static_cast<double>(std::max<std::size_t>(k, 1));
    // For k = 4: (1 − 0.07 × 3) × 150 = 118.5, rounded half to even to 118. Zero columns count as
    // one.
    return static_cast<int>(roundHalfEven((1 - kNarrowing * (columns - 1)) * kWidestBox, 0));
}

// Half the box width, rounded half to even: 87 / 2 = 43.5 gives 44, and 129 / 2 = 64.5 gives 64.
int boxStrokeLength(std::size_t k) { return static_cast<int>(roundHalfEven(boxWidth(k) / 2.0, 0)); }

}  // namespace tarvo::qcgraphs
