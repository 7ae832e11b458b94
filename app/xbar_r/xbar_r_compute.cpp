/*
 * Builds the result of the x̄-R chart, the x̄ chart alone and the R chart alone from a block whose
 * rows are subgroups. computeXbarR picks one path by kind. Each path reads the subgroups and
 * derives centre, 3σ and 2σ lines from range-chart factors, or for x̄-R may take typed limits
 * instead. When the data or limits do not suit, it returns a refusal with a message and the log
 * lines written so far. On success it builds each chart half, writes its headers and rows into a
 * ResultGrid, and turns it into a panel with axis labels.
 */
#include "app/xbar_r/xbar_r_compute.h"

#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/control_constants.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/typed_limits.h"
#include "app/ctlchart/x_axis_labels.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

// Factors of the 2σ lines in place of 2/3: eleven sixes on the x̄ chart, ten on the R chart.
constexpr double kXbarTwoSigmaFactor = 0.66666666666;
constexpr double kRangeTwoSigmaFactor = 0.6666666666;

// Decimals of the values each window shows.
constexpr int kXbarRStatisticDecimals = 4;  // x̄ and R columns of the x̄-R chart
constexpr int kXbarRMeanSumDecimals = 6;    // the means summed for x̿
constexpr int kXbarRXbarLimitDecimals = 4;
constexpr int kXbarRRangeLimitDecimals = 5;
constexpr int kXbarRRangeTwoSigmaDecimals = 4;
constexpr int kAloneDecimals = 8;  // x̄ and R chart alone: limits and means
constexpr int kRAloneRangeDecimals = 5;
constexpr int kLabelDecimals = 8;  // numbers in the limit labels

// Stored in windowKind, one value per path: 5 for the x̄-R pair, 6 for x̄ alone, 7 for R alone.
constexpr int kWindowBoth = 5;
constexpr int kWindowUpper = 6;
constexpr int kWindowLower = 7;

// Refusal when no row of the block has a value in its first column; the two single-chart paths use
// the longer text, which also covers R alone's column-count check.
constexpr const char* kMsgNoFirstColumn = "유효한 자료가 없는 열이 있습니다";
constexpr const char* kMsgNoFirstColumnOrSize =
    "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다";
constexpr const char* kMsgUnequalSizes = "선택한 자료 크기가 같지 않거나 비어있습니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";

// Caption and session-log lines of one chart; R alone has no cancel line, and none of its refusals
// logs one.
struct ChartTexts {
    const char* caption;
    const char* start;
    const char* completion;
    const char* cancel;
};
constexpr ChartTexts kXbarRTexts{"xbar-R 관리도", "xbar-R 관리도 작성이 시작되었습니다",
                                 "xbar-R 관리도 작성이 완료되었습니다",
                                 "xbar-R 관리도 작성이 취소되었습니다"};
constexpr ChartTexts kXbarTexts{"xbar 관리도", "xbar 관리도 작성이 시작되었습니다",
                                "xbar 관리도 작성이 완료되었습니다",
                                "xbar 관리도 작성이 취소되었습니다"};
constexpr ChartTexts kRTexts{"R 관리도", "R 관리도 작성이 시작되었습니다",
                             "R 관리도 작성이 완료되었습니다", nullptr};

// Forwards to refusedResult with the message, the windowCreated flag, and the log lines before and
// after the refusal.
XbarRResult refused(std::string message, bool windowCreated, std::vector<std::string> before,
                    std::vector<std::string> after = {}) {
    return refusedResult<XbarRResult>(std::move(message), windowCreated, std::move(before),
                                      std::move(after));
}

