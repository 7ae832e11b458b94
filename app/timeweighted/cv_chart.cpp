/*
 * Computes the CV control chart in three steps: readCvSubgroups turns each row of a cell block
 * into one subgroup's coefficient of variation, estimateCv averages those into the population CV,
 * and computeCvChart builds the result table and the upper chart panel from the CVs and limits it
 * is given. Each stage rounds half-even to its own number of decimals. Bad input is returned as a
 * refusal message instead of being thrown.
 */
#include "app/timeweighted/cv_chart.h"

#include <cmath>
#include <utility>

#include "app/ctlchart/control_chart_half.h"
#include "app/ctlchart/x_axis_labels.h"
#include "app/timeweighted/time_weighted_input.h"
#include "platform/numtext/numtext.h"

namespace tarvo {
namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

// How many decimals each stage is rounded to, half-even.
constexpr int kCvDecimals = 12;       // subgroup CVs, their standard deviations and means
constexpr int kEstimateDecimals = 6;  // the estimated population CV
constexpr int kShownDecimals = 4;     // CVs and limits in the table and on the chart
constexpr int kCentreDecimals = 6;    // the centre line
constexpr int kMidpointDecimals = 4;  // the midpoint of computed limits

CvReading refusedReading(const char* message) {
    CvReading r;
    r.refusal = message;
    return r;
}

}  // namespace

// Each row of the block is one subgroup and its columns are the values. A single empty cell
// refuses the whole reading. A block with no rows gives no CVs, with subgroupSize set to the
// column count. Example: the row {2, 4} has mean 3 and squares 1 + 1 = 2, so the variance is 2/1 =
// 2, s = 1.414213562373 and the CV is 0.471404520791.
CvReading readCvSubgroups(const CellBlock& block) {
    CvReading out;
    if (block.rowCount > 0 && block.columnCount == 0) return refusedReading(kMsgCvEmptyColumn);
    const std::size_t n = block.columnCount;
    std::vector<double> row(n);
    for (std::size_t r = 0; r < block.rowCount; ++r) {
        for (std::size_t c = 0; c < n; ++c) {
            const std::optional<double>& cell = block.at(r, c);
            if (!cell) return refusedReading(kMsgCvInvalidCell);
            row[c] = *cell;
        }
        // Centred sums: the variance of equal values is 0, never a small negative number.
        StableSum sum;
        for (double v : row) sum.add(v);
        const double exactMean = sum.value() / static_cast<double>(n);
        StableSum squares;
        for (double v : row) squares.add((v - exactMean) * (v - exactMean));
        // A single-column subgroup has variance 0, so its CV is 0 whenever its mean is not zero.
        const double variance =
            n > 1 ? roundHalfEven(squares.value() / static_cast<double>(n - 1), kCvDecimals) : 0.0;
        const double s = roundHalfEven(std::sqrt(variance > 0 ? variance : 0.0), kCvDecimals);
        const double mean = roundHalfEven(exactMean, kCvDecimals);
        // A mean that rounds to 0 (for example {-1, 1}) or any overflow refuses the reading
        // instead of dividing by it.
        if (mean == 0 || !std::isfinite(mean) || !std::isfinite(s))
            return refusedReading(kMsgCvZeroMean);
        out.cvs.push_back(roundHalfEven(s / mean, kCvDecimals));
        out.valueCount += n;
    }
    out.subgroupSize = static_cast<int>(n);
    return out;
}

double estimateCv(const std::vector<double>& cvs) {
    // No subgroups gives NaN, not a division by zero.
    if (cvs.empty()) return std::nan("");
    StableSum sum;
    for (double cv : cvs) sum.add(cv);
    return roundHalfEven(sum.value() / static_cast<double>(cvs.size()), kEstimateDecimals);
}

CvChartResult computeCvChart(const CvChartInput& in) {
    const std::size_t m = in.cvs.size();
    if (m == 0) return refusedResult<CvChartResult>(kMsgCvTooFew, false, {});
    if (in.computedLimits) {
        // The midpoint is rounded to 4 decimals before the check. Equal limits fail it, and so do
        // NaN limits, since comparisons with NaN are false.
        const double mid = roundHalfEven((in.lcl + in.ucl) / 2, kMidpointDecimals);
        if (!(in.ucl > mid) || !(in.lcl < mid))
            return refusedResult<CvChartResult>(kMsgNotSuitable, true,
                                                {kCvStartLine, kCvCancelLine});
    }

    CvChartResult out;
    out.grid = ResultGrid(5, m);
    out.grid.headers = {"CV", "관리상한", "중심선", "관리하한", "관리도 판정코드"};
    out.grid.columnWidths = {7, 10, 10, 12, 10, 13};

    const double shownUcl = roundHalfEven(in.ucl, kShownDecimals);
    const double shownLcl = roundHalfEven(in.lcl, kShownDecimals);
    const double shownCl = roundHalfEven(in.cl, kCentreDecimals);
    ControlChartPanel& p = out.upper;
    p.shown = true;
    p.series.resize(m);
    p.series[ControlSeries::Ucl].assign(m, shownUcl);
    p.series[ControlSeries::Lcl].assign(m, shownLcl);
    p.series[ControlSeries::Cl].assign(m, shownCl);
    p.series[ControlSeries::Statistic] = in.cvs;
    std::vector<double> shownCvs(m);
    for (std::size_t k = 0; k < m; ++k) {
        const int row = static_cast<int>(k) + 1;
        const double cv = in.cvs[k];
        shownCvs[k] = roundHalfEven(cv, kShownDecimals);
        // The CV as the table shows it against the limits in use.
        if (shownCvs[k] > in.ucl || shownCvs[k] < in.lcl) {
            p.series[ControlSeries::OutOfLimitDot].set(k, cv);
            p.series[ControlSeries::OutOfLimitOuter].set(k, cv);
            p.series[ControlSeries::OutOfLimitInner].set(k, cv);
            // Column 5 holds the judgement code; "* " marks a subgroup beyond a limit.
            out.grid.setText(row, 5, "* ", kBeyondLimitStyle);
        }
    }
    const int rows = static_cast<int>(m);
    out.grid.setNumbers(1, 1, shownCvs);
    out.grid.fillNumber(2, 1, rows, roundHalfEven(in.ucl, kShownDecimals));
    out.grid.fillNumber(3, 1, rows, roundHalfEven(in.cl, kCentreDecimals));
    out.grid.fillNumber(4, 1, rows, roundHalfEven(in.lcl, kShownDecimals));
    p.xLabels = pointLabels(in.xLabelTexts, m);
    p.rightAxisShown = true;
    // UCL and LCL labels get both the exact and the shown value; the centre line gets its shown
    // value twice.
    p.rightAxisLabels = {
        limitValueLabel(LimitLine::Ucl, in.ucl, shownUcl),
        limitValueLabel(LimitLine::Lcl, in.lcl, shownLcl),
        limitValueLabel(LimitLine::Cl, shownCl, shownCl),
    };
    p.yTitle = "CV";
    p.rangeKind = AxisRangeKind::Upper;
    computeDataExtent(p);

    out.logLines = {kCvStartLine};
    out.completionLine = kCvCompletionLine;
    return out;
}

}  // namespace tarvo
