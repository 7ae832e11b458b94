#pragma once

// The computation of the np chart (nonconforming items in subgroups of one size): the counts of
// one column, the centre line, limits and 2σ lines (computed from the subgroup size, or typed),
// the result grid, the upper chart's series and labels, and the refusals.

#include <optional>
#include <string>
#include <vector>

#include "app/attribute/c_chart_compute.h"

namespace tarvo {

struct NpChartInput {
    // The cells of the selected column in reading order; an empty or non-numeric cell is empty.
    std::vector<std::optional<double>> cells;
    std::optional<CChartLimits> typed;
    double subgroupSize = 0;  // used for computed limits
    std::vector<std::string> xLabelTexts;
};

// The window kind is 6: the upper chart alone.
CChartResult computeNpChart(const NpChartInput& input);

}  // namespace tarvo
