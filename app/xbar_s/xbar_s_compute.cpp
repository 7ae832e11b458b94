/*
 * Computes the x̄-s chart, or the s chart alone, from a cell block: the table, both chart panels,
 * limit steps, log lines or a refusal. computeXbarS dispatches by kind. computeBoth reads each row
 * as a subgroup, skipping empty cells, and refuses a subgroup of one. When every subgroup has the
 * same size, constantSizes uses one set of limits from x̿, s̄ and the factors, or the typed
 * limits. Otherwise varyingSizes takes each subgroup's own factors around a pooled standard
 * deviation and draws the limits as steps. computeSAlone refuses any empty or invalid cell and
 * fills only the s half, with columns 1 to 5 hidden.
 */
#include "app/xbar_s/xbar_s_compute.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/typed_limits.h"
#include "app/ctlchart/x_axis_labels.h"
#include "app/xbar_s/s_chart_constants.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::roundHalfEven;

// The x̄ chart's 2σ lines lie at 2/3 of the limits' distance, written with eleven sixes.
constexpr double kTwoSigmaFactor = 0.66666666666;

constexpr int kStatisticDecimals = 6;      // means and standard deviations in the table
constexpr int kPooledSquareDecimals = 12;  // each s² added to the pooled squares
// The pooled variance is rounded to 8 decimals before its square root is taken.
constexpr int kPooledVarianceDecimals = 8;
constexpr int kConstantLimitDecimals = 4;  // limits of constant subgroup sizes
constexpr int kVaryingLimitDecimals = 8;   // per-subgroup limits of varying sizes
// In the varying-size table, the x̄ UCL column shows 9 decimals and the other limit columns show
// 8.
constexpr int kVaryingUclColumnDecimals = 9;
constexpr int kSAloneDecimals = 8;  // limits and the s of the s chart alone
// Room below the varying-size x̄ chart's whole minimum when its lowest mean touches it.
constexpr double kVaryingMeansMinimumRoom = 0.1;
// Beyond every double's last digit: rounding to it changes nothing.
constexpr int kUnroundedDecimals = 400;

// Window kinds: 5 shows both charts, 7 shows the lower chart alone.
constexpr int kWindowBoth = 5;
constexpr int kWindowLower = 7;

constexpr const char* kXbarSCaption = "xbar-s 관리도";
constexpr const char* kXbarSStart = "xbar-s 관리도 작성이 시작되었습니다";
constexpr const char* kXbarSCompletion = "xbar-s 관리도 작성이 완료되었습니다";
constexpr const char* kXbarSCancel = "xbar-s 관리도 작성이 취소되었습니다";
constexpr const char* kSCaption = "S 관리도";
constexpr const char* kSStart = "s 관리도 작성이 시작되었습니다";
constexpr const char* kSCompletion = "s 관리도 작성이 완료되었습니다";

// The first two texts refuse the x̄-s chart and the next is the shared not-suitable text; the last
// three refuse the s chart alone.
constexpr const char* kMsgNoFirstColumn = "유효한 자료가 없는 열이 있습니다";
constexpr const char* kMsgSubgroupOfOne = "시료군의 크기가 2 보다 커야 합니다";
constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";
constexpr const char* kMsgSNoColumnOrSize =
    "유효한 자료가 없는 열이 있거나 시료군의 크기가 2개 이상이어야 합니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kMsgSSubgroupOfOne = "최소한 시료군의 크기가 2 보다 커야 합니다";

// Each caller passes the log lines that stand for its refusal: none or the start line before any
// limit is set, and the start and cancel lines when the limits fail.
XbarSResult refused(std::string message, bool windowCreated, std::vector<std::string> before) {
    return refusedResult<XbarSResult>(std::move(message), windowCreated, std::move(before));
}

// Only the three limits are rounded for display; the 2σ lines are kept as they are.
ControlLines rounded(const ControlLines& l, int decimals) {
    return {roundHalfEven(l.ucl, decimals), roundHalfEven(l.cl, decimals),
            roundHalfEven(l.lcl, decimals), l.upper2s, l.lower2s};
}

