/*
 * Builds one half of a control chart from its plotted statistic and control lines, then writes it
 * into five grid columns starting at firstColumn. buildChartHalf sizes every series to the point
 * count and fills the constant limit lines. It marks points strictly beyond a limit, seeding their
 * decision codes with the out-of-limit token, before the run rules append to those same codes.
 * buildChartHalf must run before writeChartHalfRows, which reads the codes and out-of-limit flags
 * it produced.
 */
#include "app/ctlchart/control_chart_half.h"

#include <cstddef>

#include "platform/numtext/numtext.h"

namespace tarvo {

// Formats at 15 significant digits and reads the number back, so later comparisons use the value
// the table shows rather than the raw double.
double valueAsShown(double v) { return numtext::leadingNumber(numtext::formatGeneral(v)); }

ValueLabel limitValueLabel(LimitLine line, double at, double shown) {
    const char* prefix = line == LimitLine::Ucl  ? "UCL= "
                         : line == LimitLine::Cl ? "CL= "
                                                 : "LCL= ";
    return {at, prefix + numtext::formatGeneral(shown)};
}

ChartHalf buildChartHalf(const ChartHalfInput& input) {
    const std::size_t n = input.statistic.size();
    const ControlLines& l = input.lines;
    ChartHalf half;
    half.series.resize(n);
    half.codes.assign(n, {});
    half.outOfLimit.assign(n, false);
    half.series[ControlSeries::Ucl].assign(n, l.ucl);
    if (input.plotLcl) half.series[ControlSeries::Lcl].assign(n, l.lcl);
    half.series[ControlSeries::Cl].assign(n, l.cl);
    half.series[ControlSeries::Statistic] = input.statistic;
    if (input.plotTwoSigma) {
        half.series[ControlSeries::UpperTwoSigma].assign(n, l.upper2s);
        half.series[ControlSeries::LowerTwoSigma].assign(n, l.lower2s);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const double v = input.statistic[k];
        // The comparison is strict, so a point equal to a limit is not marked.
        if (v > l.ucl || v < l.lcl) {
            half.outOfLimit[k] = true;
            half.series[ControlSeries::OutOfLimitDot].set(k, v);
            half.series[ControlSeries::OutOfLimitOuter].set(k, v);
            half.series[ControlSeries::OutOfLimitInner].set(k, v);
            half.codes[k] = std::string(kOutOfLimitToken);
        }
    }
    // The run rules get the codes already holding the out-of-limit tokens and append to them.
    // Their marks fill both run-rule series: first a copy, then the moved vector, so these two
    // lines must stay in this order.
    std::vector<double> marks = applyRunRules(input.statistic, l, input.zoneTests, half.codes);
    half.series[ControlSeries::RunRuleOuter] = marks;
    half.series[ControlSeries::RunRuleInner] = std::move(marks);
    return half;
}

void writeChartHalfHeaders(ResultGrid& grid, int firstColumn, const std::string& statisticHeader) {
    static const char* const kLimitHeaders[] = {"관리상한", "중심선", "관리하한",
                                                "관리도 판정코드"};
    const auto put = [&](int column, std::string text) {
        // A column outside 1…columnCount is skipped without error; headers is zero-based, hence
        // column − 1.
        if (column >= 1 && column <= grid.columnCount)
            grid.headers.at(static_cast<std::size_t>(column - 1)) = std::move(text);
    };
    put(firstColumn, statisticHeader);
    for (int i = 0; i < 4; ++i) put(firstColumn + 1 + i, kLimitHeaders[i]);
}

void writeDecisionCodes(ResultGrid& grid, int column, int firstRow,
                        const std::vector<std::string>& codes,
                        const std::vector<bool>& outOfLimit) {
    for (std::size_t k = 0; k < codes.size(); ++k) {
        if (codes[k].empty()) continue;
        // outOfLimit may be shorter than codes; missing entries count as not beyond a limit.
        const bool beyond = k < outOfLimit.size() && outOfLimit[k];
        grid.setText(firstRow + static_cast<int>(k), column, codes[k],
                     beyond ? kBeyondLimitStyle : CellStyle{});
    }
}

void writeChartHalfRows(ResultGrid& grid, int firstColumn, const ChartHalfInput& input,
                        const ChartHalf& half) {
    const ControlLines& l = input.lines;
    const int rows = static_cast<int>(input.statistic.size());
    // An empty statistic writes nothing. Data rows start at row 1, and the columns run statistic,
    // UCL, CL, LCL, codes.
    if (rows == 0) return;
    grid.setNumbers(firstColumn, 1, input.statistic);
    grid.fillNumber(firstColumn + 1, 1, rows, l.ucl);
    grid.fillNumber(firstColumn + 2, 1, rows, l.cl);
    grid.fillNumber(firstColumn + 3, 1, rows, l.lcl);
    writeDecisionCodes(grid, firstColumn + 4, 1, half.codes, half.outOfLimit);
}

}  // namespace tarvo
