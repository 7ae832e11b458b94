#include "app/ctlchart/control_chart_half.h"

#include <cstddef>

#include "platform/numtext/numtext.h"

namespace tarvo {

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
    for (std::size_t k = 0; k < n; ++k) {
        const double v = input.statistic[k];
        half.series[ControlSeries::Ucl][k] = l.ucl;
        if (input.plotLcl) half.series[ControlSeries::Lcl][k] = l.lcl;
        half.series[ControlSeries::Cl][k] = l.cl;
        half.series[ControlSeries::Statistic][k] = v;
        if (input.plotTwoSigma) {
            half.series[ControlSeries::UpperTwoSigma][k] = l.upper2s;
            half.series[ControlSeries::LowerTwoSigma][k] = l.lower2s;
        }
        if (v > l.ucl || v < l.lcl) {
            half.outOfLimit[k] = true;
            half.series[ControlSeries::OutOfLimitDot][k] = v;
            half.series[ControlSeries::OutOfLimitOuter][k] = v;
            half.series[ControlSeries::OutOfLimitInner][k] = v;
            half.codes[k] = std::string(kOutOfLimitToken);
        }
    }
    std::vector<double> marks = applyRunRules(input.statistic, l, input.zoneTests, half.codes);
    half.series[ControlSeries::RunRuleOuter] = marks;
    half.series[ControlSeries::RunRuleInner] = std::move(marks);
    return half;
}

void writeChartHalfHeaders(ResultGrid& grid, int firstColumn, const std::string& statisticHeader) {
    static const char* const kLimitHeaders[] = {"관리상한", "중심선", "관리하한",
                                                "관리도 판정코드"};
    const auto put = [&](int column, std::string text) {
        if (column >= 1 && column <= grid.columnCount)
            grid.headers.at(static_cast<std::size_t>(column - 1)) = std::move(text);
    };
    put(firstColumn, statisticHeader);
    for (int i = 0; i < 4; ++i) put(firstColumn + 1 + i, kLimitHeaders[i]);
}

void writeChartHalfRows(ResultGrid& grid, int firstColumn, const ChartHalfInput& input,
                        const ChartHalf& half) {
    const ControlLines& l = input.lines;
    const std::string ucl = numtext::formatGeneral(l.ucl);
    const std::string cl = numtext::formatGeneral(l.cl);
    const std::string lcl = numtext::formatGeneral(l.lcl);
    for (std::size_t k = 0; k < input.statistic.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        const double v = input.statistic[k];
        grid.at(row, firstColumn) = GridCell::numberCell(v, numtext::formatGeneral(v));
        grid.at(row, firstColumn + 1) = GridCell::numberCell(l.ucl, ucl);
        grid.at(row, firstColumn + 2) = GridCell::numberCell(l.cl, cl);
        grid.at(row, firstColumn + 3) = GridCell::numberCell(l.lcl, lcl);
        GridCell& code = grid.at(row, firstColumn + 4);
        code.text = half.codes.at(k);
        if (half.outOfLimit.at(k)) {
            code.align = CellAlign::Left;
            code.color = CellColor::Red;
        }
    }
}

}  // namespace tarvo