// The test is strict, so zero spread fails: with s̄ = 0 the UCL equals the CL. A NaN in any line
// also fails.
bool limitsSuitable(const ControlLines& l) { return l.ucl > l.cl && l.lcl < l.cl; }

// The x̄ lines of one subgroup size around x̿ with the s-chart centre line s.
ControlLines xbarLinesFromData(double xbarbar, double s, const SChartFactors& f, int decimals) {
    ControlLines l;
    // The centre line is taken as given. constantSizes passes an x̿ already rounded to 6 decimals,
    // and varyingSizes a raw mean.
    l.cl = xbarbar;
    // For example, with n = 5 (A3 = 1.427), x̿ = 10 and s̄ = 1: UCL 11.427, LCL 8.573, and upper
    // 2σ = 10 + 0.66666666666 × 1.427 = 10.9513 at 4 decimals.
    l.ucl = roundHalfEven(xbarbar + s * f.A3, decimals);
    l.lcl = roundHalfEven(xbarbar - s * f.A3, decimals);
    l.upper2s = roundHalfEven(xbarbar + s * (kTwoSigmaFactor * f.A3), decimals);
    l.lower2s = roundHalfEven(xbarbar - s * (kTwoSigmaFactor * f.A3), decimals);
    return l;
}

// The s chart gets no 2σ lines. For n ≤ 5, B3 is 0, so the LCL is 0: with n = 5 and s̄ = 2 the
// lines are UCL 4.178, CL 2 and LCL 0.
ControlLines sLinesFromData(double sbar, const SChartFactors& f, int decimals) {
    ControlLines l;
    l.cl = sbar;
    l.ucl = roundHalfEven(sbar * f.B4, decimals);
    l.lcl = roundHalfEven(sbar * f.B3, decimals);
    return l;
}

// Typed s-chart lines are used as typed, with no rounding and no 2σ lines.
ControlLines typedSLines(const SChartTypedLines& t) {
    ControlLines l;
    l.ucl = t.ucl;
    l.cl = t.cl;
    l.lcl = t.lcl;
    return l;
}

// One accepted subgroup row of the x̄-s chart.
struct Subgroup {
    // The subgroup's row in the block, kept so that the x-axis label comes from its own row even
    // when rows before it were skipped.
    std::size_t blockRow = 0;
    // The count of numbers read from the row, always at least 2.
    std::size_t n = 0;
    double mean = 0;  // as the table shows it
    double sd = 0;    // unrounded
};

// With no label texts, the points are labelled 1 to count. Otherwise each subgroup takes the text
// of its block row, or an empty text past the end. For example, if rows 0 and 2 are kept, they get
// texts[0] and texts[2].
PointLabels xLabelsFor(const XbarSInput& in, const std::vector<Subgroup>& groups) {
    if (in.xLabelTexts.empty()) return PointLabels::byOrder(groups.size());
    std::vector<std::string> texts;
    texts.reserve(groups.size());
    for (const Subgroup& g : groups)
        texts.push_back(g.blockRow < in.xLabelTexts.size() ? in.xLabelTexts[g.blockRow]
                                                           : std::string());
    return columnLabels(texts);
}

// Labels come in the order UCL, LCL, CL. Each carries its line's value and the value rounded for
// display.
std::vector<ValueLabel> limitLabels(const ControlLines& l, int decimals) {
    return {limitValueLabel(LimitLine::Ucl, l.ucl, roundHalfEven(l.ucl, decimals)),
            limitValueLabel(LimitLine::Lcl, l.lcl, roundHalfEven(l.lcl, decimals)),
            limitValueLabel(LimitLine::Cl, l.cl, roundHalfEven(l.cl, decimals))};
}

ControlChartPanel panelOf(ControlChartSeries&& series, const char* title, AxisRangeKind kind,
                          double styleLcl) {
    ControlChartPanel p;
    p.shown = true;
    p.series = std::move(series);
    p.yTitle = title;
    p.rangeKind = kind;
    p.styleLcl = styleLcl;
    return p;
}

