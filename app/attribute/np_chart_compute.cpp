#include "app/attribute/np_chart_compute.h"

#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/subgroup_stats.h"
#include "app/ctlchart/x_axis_labels.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

constexpr int kCountDecimals = 10;   // the counts in the table
constexpr int kLimitDecimals = 12;   // centre line, limits and the upper 2σ line
constexpr int kLower2sDecimals = 8;  // the computed lower 2σ line
constexpr int kLabelDecimals = 8;    // numbers in the limit labels
// Typed limits: the 2σ lines lie this decimal fraction of the way to each limit.
constexpr double kTypedTwoSigmaFraction = 0.6666666666;
constexpr int kWindowUpper = 6;

constexpr const char* kMsgNoValid = "유효한 자료가 없습니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";
constexpr const char* kStartLine = "np 관리도 작성이 시작되었습니다";
constexpr const char* kCompletionLine = "np 관리도 작성이 완료되었습니다";
constexpr const char* kCancelLine = "np 관리도 작성이 취소되었습니다";

CChartResult refused(std::string message, bool windowCreated, std::vector<std::string> before) {
    return refusedResult<CChartResult>(std::move(message), windowCreated, std::move(before));
}

}  // namespace

CChartResult computeNpChart(const NpChartInput& in) {
    std::size_t k = 0;
    for (const std::optional<double>& c : in.cells)
        if (c) ++k;
    if (k == 0) return refused(kMsgNoValid, false, {});
    std::vector<double> counts;
    StableSum sum;
    for (const std::optional<double>& c : in.cells) {
        // A count is 0 or more: a negative one is refused like a cell without a number.
        if (!c || *c < 0) return refused(kMsgInvalidCell, true, {kStartLine});
        counts.push_back(shownRounded(*c, kCountDecimals));
        sum.add(*c);
    }

    ControlLines l;
    if (in.typed) {
        l.cl = in.typed->cl;
        l.ucl = in.typed->ucl;
        l.lcl = in.typed->lcl > 0 ? in.typed->lcl : 0;
        l.upper2s =
            roundHalfEven(l.cl + kTypedTwoSigmaFraction * std::fabs(l.ucl - l.cl), kLimitDecimals);
        l.lower2s =
            roundHalfEven(l.cl - kTypedTwoSigmaFraction * std::fabs(l.cl - l.lcl), kLimitDecimals);
    } else {
        // Without a positive subgroup size there is no fraction nonconforming.
        if (!(in.subgroupSize > 0))
            return refused(kMsgNotSuitable, true, {kStartLine, kCancelLine});
        const double kn = static_cast<double>(k) * in.subgroupSize;
        l.cl = roundHalfEven(sum.value() / static_cast<double>(k), kLimitDecimals);
        // A negative variance (negative counts, or counts above the size) has no root: the NaN
        // limits fail the fitness test below.
        const double v = l.cl * (1 - sum.value() / kn);
        const double sd = std::sqrt(v);
        l.ucl = roundHalfEven(l.cl + 3 * sd, kLimitDecimals);
        l.upper2s = roundHalfEven(l.cl + 2 * sd, kLimitDecimals);
        l.lcl = roundHalfEven(l.cl - 3 * sd, kLimitDecimals);
        if (l.lcl < 0) l.lcl = 0;
        l.lower2s = roundHalfEven(l.cl - 2 * sd, kLower2sDecimals);
    }
    if (!(l.ucl > l.cl) || !(l.cl > l.lcl))
        return refused(kMsgNotSuitable, true, {kStartLine, kCancelLine});

    ChartHalfInput input{counts, l, l.lcl > 0, true, true};
    ChartHalf half = buildChartHalf(input);

    CChartResult out;
    out.windowKind = kWindowUpper;
    out.lines = l;
    out.grid = ResultGrid(5, k);
    out.grid.columnWidths = {6, 17, 17, 17, 17, 17};
    writeChartHalfHeaders(out.grid, 1, "np");
    writeChartHalfRows(out.grid, 1, input, half);
    appendDecisionCodeLegend(out.grid, 1);

    const auto r8 = [](double v) { return roundHalfEven(v, kLabelDecimals); };
    std::vector<ValueLabel> right{limitValueLabel(LimitLine::Ucl, l.ucl, r8(l.ucl))};
    if (l.lcl > 0) right.push_back(limitValueLabel(LimitLine::Lcl, l.lcl, r8(l.lcl)));
    right.push_back(limitValueLabel(LimitLine::Cl, l.cl, r8(l.cl)));

    ControlChartPanel& p = out.upper;
    p.shown = true;
    p.series = std::move(half.series);
    p.xLabels = pointLabels(in.xLabelTexts, k);
    p.rightAxisShown = true;
    p.rightAxisLabels = std::move(right);
    p.yTitle = "np";
    p.rangeKind = AxisRangeKind::Upper;
    p.styleLcl = l.lcl;
    computeDataExtent(p);

    out.logLines = {kStartLine};
    out.completionLine = kCompletionLine;
    return out;
}

}  // namespace tarvo