// Upper chart x̄: limits as the window shows them, zone rules on.
ControlChartPanel upperPanel(ChartHalf&& half, const ControlLines& l, double labelUcl,
                             double labelLcl, double labelCl, PointLabels xLabels) {
    // Takes the series out of half, so half must not be used afterwards. The right axis lists UCL,
    // LCL, then CL, each with a separately rounded label value, and computeDataExtent runs last so
    // that it sees the series and labels.
    ControlChartPanel p;
    p.shown = true;
    p.series = std::move(half.series);
    p.xLabels = std::move(xLabels);
    p.rightAxisShown = true;
    p.rightAxisLabels = {limitValueLabel(LimitLine::Ucl, l.ucl, labelUcl),
                         limitValueLabel(LimitLine::Lcl, l.lcl, labelLcl),
                         limitValueLabel(LimitLine::Cl, l.cl, labelCl)};
    p.yTitle = "xbar";
    p.rangeKind = AxisRangeKind::Upper;
    p.styleLcl = l.lcl;
    computeDataExtent(p);
    return p;
}

// Leaves the right axis off and computes no extent; callers set the labels and then call
// computeDataExtent, as computeBoth and computeRAlone do.
ControlChartPanel lowerPanel(ChartHalf&& half, const ControlLines& l, PointLabels xLabels) {
    ControlChartPanel p;
    p.shown = true;
    p.series = std::move(half.series);
    p.xLabels = std::move(xLabels);
    p.yTitle = "R";
    p.rangeKind = AxisRangeKind::Lower;
    p.styleLcl = l.lcl;
    return p;
}

// Computed lines of the x̄ chart; nullopt where no factors exist (n < 2).
std::optional<ControlLines> xbarLinesFromData(double xbarbar, double rbar, std::size_t n,
                                              int decimals) {
    // CL stays x̿ unrounded; UCL and LCL are x̿ ± A2·R̄ and the 2σ lines x̿ ±
    // (0.66666666666·A2)·R̄, each rounded half-even to decimals.
    const auto f = rangeChartFactors(static_cast<int>(n));
    if (!f) return std::nullopt;
    ControlLines l;
    l.cl = xbarbar;
    l.ucl = roundHalfEven(xbarbar + rbar * f->A2, decimals);
    l.lcl = roundHalfEven(xbarbar - rbar * f->A2, decimals);
    l.upper2s = roundHalfEven(xbarbar + rbar * (kXbarTwoSigmaFactor * f->A2), decimals);
    l.lower2s = roundHalfEven(xbarbar - rbar * (kXbarTwoSigmaFactor * f->A2), decimals);
    return l;
}

// Strict on both sides: when every subgroup has range 0, R̄ = 0 puts UCL and LCL on CL and the
// chart is refused; typed limits face the same test.
bool limitsSuitable(const ControlLines& l) { return l.ucl > l.cl && l.lcl < l.cl; }