// Widens the panel's data extent to cover every limit step. NaN values are skipped, and a NaN
// bound takes the first value found.
void extendExtent(ControlChartPanel& p, const LimitSteps& steps) {
    computeDataExtent(p);
    for (const auto& s : steps.series) {
        for (double v : s) {
            if (std::isnan(v)) continue;
            if (std::isnan(p.dataMin) || v < p.dataMin) p.dataMin = v;
            if (std::isnan(p.dataMax) || v > p.dataMax) p.dataMax = v;
        }
    }
}

XbarSResult constantSizes(const XbarSInput& in, const std::vector<Subgroup>& groups,
                          std::size_t n) {
    const std::size_t count = groups.size();
    std::vector<double> means(count);
    std::vector<double> sds(count);
    StableSum meanSum;
    StableSum sdSum;
    // The mean summed is the one shown at 6 decimals, while the standard deviation is summed
    // unrounded and rounded only for the table.
    for (std::size_t k = 0; k < count; ++k) {
        means[k] = groups[k].mean;
        sds[k] = shownRounded(groups[k].sd, kStatisticDecimals);
        meanSum.add(groups[k].mean);
        sdSum.add(groups[k].sd);
    }

    ControlLines x;
    ControlLines s;
    int limitDecimals = kConstantLimitDecimals;  // of the limits as the table shows them
    // Typed limits replace the computed ones, but they still pass the suitability check below.
    if (in.typedLimits) {
        x = typedControlLines(in.xbarLimits.ucl, in.xbarLimits.cl, in.xbarLimits.lcl);
        s = typedSLines(in.sLimits);
    } else {
        // Every accepted subgroup holds two values or more, so n ≥ 2 and the factors exist.
        const SChartFactors f = *sChartFactors(static_cast<int>(n));
        const double k = static_cast<double>(count);
        const double xbarbar = roundHalfEven(meanSum.value() / k, kStatisticDecimals);
        const double sbar = roundHalfEven(sdSum.value() / k, kStatisticDecimals);
        // Suitability is a matter of the data, not of the decimals shown: data on a small
        // scale (means near 0.001) have limits that 4 decimals would fold onto the centre line.
        // Such limits keep their full precision.
        const ControlLines exact = xbarLinesFromData(xbarbar, sbar, f, kUnroundedDecimals);
        // Refuses when even the unrounded limits coincide with the centre line, as they do when s̄
        // = 0.
        if (!limitsSuitable(exact))
            return refused(kMsgNotSuitable, true, {kXbarSStart, kXbarSCancel});
        x = xbarLinesFromData(xbarbar, sbar, f, kConstantLimitDecimals);
        s = sLinesFromData(sbar, f, kConstantLimitDecimals);
        // For example, with x̿ = 0.001, s̄ = 0.00001 and n = 5, the UCL is 0.00101427, which
        // rounds to 0.0010 at 4 decimals and equals the CL. The exact lines are then kept, and the
        // table and labels show full precision.
        if (!limitsSuitable(x)) {
            limitDecimals = kUnroundedDecimals;
            x = exact;
            s = sLinesFromData(sbar, f, kUnroundedDecimals);
        }
    }
    // For typed x̄ limits, this refuses a UCL at or below the CL, or an LCL at or above it.
    if (!limitsSuitable(x)) return refused(kMsgNotSuitable, true, {kXbarSStart, kXbarSCancel});

    XbarSResult out;
    out.windowKind = kWindowBoth;
    out.caption = kXbarSCaption;
    out.subgroupCount = count;
    out.subgroupSize = n;
    out.xbarLines = x;
    out.sLines = s;

    const ChartHalfInput upperInput{std::move(means), x, true, true, true};
    const ChartHalfInput lowerInput{std::move(sds), s, true, false, false};
    ChartHalf upperHalf = buildChartHalf(upperInput);
    ChartHalf lowerHalf = buildChartHalf(lowerInput);

    // Ten columns: x̄, UCL, CL, LCL and code, then the same five for s, with one row per subgroup.
    out.grid = ResultGrid(10, count);
    out.grid.columnWidths = {6, 10, 10, 12, 10, 12, 10, 10, 10, 10, 12};
    writeChartHalfHeaders(out.grid, 1, "xbar");
    writeChartHalfHeaders(out.grid, 6, "s");
    // The table shows the limits at 4 decimals; the charts keep typed limits as typed.
    ChartHalfInput upperTable = upperInput;
    upperTable.lines = rounded(x, limitDecimals);
    ChartHalfInput lowerTable = lowerInput;
    lowerTable.lines = rounded(s, limitDecimals);
    writeChartHalfRows(out.grid, 1, upperTable, upperHalf);
    writeChartHalfRows(out.grid, 6, lowerTable, lowerHalf);
    // The legend goes under the subgroup rows, starting in column 1.
    appendDecisionCodeLegend(out.grid, 1);

    // One label set serves both panels: it is copied to the upper panel and moved to the lower
    // one.
    PointLabels xLabels = xLabelsFor(in, groups);
    out.upper = panelOf(std::move(upperHalf.series), "xbar", AxisRangeKind::Upper, x.lcl);
    out.upper.xLabels = xLabels;
    out.upper.rightAxisShown = true;
    out.upper.rightAxisLabels = limitLabels(x, limitDecimals);
    computeDataExtent(out.upper);
    out.lower = panelOf(std::move(lowerHalf.series), "s", AxisRangeKind::Lower, s.lcl);
    out.lower.xLabels = std::move(xLabels);
    out.lower.rightAxisShown = true;
    out.lower.rightAxisLabels = limitLabels(s, limitDecimals);
    computeDataExtent(out.lower);

    // Only the start line is written here; the completion line is kept apart in completionLine.
    out.logLines = {kXbarSStart};
    out.completionLine = kXbarSCompletion;
    return out;
}

