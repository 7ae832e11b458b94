#include "app/individuals/individuals_compute.h"

#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/shown_numbers.h"
#include "app/ctlchart/subgroup_stats.h"
#include "app/ctlchart/typed_limits.h"
#include "app/ctlchart/x_axis_labels.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

// E2 = 3 / d2 for moving ranges of two values (d2 = 1.128), as the chart has always printed it.
constexpr double kE2 = 2.66;
// The 2σ lines of the x chart: two thirds of E2 taken with d2 = 1.128 unrounded (3/1.128·2/3).
constexpr double kXTwoSigmaFactor = 1.7726666666489397;
// D4 for moving ranges of two values; D3 = 0, so the MR chart's LCL is 0.
constexpr double kD4 = 3.267;

constexpr int kXmrLimitDecimals = 8;       // limits and 2σ lines of both x-MR charts
constexpr int kXmrRangeDecimals = 5;       // moving ranges in the x-MR table
constexpr int kXmrRangeLimitDecimals = 9;  // MR limits in the x-MR table
constexpr int kLabelDecimals = 8;          // numbers in the x-MR limit labels
constexpr int kMrRangeDecimals = 6;        // moving ranges in the MR table
constexpr int kMrUclDecimals = 12;
constexpr int kMrLabelDecimals = 6;

constexpr int kWindowBoth = 5;
constexpr int kWindowLower = 7;

constexpr const char* kMsgNoValid = "유효한 자료가 없습니다";
constexpr const char* kMsgInvalidCell = "유효한 자료를 입력하세요";
constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";

struct ChartTexts {
    const char* caption;
    const char* start;
    const char* completion;
    const char* cancel;
};
constexpr ChartTexts kXmrTexts{"x-MR 관리도", "x-MR 관리도 작성이 시작되었습니다",
                               "x-MR 관리도 작성이 완료되었습니다",
                               "x-MR 관리도 작성이 취소되었습니다"};
constexpr ChartTexts kMrTexts{"MR 관리도", "MR 관리도 작성이 시작되었습니다",
                              "MR 관리도 작성이 완료되었습니다", "MR 관리도 작성이 취소되었습니다"};

IndividualsResult refused(std::string message, bool windowCreated,
                          std::vector<std::string> before) {
    return refusedResult<IndividualsResult>(std::move(message), windowCreated, std::move(before));
}

// Limits in the right order; a NaN fails too.
bool limitsSuitable(const ControlLines& l) { return l.ucl > l.cl && l.lcl < l.cl; }

// The moving ranges MR_2 … MR_n of the values and their sum.
struct MovingRanges {
    std::vector<double> ranges;  // n − 1 values, unrounded
    double sum = 0;
};

MovingRanges movingRanges(const std::vector<double>& x) {
    MovingRanges out;
    StableSum sum;
    for (std::size_t k = 1; k < x.size(); ++k) {
        const double mr = std::fabs(x[k] - x[k - 1]);
        out.ranges.push_back(mr);
        sum.add(mr);
    }
    out.sum = sum.value();
    return out;
}

// The moving-range half of a chart: the first value has no moving range, so its point is a
// hole and its code cell stays empty. The run rules see only the real moving ranges; an empty
// first row read as 0 would join runs below the centre line and start trends that do not exist.
ChartHalf movingRangeHalf(const ChartHalfInput& input) {
    ChartHalf half = buildChartHalf(input);
    for (SeriesValues& s : half.series.y) s.prependHole();
    half.codes.insert(half.codes.begin(), std::string());
    half.outOfLimit.insert(half.outOfLimit.begin(), false);
    return half;
}

// Rows 2 … n of the moving-range columns 6 to 10: the ranges as shown, the limits as `shown`.
void writeMovingRangeRows(ResultGrid& grid, const std::vector<double>& shownRanges,
                          const IndividualsLimits& shown, const ChartHalf& half) {
    if (!shownRanges.empty()) {
        const int last = static_cast<int>(shownRanges.size()) + 1;
        grid.setNumbers(6, 2, shownRanges);
        grid.fillNumber(7, 2, last, shown.ucl);
        grid.fillNumber(8, 2, last, shown.cl);
        grid.fillNumber(9, 2, last, shown.lcl);
    }
    writeDecisionCodes(grid, 10, 1, half.codes, half.outOfLimit);
}

