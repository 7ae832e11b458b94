#include "app/attribute/p_chart_compute.h"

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

constexpr int kDecimals = 8;  // proportions, limits and 2σ lines
// The run rules judge the samples at the precision of the limits and the centre line, so a
// statistic shown with more decimals, or a centre line kept unrounded, puts no in-control
// sample on the wrong side of the centre line.
constexpr int kRuleDecimals = 8;
constexpr int kWindowLower = 7;
constexpr int kStepSeries = 4;

constexpr const char* kMsgCountAboveSize = "부적합품수가 시료 크기보다 적어야 합니다";
constexpr const char* kMsgEmptySample = "유효한 자료가 없습니다.";
constexpr const char* kMsgUnequalCounts = "p 관리도는 유효한 자료수가 동일하여야 합니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kCompletionLine = "p 관리도 작성이 완료되었습니다";

PChartResult refused(std::string message) {
    PChartResult result;
    Refusal r;
    r.message = std::move(message);
    r.windowCreated = true;
    r.logBeforeMessage = {kPChartCancelLine};
    result.refusal = std::move(r);
    return result;
}

}  // namespace

// Fills the table, the lower chart and the limit steps of a chart whose limits change from
// sample to sample with the sample size.
void fillRateChart(const RateChartValues& v, const std::vector<std::string>& xLabelTexts,
                   RateChartResult& out) {
    const double nan = kHole;
    const std::size_t count = v.statistic.size();
    if (count == 0) return;
    // The run rules judge every sample by the last sample's limits.
    ControlLines last{v.ucl[count - 1], v.centre, v.lcl[count - 1], v.u2[count - 1],
                      v.l2[count - 1]};
    out.lastLines = last;
    std::vector<double> shown(count);
    for (std::size_t i = 0; i < count; ++i) shown[i] = shownValue(v.statistic[i]);
    ChartHalfInput input{shown, last, false, false, true};
    ChartHalf half = buildChartHalf(input);

    // Each sample is judged beyond its own limits, not the last sample's.
    ControlChartSeries& series = half.series;
    for (auto s : {ControlSeries::Ucl, ControlSeries::Lcl, ControlSeries::UpperTwoSigma,
                   ControlSeries::LowerTwoSigma, ControlSeries::OutOfLimitDot,
                   ControlSeries::OutOfLimitOuter, ControlSeries::OutOfLimitInner})
        series[s].assign(count, nan);
    // The codes and marks against the last sample's limits give way to these.
    std::vector<std::string>& codes = half.codes;
    std::vector<bool>& outside = half.outOfLimit;
    for (std::string& c : codes) c.clear();
    outside.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (shown[i] > v.ucl[i] || shown[i] < v.lcl[i]) {
            outside[i] = true;
            codes[i] = std::string(kOutOfLimitToken);
            for (auto s : {ControlSeries::OutOfLimitDot, ControlSeries::OutOfLimitOuter,
                           ControlSeries::OutOfLimitInner})
                series[s].set(i, shown[i]);
        }
    }
    std::vector<double> judged(count);
    for (std::size_t i = 0; i < count; ++i) judged[i] = roundHalfEven(shown[i], kRuleDecimals);
    ControlLines ruleLines = last;
    ruleLines.cl = roundHalfEven(v.centre, kRuleDecimals);
    std::vector<double> marks = applyRunRules(judged, ruleLines, true, codes);
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isnan(marks[i])) marks[i] = shown[i];
    series[ControlSeries::RunRuleOuter] = marks;
    series[ControlSeries::RunRuleInner] = std::move(marks);

    out.windowKind = kWindowLower;
    out.grid = ResultGrid(10, count);
    out.grid.columnWidths = {6, 0, 0, 0, 0, 0, 13, 13, 15, 13, 15};
    out.grid.hiddenColumns = {1, 2, 3, 4, 5};
    writeChartHalfHeaders(out.grid, 6, v.yTitle);
    out.grid.setNumbers(6, 1, shown);
    out.grid.setNumbers(7, 1, v.ucl);
    out.grid.fillNumber(8, 1, static_cast<int>(count), v.shownCentre);
    out.grid.setNumbers(9, 1, v.lcl);
    writeDecisionCodes(out.grid, 10, 1, half.codes, half.outOfLimit);
    appendDecisionCodeLegend(out.grid, 6);

    out.steps.x.resize(2 * count);
    out.steps.series.assign(kStepSeries, std::vector<double>(2 * count, nan));
    for (std::size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i) + 1;
        out.steps.x[2 * i] = x - 0.5;
        out.steps.x[2 * i + 1] = x + 0.5;
        out.steps.series[0][2 * i] = out.steps.series[0][2 * i + 1] = v.ucl[i];
        // An LCL of 0 leaves the left end a hole, so no LCL step is drawn for that sample.
        if (v.lcl[i] > 0) out.steps.series[1][2 * i] = v.lcl[i];
        out.steps.series[1][2 * i + 1] = v.lcl[i];
        out.steps.series[2][2 * i] = out.steps.series[2][2 * i + 1] = v.u2[i];
        out.steps.series[3][2 * i] = out.steps.series[3][2 * i + 1] = v.l2[i];
    }

    ControlChartPanel& panel = out.lower;
    panel.shown = true;
    panel.series = std::move(half.series);
    panel.xLabels = pointLabels(xLabelTexts, count);
    panel.rightAxisShown = true;
    panel.rightAxisLabels = {limitValueLabel(LimitLine::Cl, v.centre, v.shownCentre)};
    panel.yTitle = v.yTitle;
    panel.rangeKind = AxisRangeKind::Lower;
    panel.styleLcl = v.lcl[count - 1];
    computeDataExtent(panel);
    // The limit steps share the y range with the proportions.
    for (const std::vector<double>& s : out.steps.series)
        for (double v : s)
            if (!std::isnan(v)) {
                if (std::isnan(panel.dataMin) || v < panel.dataMin) panel.dataMin = v;
                if (std::isnan(panel.dataMax) || v > panel.dataMax) panel.dataMax = v;
            }
}