// A value exactly on a limit is not beyond it. A marked point enters all three out-of-limit
// series, and its code starts with the out-of-limit token; applyRunRules later receives these
// codes.
void markBeyond(ControlChartSeries& series, std::vector<std::string>& codes,
                std::vector<bool>& beyond, std::size_t k, double v, double ucl, double lcl) {
    if (!(v > ucl || v < lcl)) return;
    beyond[k] = true;
    series[ControlSeries::OutOfLimitDot].set(k, v);
    series[ControlSeries::OutOfLimitOuter].set(k, v);
    series[ControlSeries::OutOfLimitInner].set(k, v);
    codes[k] = std::string(kOutOfLimitToken);
}

// A number cell rounded to `decimals`.
void setRounded(ResultGrid& grid, int row, int column, double v, int decimals) {
    grid.setNumber(row, column, roundHalfEven(v, decimals));
}

XbarSResult varyingSizes(const XbarSInput& in, const std::vector<Subgroup>& groups) {
    const std::size_t count = groups.size();
    StableSum meanSum;
    StableSum pooledSquares;
    std::size_t total = 0;
    for (const Subgroup& g : groups) {
        // Each subgroup adds (n − 1)·s², with s² rounded to 12 decimals. For example, sizes 3 and
        // 4 with s = 1 and 2 give 2·1 + 3·4 = 14. Dividing by 7 − 2 = 5 gives 2.8, so cl2 = √2.8 ≈
        // 1.6733.
        meanSum.add(g.mean);
        pooledSquares.add(static_cast<double>(g.n - 1) *
                          roundHalfEven(g.sd * g.sd, kPooledSquareDecimals));
        total += g.n;
    }
    // Every subgroup holds two values or more, so N − K ≥ K > 0.
    const double degrees = static_cast<double>(total - count);
    // The computed x̄ centre line is the plain average of the shown means, not weighted by
    // subgroup size.
    const double cl1 =
        in.typedLimits ? in.xbarLimits.cl : meanSum.value() / static_cast<double>(count);
    const double cl2 =
        in.typedLimits
            ? in.sLimits.cl
            : std::sqrt(roundHalfEven(pooledSquares.value() / degrees, kPooledVarianceDecimals));

    XbarSResult out;
    out.windowKind = kWindowBoth;
    out.caption = kXbarSCaption;
    out.varyingSizes = true;
    out.subgroupCount = count;
    // The size reported is the last subgroup's.
    out.subgroupSize = groups.back().n;

    ControlChartSeries upper;
    ControlChartSeries lower;
    upper.resize(count);
    lower.resize(count);
    std::vector<double> means(count);
    std::vector<double> sds(count);
    std::vector<std::string> upperCodes(count);
    std::vector<std::string> lowerCodes(count);
    std::vector<bool> upperBeyond(count, false);
    std::vector<bool> lowerBeyond(count, false);
    // Each subgroup gets two step points. The upper steps hold four series (UCL, LCL, upper 2σ,
    // lower 2σ); the lower steps hold two (UCL, LCL).
    out.upperSteps.series.assign(4, std::vector<double>(2 * count, kHole));
    out.lowerSteps.series.assign(2, std::vector<double>(2 * count, kHole));
    out.upperSteps.x.resize(2 * count);

    out.grid = ResultGrid(10, count);
    out.grid.columnWidths = {6, 10, 10, 12, 10, 12, 10, 10, 10, 10, 12};
    writeChartHalfHeaders(out.grid, 1, "xbar");
    writeChartHalfHeaders(out.grid, 6, "s");

    ControlLines x;
    ControlLines s;
    for (std::size_t k = 0; k < count; ++k) {
        const Subgroup& g = groups[k];
        if (in.typedLimits) {
            // Typed limits hold for every subgroup, whatever its size.
            x = typedControlLines(in.xbarLimits.ucl, cl1, in.xbarLimits.lcl);
            s = typedSLines(in.sLimits);
        } else {
            // Each subgroup's limits use the factors of its own size around the shared centre
            // lines.
            const SChartFactors f = *sChartFactors(static_cast<int>(g.n));
            x = xbarLinesFromData(cl1, cl2, f, kVaryingLimitDecimals);
            s = sLinesFromData(cl2, f, kVaryingLimitDecimals);
        }
        means[k] = g.mean;
        sds[k] = shownRounded(g.sd, kStatisticDecimals);
        markBeyond(upper, upperCodes, upperBeyond, k, means[k], x.ucl, x.lcl);
        markBeyond(lower, lowerCodes, lowerBeyond, k, sds[k], s.ucl, s.lcl);

        // Subgroup k is plotted at k + 1, and its steps run from k + 0.5 to k + 1.5. For example,
        // subgroup 0 spans 0.5 to 1.5, so the limits change between points.
        const double centre = static_cast<double>(k + 1);
        const double upperValues[] = {x.ucl, x.lcl, x.upper2s, x.lower2s};
        const double lowerValues[] = {s.ucl, s.lcl};
        for (std::size_t p : {2 * k, 2 * k + 1}) {
            out.upperSteps.x[p] = p == 2 * k ? centre - 0.5 : centre + 0.5;
            for (std::size_t i = 0; i < 4; ++i) out.upperSteps.series[i][p] = upperValues[i];
            for (std::size_t i = 0; i < 2; ++i) out.lowerSteps.series[i][p] = lowerValues[i];
        }

        const int row = static_cast<int>(k) + 1;
        // Each row shows its own limits; the centre-line columns are filled once after the loop.
        setRounded(out.grid, row, 2, x.ucl, kVaryingUclColumnDecimals);
        setRounded(out.grid, row, 4, x.lcl, kVaryingLimitDecimals);
        setRounded(out.grid, row, 7, s.ucl, kVaryingLimitDecimals);
        setRounded(out.grid, row, 9, s.lcl, kVaryingLimitDecimals);
    }
    const int rows = static_cast<int>(count);
    out.grid.setNumbers(1, 1, means);
    out.grid.fillNumber(3, 1, rows, roundHalfEven(cl1, kVaryingLimitDecimals));
    out.grid.setNumbers(6, 1, sds);
    out.grid.fillNumber(8, 1, rows, roundHalfEven(cl2, kVaryingLimitDecimals));
    upper[ControlSeries::Cl].assign(count, cl1);
    upper[ControlSeries::Statistic] = means;
    lower[ControlSeries::Cl].assign(count, cl2);
    lower[ControlSeries::Statistic] = sds;
    // Both charts' steps share the same x positions.
    out.lowerSteps.x = out.upperSteps.x;
    // After the loop, x and s hold the last subgroup's limits, with the common centre lines put
    // back.
    x.cl = cl1;
    s.cl = cl2;
    out.xbarLines = x;
    out.sLines = s;

    // The zones of the rules G to I differ from subgroup to subgroup here, so only the rules
    // that need no limits (A to F) judge the points.
    std::vector<double> upperMarks = applyRunRules(means, x, false, upperCodes);
    upper[ControlSeries::RunRuleOuter] = upperMarks;
    upper[ControlSeries::RunRuleInner] = std::move(upperMarks);
    std::vector<double> lowerMarks = applyRunRules(sds, s, false, lowerCodes);
    lower[ControlSeries::RunRuleOuter] = lowerMarks;
    lower[ControlSeries::RunRuleInner] = std::move(lowerMarks);
    // Codes go to columns 5 and 10. The beyond flags go along with them.
    writeDecisionCodes(out.grid, 5, 1, upperCodes, upperBeyond);
    writeDecisionCodes(out.grid, 10, 1, lowerCodes, lowerBeyond);
    appendDecisionCodeLegend(out.grid, 1);

    // groups is never empty here, so lowestMean is the smallest shown mean.
    const double lowestMean = means.empty() ? kHole : *std::min_element(means.begin(), means.end());
    // The style LCL is 0 here; unlike the constant-size case, it is not taken from the limits,
    // which change from subgroup to subgroup.
    out.upper = panelOf(std::move(upper), "xbar", AxisRangeKind::Upper, 0);
    out.upper.rightAxisShown = true;
    // The extent covers the limit steps as well as the points, so no step is cut off.
    extendExtent(out.upper, out.upperSteps);
    // A tenth of room below a whole minimum on the lowest mean; one that only a lower limit
    // step reaches gets the usual hundredth.
    if (lowestMean <= out.upper.dataMin) out.upper.wholeMinimumRoom = kVaryingMeansMinimumRoom;
    out.lower = panelOf(std::move(lower), "s", AxisRangeKind::Lower, 0);
    out.lower.rightAxisShown = true;
    extendExtent(out.lower, out.lowerSteps);

    out.logLines = {kXbarSStart};
    out.completionLine = kXbarSCompletion;
    return out;
}

