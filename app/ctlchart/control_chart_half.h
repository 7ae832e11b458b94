#pragma once

// One half of a Shewhart control chart: its series, the out-of-limit marks, the run-rule codes
// and its five table columns (statistic, UCL, CL, LCL, decision codes).

#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"

namespace tarvo {

struct ChartHalfInput {
    // The plotted values, exactly as the table shows them.
    std::vector<double> statistic;
    ControlLines lines;
    bool plotLcl = true;       // series 2 holds the LCL
    bool plotTwoSigma = true;  // series 10 and 11 hold the 2σ lines
    bool zoneTests = true;     // run rules G to I
};

struct ChartHalf {
    ControlChartSeries series;
    std::vector<std::string> codes;  // one decision-code cell per point
    std::vector<bool> outOfLimit;    // the point lies strictly beyond a control limit
};

// The number a grid cell holding v shows (at most 15 significant digits), read back: the run
// rules and the chart see the statistic exactly as the table shows it.
double valueAsShown(double v);

enum class LimitLine { Ucl, Cl, Lcl };

// A label of the second y axis at a chart line: "UCL= ", "CL= " or "LCL= " followed by `shown`
// in general form, placed at the value `at`.
ValueLabel limitValueLabel(LimitLine line, double at, double shown);

// Fills the series, marks the points beyond a limit with "* " and the out-of-limit series, then
// runs the run rules, which append their tokens and fill the run-rule series.
ChartHalf buildChartHalf(const ChartHalfInput& input);

// The header texts of a half from `firstColumn` (1 for the upper chart, 6 for the lower).
void writeChartHalfHeaders(ResultGrid& grid, int firstColumn, const std::string& statisticHeader);

// A decision-code cell beyond a limit: "* " first, left-aligned in red.
inline constexpr CellStyle kBeyondLimitStyle{CellAlign::Left, CellColor::Red};

// The non-empty decision codes from `firstRow` down a column, those of points beyond a limit in
// kBeyondLimitStyle.
void writeDecisionCodes(ResultGrid& grid, int column, int firstRow,
                        const std::vector<std::string>& codes, const std::vector<bool>& outOfLimit);

// Rows 1 … n of a half: the statistic and the limits as right-aligned numbers, and the decision
// codes, "* " cells left-aligned in red.
void writeChartHalfRows(ResultGrid& grid, int firstColumn, const ChartHalfInput& input,
                        const ChartHalf& half);

}  // namespace tarvo
