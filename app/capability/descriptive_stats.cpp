/*
 * Computes descriptive statistics of the pooled values and the table rows that show them. Empty
 * input and a single value are refused with a message. Otherwise the sums come from centredSums
 * and are rounded once when stored and again to six decimals when shown. Quartiles come from
 * quantileAt on the sorted copy.
 */
#include "app/capability/descriptive_stats.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/numtext/numtext.h"

namespace tarvo::capability {

namespace {

using numtext::roundHalfEven;

// Decimals of the values shown in the table.
constexpr int kShownDecimals = 6;
// A sample this small makes some statistics unreliable; the user is cautioned.
constexpr std::size_t kCautionCount = 3;

TableRow shownRow(std::string label, double value) {
    return numberRow(std::move(label), roundHalfEven(value, kShownDecimals));
}

TableRow optionalRow(std::string label, const std::optional<double>& value) {
    // A missing statistic is shown as "*".
    if (!value) return textRow(std::move(label), "*");
    return shownRow(std::move(label), *value);
}

}  // namespace

double quantileAt(const std::vector<double>& sorted, double p) {
    // The negated comparison also refuses NaN. With {1, 2, 3, 4} and p = 1.25: k = 0, so the
    // result is 1 + 0.25·(2 − 1) = 1.25.
    if (sorted.empty() || !(p >= 1) || p > static_cast<double>(sorted.size()))
        throw std::out_of_range("quantile position");
    const double whole = std::floor(p);
    const double fraction = p - whole;
    const std::size_t k = static_cast<std::size_t>(whole) - 1;
    if (fraction == 0 || k + 1 >= sorted.size()) return sorted[k];
    return sorted[k] + fraction * (sorted[k + 1] - sorted[k]);
}

BasicStatResult computeBasicStatistics(std::vector<double> values) {
    BasicStatResult result;
    BasicStatistics& s = result.stats;
    s.n = values.size();
    if (s.n == 0) {
        result.refusal = Refusal{"유효한 자료가 없습니다", kCheckTitle, kBasicStatCancelLine};
        return result;
    }
    // One value would divide by n − 1 = 0 below; this refusal carries no log line.
    if (s.n == 1) {
        result.refusal = Refusal{"자료의 수가 너무 적습니다,", kCheckTitle, std::nullopt};
        return result;
    }

    const CentredSums sums = centredSums(values);
    const double n = static_cast<double>(s.n);
    s.total = sums.total;
    s.mean = roundHalfEven(sums.mean, 12);
    s.variance = roundHalfEven(sums.sumSquares / (n - 1), 12);
    s.stddev = roundHalfEven(std::sqrt(s.variance), 12);
    // CV uses the already rounded mean and deviation. For {1, 3} that is 100·1.414213562373/2,
    // shown as 70.710678%.
    if (s.mean != 0) s.cv = roundHalfEven(100 * s.stddev / s.mean, 10);

    std::sort(values.begin(), values.end());
    s.min = values.front();
    s.max = values.back();
    s.range = s.max - s.min;
    const std::size_t half = s.n / 2;
    s.median = s.n % 2 == 0 ? (values[half - 1] + values[half]) / 2 : values[half];
    // The positions (n+1)/4 and 3(n+1)/4 only fall within 1..n from three values on; for n = 2 the
    // first would be 0.75. For n = 4 they are 1.25 and 3.75.
    if (s.n >= 3) {
        s.q1 = quantileAt(values, (n + 1) / 4);
        s.q3 = quantileAt(values, 3 * (n + 1) / 4);
        s.iqr = *s.q3 - *s.q1;
    }

    auto& rows = result.rows;
    rows.push_back(numberRow("표본의 크기", n));
    rows.push_back(shownRow("평균", s.mean));
    rows.push_back(shownRow("분산", s.variance));
    rows.push_back(shownRow("표준편차", s.stddev));
    rows.push_back(shownRow("중앙값(중위수)", s.median));
    // Max and min are stored without rounding.
    rows.push_back(numberRow("최대값", s.max));
    rows.push_back(numberRow("최소값", s.min));
    rows.push_back(shownRow("범위", s.range));
    rows.push_back(optionalRow("1사분위수", s.q1));
    rows.push_back(optionalRow("3사분위수", s.q3));
    rows.push_back(optionalRow("사분위수 범위(IQR)", s.iqr));
    if (s.cv)
        rows.push_back(textRow("변동계수(CV)",
                               numtext::formatGeneral(roundHalfEven(*s.cv, kShownDecimals)) + "%"));
    else
        rows.push_back(textRow("변동계수(CV)", "*"));
    rows.push_back(shownRow("총 합계", s.total));

    // With three or fewer values the table is still produced, with the caution attached.
    if (s.n <= kCautionCount)
        result.caution = Notice{
            "분석에 사용된 자료가 셋 이하로서 일부의 통계량을 사용하는데 주의하시기 바랍니다",
            "통계량 사용시 주의"};
    return result;
}

}  // namespace tarvo::capability
