#pragma once

// The computation of the u chart (nonconformities per unit): one sample per row with its size
// and its count of nonconformities, the centre line, the limits and 2σ lines of every sample
// from its own size (drawn as steps), the table, the lower chart and the refusals.

#include <string>
#include <vector>

#include "app/attribute/p_chart_compute.h"

namespace tarvo {

struct UChartInput {
    std::vector<PChartSample> samples;  // in reading order
    std::vector<std::string> xLabelTexts;
};

RateChartResult computeUChart(const UChartInput& input);

}  // namespace tarvo