XbarRResult computeBoth(const XbarRInput& in) {
    const ChartTexts& t = kXbarRTexts;
    // Only checks whether any row has a first value; the subgroups themselves are counted from the
    // reading below.
    const std::size_t m = countRowsWithFirstValue(in.block);
    if (m == 0) return refused(kMsgNoFirstColumn, false, {});

    std::vector<double> means;
    std::vector<double> ranges;
    StableSum meanSum;
    StableSum rangeSum;
    std::size_t n = 0;
    {
        // The subgroup statistics are let go of once the means and ranges are taken.
        const SubgroupReading reading = readSubgroups(in.block, EmptyCellRule::SkipEmptyColumns);
        // A failed reading is refused as unequal or empty after the window exists, so a cancel
        // line follows the refusal.
        if (reading.failed()) {
            // The start line follows the first subgroup read.
            std::vector<std::string> before;
            // failedRow 0 means the first subgroup itself failed, so only the cancel line is
            // logged; any later row logs the start line before it.
            if (*reading.failedRow > 0) before.push_back(t.start);
            return refused(kMsgUnequalSizes, true, std::move(before), {t.cancel});
        }
        // The subgroup size is taken from the last subgroup read.
        n = reading.groups.back().count;
        means.resize(reading.groups.size());
        ranges.resize(reading.groups.size());
        for (std::size_t k = 0; k < reading.groups.size(); ++k) {
            const SubgroupStats& g = reading.groups[k];
            // The table shows means and ranges rounded to 4 decimals.
            means[k] = shownRounded(g.mean, kXbarRStatisticDecimals);
            ranges[k] = shownRounded(g.range, kXbarRStatisticDecimals);
            // x̿ sums the means rounded half-even to 6 decimals, while R̄ sums the raw ranges.
            meanSum.add(roundHalfEven(g.mean, kXbarRMeanSumDecimals));
            rangeSum.add(g.range);
        }
    }
    const std::size_t count = means.size();

    ControlLines x;
    ControlLines r;
    // Typed limits always pass, whatever the subgroup size; computed limits need subgroups of
    // two values at least (a range of one value has no spread to compute limits from).
    bool suitable = n >= 2;
    // Typed limits come from the dialog as entered; with them even n = 1 reaches the window,
    // provided UCL > CL > LCL.
    if (in.limitMode == LimitMode::Typed) {
        suitable = true;
        x = typedControlLines(in.xbarLimits.ucl, in.xbarLimits.cl, in.xbarLimits.lcl);
        r = typedControlLines(in.rangeLimits.ucl, in.rangeLimits.cl, in.rangeLimits.lcl);
    } else if (suitable) {
        // Example: means 10.5 and 11.5 give x̿ = 11, and ranges 1 and 3 give R̄ = 2.
        const double xbarbar = meanSum.value() / static_cast<double>(count);
        const double rbar = rangeSum.value() / static_cast<double>(count);
        // n ≥ 2 in this branch, so both factor lookups hold a value.
        x = *xbarLinesFromData(xbarbar, rbar, n, kXbarRXbarLimitDecimals);
        const RangeChartFactors f = *rangeChartFactors(static_cast<int>(n));
        r.cl = rbar;
        r.ucl = roundHalfEven(rbar * f.D4, kXbarRRangeLimitDecimals);
        r.lcl = roundHalfEven(rbar * f.D3, kXbarRRangeLimitDecimals);
        // The 2σ range lines sit 0.6666666666 of the way from R̄ to D4·R̄ and to D3·R̄, using the
        // unrounded products.
        r.upper2s = roundHalfEven(rbar + kRangeTwoSigmaFactor * (rbar * f.D4 - rbar),
                                  kXbarRRangeTwoSigmaDecimals);
        r.lower2s = roundHalfEven(rbar - kRangeTwoSigmaFactor * (rbar - rbar * f.D3),
                                  kXbarRRangeTwoSigmaDecimals);
    }
    // Only the x̄ lines are tested here; a refusal at this point comes after the window exists, so
    // both the start and the cancel line are logged.
    if (!suitable || !limitsSuitable(x)) return refused(kMsgNotSuitable, true, {t.start, t.cancel});

    XbarRResult out;
    out.windowKind = kWindowBoth;
    out.caption = t.caption;
    out.subgroupCount = count;
    out.subgroupSize = n;
    out.xbarLines = x;
    out.rangeLines = r;
    out.upperZoneTests = true;
    out.lowerZoneTests = false;

    // The means and ranges are moved in; the three flags differ per half, and the lower half's
    // first flag is whether the R LCL is at least 0.
    ChartHalfInput upperInput{std::move(means), x, true, true, true};
    ChartHalfInput lowerInput{std::move(ranges), r, r.lcl >= 0, false, false};
    ChartHalf upperHalf = buildChartHalf(upperInput);
    ChartHalf lowerHalf = buildChartHalf(lowerInput);

    // Ten data columns plus the row-number column: the x̄ half fills columns 1–5 and the R half
    // columns 6–10, one row per subgroup.
    out.grid = ResultGrid(10, count);
    out.grid.columnWidths = {7, 10, 10, 12, 10, 13, 9, 10, 10, 10, 13};
    writeChartHalfHeaders(out.grid, 1, "xbar");
    writeChartHalfHeaders(out.grid, 6, "R");
    writeChartHalfRows(out.grid, 1, upperInput, upperHalf);
    writeChartHalfRows(out.grid, 6, lowerInput, lowerHalf);
    appendDecisionCodeLegend(out.grid, 1);

    // upperPanel takes the labels by value, so this copy must happen before xLabels is moved into
    // lowerPanel.
    PointLabels xLabels = pointLabels(in.xLabelTexts, count);
    out.upper = upperPanel(std::move(upperHalf), x, roundHalfEven(x.ucl, kLabelDecimals),
                           roundHalfEven(x.lcl, kLabelDecimals),
                           roundHalfEven(x.cl, kLabelDecimals), xLabels);
    out.lower = lowerPanel(std::move(lowerHalf), r, std::move(xLabels));
    out.lower.rightAxisShown = true;
    // The R axis labels UCL and CL; LCL is added only when it is not negative, with its value
    // unrounded. The extent is computed after the labels are set.
    out.lower.rightAxisLabels = {
        limitValueLabel(LimitLine::Ucl, r.ucl, roundHalfEven(r.ucl, kLabelDecimals)),
        limitValueLabel(LimitLine::Cl, r.cl, roundHalfEven(r.cl, kLabelDecimals))};
    if (r.lcl >= 0)
        out.lower.rightAxisLabels.push_back(limitValueLabel(LimitLine::Lcl, r.lcl, r.lcl));
    computeDataExtent(out.lower);

    // Only the start line goes into logLines; the completion line is kept separately.
    out.logLines = {t.start};
    out.completionLine = t.completion;
    return out;
}