XbarSResult computeBoth(const XbarSInput& in) {
    // Refused with the start line when countRowsWithFirstValue finds no row.
    if (countRowsWithFirstValue(in.block) == 0)
        return refused(kMsgNoFirstColumn, false, {kXbarSStart});

    // Empty cells are skipped, so a row can hold fewer values than the block has columns.
    const SubgroupReading reading = readSubgroups(in.block, EmptyCellRule::SkipEmptyCells);
    std::vector<Subgroup> groups;
    std::size_t changes = 0;
    for (std::size_t r = 0; r < reading.groups.size(); ++r) {
        const SubgroupStats& g = reading.groups[r];
        // A row without any number is no subgroup: it is left out, not divided by zero.
        if (g.count == 0) continue;
        // A single subgroup of one refuses the whole run, with the start line but no cancel line.
        if (g.count == 1) return refused(kMsgSubgroupOfOne, true, {kXbarSStart});
        // Counts size changes between consecutive accepted subgroups. For example, sizes 4, 4, 3,
        // 4 give 2 changes and take the varying-size path.
        if (!groups.empty() && groups.back().n != g.count) ++changes;
        // The two-pass deviation of equal values is exactly 0, never the root of a negative.
        groups.push_back(
            {r, g.count, shownRounded(g.mean, kStatisticDecimals), std::max(0.0, g.stddev)});
    }
    // Every row was skipped for lack of numbers.
    if (groups.empty()) return refused(kMsgNoFirstColumn, false, {kXbarSStart});
    if (changes == 0) return constantSizes(in, groups, groups.back().n);
    return varyingSizes(in, groups);
}

