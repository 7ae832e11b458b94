#pragma once

// The computation of the x̄-R chart, the x̄ chart alone and the R chart alone: subgroup means and
// ranges, centre lines, control and 2σ limits, the result grid, both charts' series and labels,
// and the refusals of unsuitable data.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"
#include "app/ctlchart/subgroup_stats.h"

namespace tarvo {

enum class XbarRChartKind {
    XbarR,      // both charts, window kind 5
    XbarAlone,  // the x̄ chart, window kind 6
    RAlone,     // the R chart, window kind 7
};

// Limits from the data ("해석용") or typed by the user ("관리용"; only the x̄-R chart offers it).
enum class LimitMode { FromData, Typed };

struct TypedLimits {
    double ucl = 1;
    double cl = 0.5;
    double lcl = 0;
};

struct XbarRInput {
    XbarRChartKind kind = XbarRChartKind::XbarR;
    // The selected block: rows are subgroups, columns observations, both in reading order.
    CellBlock block;
    LimitMode limitMode = LimitMode::FromData;
    TypedLimits xbarLimits;   // the upper chart's typed limits
    TypedLimits rangeLimits;  // the lower chart's typed limits
    // The x labels read from the chosen label column, one per block row; empty: by order.
    std::vector<std::string> xLabelTexts;
};

struct XbarRResult {
    // Set when the data are refused; nothing below it is filled then.
    std::optional<Refusal> refusal;

    int windowKind = 0;  // 5 both charts, 6 upper only, 7 lower only
    std::string caption;
    ResultGrid grid;  // subgroup rows, then the 13 legend rows
    ControlChartPanel upper;
    ControlChartPanel lower;
    ControlLines xbarLines;  // also the arguments of the upper chart's run rules
    ControlLines rangeLines;
    bool upperZoneTests = true;
    bool lowerZoneTests = false;
    std::size_t subgroupCount = 0;
    std::size_t subgroupSize = 0;

    // Session lines written while the window is filled, and the line after it is shown.
    std::vector<std::string> logLines;
    std::string completionLine;
};

XbarRResult computeXbarR(const XbarRInput& input);

}  // namespace tarvo
