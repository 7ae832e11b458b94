#pragma once

// The computation of the x̄-s chart (constant or varying subgroup sizes) and of the s chart
// alone: subgroup means and standard deviations, centre lines, control and 2σ limits, the result
// grid, both charts' series, the limit steps of varying sizes and the refusals of unsuitable data.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"
#include "app/ctlchart/subgroup_stats.h"

namespace tarvo {

enum class XbarSChartKind {
    XbarS,   // both charts, window kind 5
    SAlone,  // the s chart, window kind 7
};

struct SChartTypedLines {
    double ucl = 0;
    double cl = 0;
    double lcl = 0;
};

struct XbarSInput {
    XbarSChartKind kind = XbarSChartKind::XbarS;
    // The selected block: rows are subgroups, columns observations, both in reading order.
    CellBlock block;
    bool typedLimits = false;     // limits "관리용" typed by the user (x̄-s chart only)
    SChartTypedLines xbarLimits;  // the upper chart's typed limits
    SChartTypedLines sLimits;     // the lower chart's typed limits
    // The x labels read from the chosen label column, one per block row; empty: by order.
    std::vector<std::string> xLabelTexts;
};

struct XbarSResult {
    // Set when the data are refused; nothing below it is filled then.
    std::optional<Refusal> refusal;

    int windowKind = 0;  // 5 both charts, 7 the s chart alone
    std::string caption;
    ResultGrid grid;  // subgroup rows, then the 13 legend rows
    ControlChartPanel upper;
    ControlChartPanel lower;
    // Filled only for varying subgroup sizes; x̄ chart: UCL, LCL, U2σ, L2σ; s chart: UCL, LCL.
    LimitSteps upperSteps;
    LimitSteps lowerSteps;
    bool varyingSizes = false;
    // The lines the run rules judged by; for varying sizes the limits of the last subgroup.
    ControlLines xbarLines;
    ControlLines sLines;
    std::size_t subgroupCount = 0;
    std::size_t subgroupSize = 0;  // the common size, or the last subgroup's

    std::vector<std::string> logLines;  // written while the window is filled
    std::string completionLine;
};

XbarSResult computeXbarS(const XbarSInput& input);

}  // namespace tarvo