ControlChartPanel panelOf(ChartHalf&& half, PointLabels xLabels,
                          std::vector<ValueLabel> rightLabels, std::string yTitle,
                          AxisRangeKind rangeKind, double styleLcl) {
    ControlChartPanel p;
    p.shown = true;
    p.series = std::move(half.series);
    p.xLabels = std::move(xLabels);
    p.rightAxisShown = true;
    p.rightAxisLabels = std::move(rightLabels);
    p.yTitle = std::move(yTitle);
    p.rangeKind = rangeKind;
    p.styleLcl = styleLcl;
    computeDataExtent(p);
    return p;
}

IndividualsResult computeXmr(const IndividualsInput& in) {
    const ChartTexts& t = kXmrTexts;
    if (countValidCells(in.cells) == 0) return refused(kMsgNoValid, false, {});
    // Every cell of the column must hold a value: an x chart of a column with gaps would join
    // values that are not neighbours.
    std::vector<double> x;
    x.reserve(in.cells.size());
    for (const std::optional<double>& c : in.cells) {
        if (!c) return refused(kMsgInvalidCell, true, {t.start});
        x.push_back(*c);
    }
    const std::size_t n = x.size();
    const MovingRanges mr = movingRanges(x);

    ControlLines xl;
    ControlLines ml;
    if (in.typedX && in.typedMR) {
        xl = typedControlLines(in.typedX->ucl, in.typedX->cl, in.typedX->lcl);
        ml.ucl = in.typedMR->ucl;
        ml.cl = in.typedMR->cl;
        ml.lcl = in.typedMR->lcl;
    } else {
        // A single value has no moving range, so no spread to compute limits from.
        if (n < 2) return refused(kMsgNotSuitable, true, {t.start, t.cancel});
        StableSum sum;
        for (double v : x) sum.add(v);
        const double xbar = sum.value() / static_cast<double>(n);
        const double mrbar = mr.sum / static_cast<double>(n - 1);
        xl.cl = xbar;
        xl.ucl = roundHalfEven(xbar + kE2 * mrbar, kXmrLimitDecimals);
        xl.lcl = roundHalfEven(xbar - kE2 * mrbar, kXmrLimitDecimals);
        xl.upper2s = roundHalfEven(xbar + kXTwoSigmaFactor * mrbar, kXmrLimitDecimals);
        xl.lower2s = roundHalfEven(xbar - kXTwoSigmaFactor * mrbar, kXmrLimitDecimals);
        ml.cl = mrbar;
        ml.ucl = roundHalfEven(kD4 * mrbar, kXmrLimitDecimals);
        ml.lcl = 0;
    }
    if (!limitsSuitable(xl)) return refused(kMsgNotSuitable, true, {t.start, t.cancel});

    std::vector<double> shownX(n);
    for (std::size_t k = 0; k < n; ++k) shownX[k] = shownValue(x[k]);
    std::vector<double> shownRanges(mr.ranges.size());
    for (std::size_t k = 0; k < mr.ranges.size(); ++k)
        shownRanges[k] = shownRounded(mr.ranges[k], kXmrRangeDecimals);

    ChartHalfInput upperInput{shownX, xl, true, true, true};
    ChartHalf upperHalf = buildChartHalf(upperInput);
    ControlLines mrRunLines = ml;
    mrRunLines.upper2s = 0;
    mrRunLines.lower2s = 0;
    ChartHalfInput lowerInput{shownRanges, mrRunLines, true, false, false};
    ChartHalf lowerHalf = movingRangeHalf(lowerInput);

    IndividualsResult out;
    out.windowKind = kWindowBoth;
    out.caption = t.caption;
    out.valueCount = n;
    out.xLines = xl;
    out.mrLines = mrRunLines;

    out.grid = ResultGrid(10, n);
    out.grid.columnWidths = {7, 10, 10, 12, 10, 13, 9, 10, 10, 10, 13};
    writeChartHalfHeaders(out.grid, 1, "x");
    writeChartHalfHeaders(out.grid, 6, "MR");
    writeChartHalfRows(out.grid, 1, upperInput, upperHalf);
    const IndividualsLimits shownMr{roundHalfEven(ml.ucl, kXmrRangeLimitDecimals),
                                    roundHalfEven(ml.cl, kXmrRangeLimitDecimals),
                                    roundHalfEven(ml.lcl, kXmrRangeLimitDecimals)};
    writeMovingRangeRows(out.grid, shownRanges, shownMr, lowerHalf);
    appendDecisionCodeLegend(out.grid, 1);

    PointLabels xLabels = pointLabels(in.xLabelTexts, n);
    // The moving-range chart has no point at the first value, so no label there either.
    PointLabels lowerLabels = xLabels.dropFront(1);

    const auto r8 = [](double v) { return roundHalfEven(v, kLabelDecimals); };
    out.upper = panelOf(std::move(upperHalf), std::move(xLabels),
                        {limitValueLabel(LimitLine::Ucl, xl.ucl, r8(xl.ucl)),
                         limitValueLabel(LimitLine::Lcl, xl.lcl, r8(xl.lcl)),
                         limitValueLabel(LimitLine::Cl, xl.cl, r8(xl.cl))},
                        "x", AxisRangeKind::Upper, xl.lcl);
    std::vector<ValueLabel> mrLabels{limitValueLabel(LimitLine::Ucl, ml.ucl, r8(ml.ucl))};
    if (ml.lcl >= 0) mrLabels.push_back(limitValueLabel(LimitLine::Lcl, ml.lcl, r8(ml.lcl)));
    mrLabels.push_back(limitValueLabel(LimitLine::Cl, ml.cl, r8(ml.cl)));
    out.lower = panelOf(std::move(lowerHalf), std::move(lowerLabels), std::move(mrLabels), "MR",
                        AxisRangeKind::Lower, ml.lcl);

    out.logLines = {t.start};
    out.completionLine = t.completion;
    return out;
}