XbarRResult computeXbarAlone(const XbarRInput& in) {
    const ChartTexts& t = kXbarTexts;
    if (countRowsWithFirstValue(in.block) == 0) return refused(kMsgNoFirstColumnOrSize, false, {});

    // RefuseAny fails on any empty cell; the window exists by then, so only the start line is
    // logged, with no cancel line.
    const SubgroupReading reading = readSubgroups(in.block, EmptyCellRule::RefuseAny);
    if (reading.failed()) return refused(kMsgInvalidCell, true, {t.start});
    const std::size_t count = reading.groups.size();
    const std::size_t n = reading.groups.back().count;

    std::vector<double> means(count);
    StableSum meanSum;
    StableSum rangeSum;
    for (std::size_t k = 0; k < count; ++k) {
        // Shown means are rounded to 8 decimals, but the sums add the unrounded means and ranges,
        // unlike computeBoth.
        means[k] = shownRounded(reading.groups[k].mean, kAloneDecimals);
        meanSum.add(reading.groups[k].mean);
        rangeSum.add(reading.groups[k].range);
    }
    const double cl = meanSum.value() / static_cast<double>(count);
    const double rbar = rangeSum.value() / static_cast<double>(count);
    // Subgroups of one value get no factors, and R̄ = 0 gives UCL = CL; both cases are refused as
    // unsuitable.
    const std::optional<ControlLines> x = xbarLinesFromData(cl, rbar, n, kAloneDecimals);
    if (!x || !limitsSuitable(*x)) return refused(kMsgNotSuitable, true, {t.start, t.cancel});

    XbarRResult out;
    out.windowKind = kWindowUpper;
    out.caption = t.caption;
    out.subgroupCount = count;
    out.subgroupSize = n;
    out.xbarLines = *x;
    out.upperZoneTests = true;

    ChartHalfInput input{std::move(means), *x, true, true, true};
    ChartHalf half = buildChartHalf(input);
    out.grid = ResultGrid(5, count);
    out.grid.columnWidths = {7, 10, 10, 12, 10, 13};
    writeChartHalfHeaders(out.grid, 1, "xbar");
    writeChartHalfRows(out.grid, 1, input, half);
    appendDecisionCodeLegend(out.grid, 1);

    // x->ucl and x->lcl are already rounded to 8 decimals and serve as their own label values;
    // only CL is rounded here, and no x labels are passed.
    out.upper =
        upperPanel(std::move(half), *x, x->ucl, x->lcl, roundHalfEven(cl, kAloneDecimals), {});
    out.logLines = {t.start};
    out.completionLine = t.completion;
    return out;
}

