#include "app/attribute/u_chart_compute.h"

#include <cmath>
#include <utility>

#include "app/ctlchart/subgroup_stats.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

constexpr int kRateDecimals = 10;  // the rates and the table's limits
constexpr int kLimitDecimals = 8;  // the centre line, limits and 2σ lines

constexpr const char* kMsgInvalidSize = "유효한 자료를 입력하세요";
constexpr const char* kMsgUnequalCounts = "u 관리도는 유효한 자료수가 동일하여야 합니다";
constexpr const char* kStartLine = "u 관리도 작성이 시작되었습니다";
constexpr const char* kCompletionLine = "u 관리도 작성이 완료되었습니다";

RateChartResult refused(std::string message) {
    RateChartResult result;
    Refusal r;
    r.message = std::move(message);
    r.windowCreated = true;
    result.refusal = std::move(r);
    return result;
}

}  // namespace

RateChartResult computeUChart(const UChartInput& in) {
    StableSum sumN;
    StableSum sumC;
    std::vector<double> u;
    std::vector<double> sizes;
    std::size_t validCounts = 0;
    for (const PChartSample& s : in.samples) {
        // A sample needs a positive size: anything else has no rate and no spread.
        if (!s.size || !(*s.size > 0)) return refused(kMsgInvalidSize);
        // A missing count does not stop the reading: a later sample without a size still
        // refuses first, and the counts are compared once all samples are read.
        double count = 0;
        if (s.count) {
            // A negative count would make the centre line negative, which has no spread.
            if (*s.count < 0) return refused(kMsgInvalidSize);
            count = *s.count;
            ++validCounts;
        }
        sumN.add(*s.size);
        sumC.add(count);
        sizes.push_back(*s.size);
        u.push_back(roundHalfEven(count / *s.size, kRateDecimals));
    }
    if (u.empty() || validCounts != u.size()) return refused(kMsgUnequalCounts);

    const double ubar = roundHalfEven(sumC.value() / sumN.value(), kLimitDecimals);
    const std::size_t count = u.size();
    std::vector<double> ucl(count), lcl(count), u2(count), l2(count);
    for (std::size_t k = 0; k < count; ++k) {
        const double s = std::sqrt(ubar / sizes[k]);
        ucl[k] = roundHalfEven(ubar + 3 * s, kLimitDecimals);
        u2[k] = roundHalfEven(ubar + 2 * s, kLimitDecimals);
        lcl[k] = roundHalfEven(ubar - 3 * s, kLimitDecimals);
        if (lcl[k] < 0) lcl[k] = 0;
        l2[k] = roundHalfEven(ubar - 2 * s, kLimitDecimals);
        if (lcl[k] == 0 || l2[k] <= 0) l2[k] = 0;
    }

    RateChartResult out;
    out.centre = ubar;
    RateChartValues values{std::move(u),  std::move(ucl), std::move(lcl), std::move(u2),
                           std::move(l2), ubar,           ubar,           "u"};
    fillRateChart(values, in.xLabelTexts, out);
    out.logLines = {kStartLine};
    out.completionLine = kCompletionLine;
    return out;
}

}  // namespace tarvo