IndividualsResult computeMrAlone(const IndividualsInput& in) {
    const ChartTexts& t = kMrTexts;
    // The start line is written before the cells are counted.
    if (countValidCells(in.cells) == 0) return refused(kMsgNoValid, false, {t.start});
    // Invalid cells are skipped: the values on either side of them are neighbours.
    std::vector<double> x;
    for (const std::optional<double>& c : in.cells)
        if (c) x.push_back(*c);
    const std::size_t n = x.size();
    // A single value has no moving range: refused as unfit, like ranges without spread.
    if (n < 2) return refused(kMsgNotSuitable, true, {t.start, t.cancel});
    const MovingRanges mr = movingRanges(x);

    ControlLines ml;
    ml.cl = mr.sum / static_cast<double>(n - 1);
    ml.ucl = roundHalfEven(kD4 * ml.cl, kMrUclDecimals);
    ml.lcl = 0;
    if (!(ml.cl > 0) || !(ml.ucl > ml.cl))
        return refused(kMsgNotSuitable, true, {t.start, t.cancel});

    std::vector<double> shownRanges(mr.ranges.size());
    for (std::size_t k = 0; k < mr.ranges.size(); ++k)
        shownRanges[k] = shownRounded(mr.ranges[k], kMrRangeDecimals);
    // The LCL line is drawn only above 0, which it never is here.
    ChartHalfInput input{shownRanges, ml, ml.lcl > 0, false, false};
    ChartHalf half = movingRangeHalf(input);

    IndividualsResult out;
    out.windowKind = kWindowLower;
    out.caption = t.caption;
    out.valueCount = n;
    out.mrLines = ml;

    out.grid = ResultGrid(10, n);
    out.grid.columnWidths = {6, 0, 0, 0, 0, 0, 13, 13, 15, 13, 15};
    out.grid.hiddenColumns = {1, 2, 3, 4, 5};
    writeChartHalfHeaders(out.grid, 6, "MR");
    writeMovingRangeRows(out.grid, shownRanges, IndividualsLimits{ml.ucl, ml.cl, ml.lcl}, half);

    const auto r6 = [](double v) { return roundHalfEven(v, kMrLabelDecimals); };
    out.lower = panelOf(std::move(half), {},
                        {limitValueLabel(LimitLine::Ucl, ml.ucl, r6(ml.ucl)),
                         limitValueLabel(LimitLine::Lcl, ml.lcl, r6(ml.lcl)),
                         limitValueLabel(LimitLine::Cl, ml.cl, r6(ml.cl))},
                        "Moving Range", AxisRangeKind::Upper, ml.lcl);
    out.logLines = {t.start};
    out.completionLine = t.completion;
    return out;
}

}  // namespace

std::size_t countValidCells(const std::vector<std::optional<double>>& cells) {
    std::size_t n = 0;
    for (const std::optional<double>& c : cells)
        if (c) ++n;
    return n;
}

IndividualsResult computeIndividuals(const IndividualsInput& input) {
    if (input.kind == IndividualsChartKind::MRAlone) return computeMrAlone(input);
    return computeXmr(input);
}

}  // namespace tarvo
