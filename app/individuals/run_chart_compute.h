#pragma once

// The computation of the run chart: the valid values of the block in reading order, grouped
// into consecutive subgroups of a given size, each value at the x position of its subgroup,
// the mean of every subgroup and the centre line at the mean of all values.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct RunChartInput {
    // The cells of the block in reading order; an empty or non-numeric cell is empty.
    std::vector<std::optional<double>> cells;
    // The label text of each cell's row, one per cell; empty: subgroups labelled by number.
    std::vector<std::string> rowLabels;
    int subgroupSize = 1;  // whole, at least 1 (runChartSubgroupSize)
};

struct RunChartLabel {
    double x = 0;
    std::string text;
};

struct RunChartResult {
    // Group 1: every valid value (y) at the number of its subgroup (x).
    std::vector<double> valueX;
    std::vector<double> values;
    // The centre line, Round(mean of all values, 4), drawn at each value's x; empty without
    // values.
    std::optional<double> centre;
    // Group 2: the mean of subgroup k at x = k, Round(…, 4); the last may be incomplete.
    std::vector<double> means;
    std::vector<RunChartLabel> labels;  // one per subgroup, at x = k
};

// The subgroup size typed in the dialog: a whole number of at least 1. Anything else (empty,
// not a number, 0, negative, fractional, beyond int) is refused, since no subgroup of such a
// size could ever be complete.
std::optional<int> runChartSubgroupSize(std::string_view text);

RunChartResult computeRunChart(const RunChartInput& input);

}  // namespace tarvo