PChartResult computePChart(const PChartInput& in) {
    std::size_t nValid = 0;
    std::size_t dValid = 0;
    StableSum sumN;
    StableSum sumD;
    std::vector<double> p;
    for (const PChartSample& s : in.samples) {
        if (s.size) ++nValid;
        if (s.count) ++dValid;
        const double n = s.size.value_or(0);
        const double d = s.count.value_or(0);
        if (d > n) return refused(kMsgCountAboveSize);
        if (d == 0 && n == 0) return refused(kMsgEmptySample);
        // A sample needs a positive size and a count of 0 or more: anything else has no
        // proportion or no spread.
        if (!(n > 0) || d < 0) return refused(kMsgInvalidCell);
        sumN.add(n);
        sumD.add(d);
        p.push_back(roundHalfEven(d / n, kDecimals));
    }
    if (nValid == 0 || dValid == 0 || nValid != dValid) return refused(kMsgUnequalCounts);
    const std::size_t count = nValid;

    PChartResult out;
    const double pbar = sumD.value() / sumN.value();
    out.centre = pbar;

    std::vector<double> ucl(count), lcl(count), u2(count), l2(count);
    std::size_t k = 0;
    for (const PChartSample& s : in.samples) {
        if (!s.size || k >= count) continue;
        const double n = *s.size;
        const std::optional<double> up = in.upperLimit ? in.upperLimit(pbar, n) : std::nullopt;
        const std::optional<double> low = in.lowerLimit ? in.lowerLimit(pbar, n) : std::nullopt;
        if (!up || !low) {
            PChartResult failed;
            failed.bindingFailed = true;
            return failed;
        }
        const double sigma = std::sqrt(pbar * (1 - pbar) / n);
        ucl[k] = roundHalfEven(*up, kDecimals);
        lcl[k] = roundHalfEven(*low, kDecimals);
        if (lcl[k] < 0) lcl[k] = 0;
        u2[k] = roundHalfEven(pbar + 2 * sigma, kDecimals);
        l2[k] = roundHalfEven(pbar - 2 * sigma, kDecimals);
        ++k;
    }

    RateChartValues values{std::move(p),
                           std::move(ucl),
                           std::move(lcl),
                           std::move(u2),
                           std::move(l2),
                           pbar,
                           roundHalfEven(pbar, kDecimals),
                           "p"};
    fillRateChart(values, in.xLabelTexts, out);
    out.logLines = {kPChartStartLine};
    out.completionLine = kCompletionLine;
    return out;
}

}  // namespace tarvo