XbarRResult computeRAlone(const XbarRInput& in) {
    const ChartTexts& t = kRTexts;
    // Every cell is read, so the subgroup size is the number of block columns; a range needs
    // two values.
    if (countRowsWithFirstValue(in.block) == 0 || in.block.columnCount < 2)
        return refused(kMsgNoFirstColumnOrSize, false, {});

    const SubgroupReading reading = readSubgroups(in.block, EmptyCellRule::RefuseAny);
    if (reading.failed()) return refused(kMsgInvalidCell, true, {t.start});
    const std::size_t count = reading.groups.size();
    // With RefuseAny, every subgroup holds one value per block column, so n equals the column
    // count.
    const std::size_t n = in.block.columnCount;

    std::vector<double> ranges(count);
    StableSum rangeSum;
    for (std::size_t k = 0; k < count; ++k) {
        ranges[k] = shownRounded(reading.groups[k].range, kRAloneRangeDecimals);
        rangeSum.add(reading.groups[k].range);
    }
    const double rbar = rangeSum.value() / static_cast<double>(count);
    // The block was required to have at least two columns, so the factors exist.
    const RangeChartFactors f = *rangeChartFactors(static_cast<int>(n));
    ControlLines r;
    r.cl = rbar;
    r.ucl = roundHalfEven(f.D4 * rbar, kAloneDecimals);
    r.lcl = roundHalfEven(f.D3 * rbar, kAloneDecimals);
    // The upper 2σ line uses the rounded UCL, and the lower one is fixed at 0. Example: R̄ = 2 and
    // UCL = 4.2 give 2 + 0.6666666666·2.2 ≈ 3.4667.
    r.upper2s = roundHalfEven(rbar + kRangeTwoSigmaFactor * (r.ucl - rbar), kAloneDecimals);
    r.lower2s = 0;

    XbarRResult out;
    out.windowKind = kWindowLower;
    out.caption = t.caption;
    out.subgroupCount = count;
    out.subgroupSize = n;
    out.rangeLines = r;
    out.upperZoneTests = false;
    out.lowerZoneTests = false;

    // Here the first flag requires an LCL strictly above 0, where the x̄-R lower half accepts 0.
    ChartHalfInput input{std::move(ranges), r, r.lcl > 0, false, false};
    ChartHalf half = buildChartHalf(input);
    out.grid = ResultGrid(10, count);
    // Columns 1–5 are zero-width and hidden, so the R half keeps columns 6–10, as in the x̄-R
    // table.
    out.grid.columnWidths = {7, 0, 0, 0, 0, 0, 10, 10, 12, 10, 13};
    out.grid.hiddenColumns = {1, 2, 3, 4, 5};
    writeChartHalfHeaders(out.grid, 6, "R");
    writeChartHalfRows(out.grid, 6, input, half);
    appendDecisionCodeLegend(out.grid, 6);

    out.lower = lowerPanel(std::move(half), r, {});
    computeDataExtent(out.lower);
    out.logLines = {t.start};
    out.completionLine = t.completion;
    return out;
}

}  // namespace

// A kind outside the three cases falls through to the x̄-R computation.
XbarRResult computeXbarR(const XbarRInput& input) {
    switch (input.kind) {
        case XbarRChartKind::XbarR:
            return computeBoth(input);
        case XbarRChartKind::XbarAlone:
            return computeXbarAlone(input);
        case XbarRChartKind::RAlone:
            return computeRAlone(input);
    }
    return computeBoth(input);
}

}  // namespace tarvo
