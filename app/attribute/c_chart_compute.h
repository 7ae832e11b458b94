#pragma once

// The computation of the c chart (nonconformities per inspection unit): the counts of one
// column, the centre line and limits (computed or typed), the 2σ lines of the run rules, the
// result grid, the lower chart's series and labels, and the refusals of unsuitable data.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"

namespace tarvo {

// Limits typed in the limit dialog ("관리용").
struct CChartLimits {
    double ucl = 0;
    double cl = 0;
    double lcl = 0;
};

struct CChartInput {
    // The cells of the selected column in reading order; an empty or non-numeric cell is empty.
    std::vector<std::optional<double>> cells;
    std::optional<CChartLimits> typed;
    // The x labels read from the chosen label column, one per cell; empty: by order.
    std::vector<std::string> xLabelTexts;
};

struct CChartResult {
    // Set when the data are refused; nothing below it is filled then.
    std::optional<Refusal> refusal;

    int windowKind = 7;  // the lower chart alone
    ResultGrid grid;
    ControlChartPanel upper;  // never shown
    ControlChartPanel lower;
    ControlLines lines;
    std::vector<std::string> logLines;
    std::string completionLine;
};

CChartResult computeCChart(const CChartInput& input);

}  // namespace tarvo
