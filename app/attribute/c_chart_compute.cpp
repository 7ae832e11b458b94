#include "app/attribute/c_chart_compute.h"

#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/subgroup_stats.h"
#include "app/ctlchart/x_axis_labels.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr int kCountDecimals = 10;  // the counts in the table
constexpr int kLimitDecimals = 12;  // computed centre line and limits
// The 2σ lines lie this fraction of the way from the centre line to each limit; the chart has
// always used the decimal 0.66666 here, not 2/3.
constexpr double kTwoSigmaFraction = 0.66666;
constexpr int kWindowLower = 7;

constexpr const char* kMsgNoValid = "유효한 자료가 없습니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";
constexpr const char* kStartLine = "c 관리도 작성이 시작되었습니다";
constexpr const char* kCompletionLine = "c 관리도 작성이 완료되었습니다";
constexpr const char* kCancelLine = "c 관리도 작성이 취소되었습니다";

CChartResult refused(std::string message, bool windowCreated, std::vector<std::string> before) {
    return refusedResult<CChartResult>(std::move(message), windowCreated, std::move(before));
}

}  // namespace

CChartResult computeCChart(const CChartInput& in) {
    std::size_t k = 0;
    for (const std::optional<double>& c : in.cells)
        if (c) ++k;
    if (k == 0) return refused(kMsgNoValid, false, {});

    // Every cell of the selection must hold a count: a gap would join units that are not
    // neighbours.
    std::vector<double> counts;
    counts.reserve(k);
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
    } else {
        l.cl = roundHalfEven(sum.value() / static_cast<double>(k), kLimitDecimals);
        // A negative mean has no square root: the NaN limits fail the fitness test below.
        const double spread = 3 * std::sqrt(l.cl);
        l.ucl = roundHalfEven(l.cl + spread, kLimitDecimals);
        l.lcl = roundHalfEven(l.cl - spread, kLimitDecimals);
        if (l.lcl < 0) l.lcl = 0;
    }
    l.upper2s = l.cl + kTwoSigmaFraction * (l.ucl - l.cl);
    l.lower2s = l.cl - kTwoSigmaFraction * (l.cl - l.lcl);
    if (!(l.ucl > l.cl) || !(l.cl > l.lcl))
        return refused(kMsgNotSuitable, true, {kStartLine, kCancelLine});

    ChartHalfInput input{counts, l, l.lcl > 0, false, true};
    ChartHalf half = buildChartHalf(input);

    CChartResult out;
    out.windowKind = kWindowLower;
    out.lines = l;
    out.grid = ResultGrid(10, k);
    out.grid.columnWidths = {6, 0, 0, 0, 0, 0, 15, 15, 15, 15, 15};
    out.grid.hiddenColumns = {1, 2, 3, 4, 5};
    writeChartHalfHeaders(out.grid, 6, "c");
    writeChartHalfRows(out.grid, 6, input, half);
    appendDecisionCodeLegend(out.grid, 6);

    std::vector<ValueLabel> right{limitValueLabel(LimitLine::Ucl, l.ucl, l.ucl)};
    if (l.lcl > 0) right.push_back(limitValueLabel(LimitLine::Lcl, l.lcl, l.lcl));
    right.push_back(limitValueLabel(LimitLine::Cl, l.cl, l.cl));

    ControlChartPanel& p = out.lower;
    p.shown = true;
    p.series = std::move(half.series);
    p.xLabels = pointLabels(in.xLabelTexts, k);
    p.rightAxisShown = true;
    p.rightAxisLabels = std::move(right);
    p.yTitle = "c";
    p.rangeKind = AxisRangeKind::Lower;
    p.styleLcl = l.lcl;
    computeDataExtent(p);

    out.logLines = {kStartLine};
    out.completionLine = kCompletionLine;
    return out;
}

}  // namespace tarvo