XbarSResult computeSAlone(const XbarSInput& in) {
    const CellBlock& b = in.block;
    // An empty block fails at once. Otherwise every column needs a value in at least one row. For
    // example, a wholly empty column 2 is refused with no log line.
    bool everyColumnHasData = b.columnCount > 0 && b.rowCount > 0;
    for (std::size_t c = 0; c < b.columnCount && everyColumnHasData; ++c) {
        bool any = false;
        for (std::size_t r = 0; r < b.rowCount && !any; ++r) any = b.at(r, c).has_value();
        everyColumnHasData = any;
    }
    if (!everyColumnHasData) return refused(kMsgSNoColumnOrSize, false, {});

    // Any empty or invalid cell refuses the run with the start line.
    const SubgroupReading reading = readSubgroups(b, EmptyCellRule::RefuseAny);
    if (reading.failed()) return refused(kMsgInvalidCell, true, {kSStart});
    // The subgroup size is the block's column count.
    const std::size_t n = b.columnCount;
    if (n < 2) return refused(kMsgSSubgroupOfOne, true, {kSStart});
    const std::size_t count = reading.groups.size();

    std::vector<double> sds(count);
    StableSum sdSum;
    for (std::size_t k = 0; k < count; ++k) {
        // Each s is rounded to 8 decimals before it is summed, and shown at 6 in the table.
        const double s = roundHalfEven(std::max(0.0, reading.groups[k].stddev), kSAloneDecimals);
        sds[k] = shownRounded(s, kStatisticDecimals);
        sdSum.add(s);
    }
    const double sbar = sdSum.value() / static_cast<double>(count);
    // No suitability check follows: zero spread gives all three lines at 0, and the chart is still
    // built.
    const ControlLines s =
        sLinesFromData(sbar, *sChartFactors(static_cast<int>(n)), kSAloneDecimals);

    XbarSResult out;
    out.windowKind = kWindowLower;
    out.caption = kSCaption;
    out.subgroupCount = count;
    out.subgroupSize = n;
    out.sLines = s;

    const ChartHalfInput input{std::move(sds), s, true, false, false};
    ChartHalf half = buildChartHalf(input);
    out.grid = ResultGrid(10, count);
    // Width 0 goes with the hidden x̄ columns 1 to 5.
    out.grid.columnWidths = {6, 0, 0, 0, 0, 0, 13, 13, 15, 13, 15};
    out.grid.hiddenColumns = {1, 2, 3, 4, 5};
    writeChartHalfHeaders(out.grid, 6, "s");
    ChartHalfInput table = input;
    table.lines = rounded(s, kSAloneDecimals);
    writeChartHalfRows(out.grid, 6, table, half);
    // An LCL of 0 is not shown in the table.
    if (!(table.lines.lcl > 0))
        for (std::size_t k = 0; k < count; ++k) out.grid.clear(static_cast<int>(k) + 1, 9);
    // The legend starts at column 6, above the shown s half.
    appendDecisionCodeLegend(out.grid, 6);

    out.lower = panelOf(std::move(half.series), "s", AxisRangeKind::Lower, s.lcl);
    computeDataExtent(out.lower);
    out.logLines = {kSStart};
    out.completionLine = kSCompletion;
    return out;
}

}  // namespace

// Any kind other than SAlone goes through computeBoth.
XbarSResult computeXbarS(const XbarSInput& input) {
    return input.kind == XbarSChartKind::SAlone ? computeSAlone(input) : computeBoth(input);
}

}  // namespace tarvo
