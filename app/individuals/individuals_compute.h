#pragma once

// The computation of the x-MR chart (individual values with their moving ranges) and of the MR
// chart alone: moving ranges, centre lines, control and 2σ limits, the result grid, the series
// and labels of the charts, and the refusals of unsuitable data.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"

namespace tarvo {

enum class IndividualsChartKind {
    XMR,      // both charts, window kind 5
    MRAlone,  // the moving-range chart, window kind 7
};

// Limits typed for one chart ("관리용").
struct IndividualsLimits {
    double ucl = 0;
    double cl = 0;
    double lcl = 0;
};

struct IndividualsInput {
    IndividualsChartKind kind = IndividualsChartKind::XMR;
    // The cells of the selected column in reading order; an empty or non-numeric cell is empty.
    std::vector<std::optional<double>> cells;
    // Typed limits of the x chart and of the MR chart (x-MR chart only); empty: from the data.
    std::optional<IndividualsLimits> typedX;
    std::optional<IndividualsLimits> typedMR;
    // The x labels read from the chosen label column, one per cell; empty: by order.
    std::vector<std::string> xLabelTexts;
};

struct IndividualsResult {
    // Set when the data are refused; nothing below it is filled then.
    std::optional<Refusal> refusal;

    int windowKind = 0;  // 5 both charts, 7 the MR chart alone
    std::string caption;
    ResultGrid grid;
    ControlChartPanel upper;  // the x chart (x-MR only)
    ControlChartPanel lower;  // the MR chart
    ControlLines xLines;
    ControlLines mrLines;
    std::size_t valueCount = 0;

    std::vector<std::string> logLines;
    std::string completionLine;
};

// The number of valid cells of the column.
std::size_t countValidCells(const std::vector<std::optional<double>>& cells);

IndividualsResult computeIndividuals(const IndividualsInput& input);

}  // namespace tarvo
