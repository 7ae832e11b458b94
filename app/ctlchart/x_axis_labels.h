#pragma once

// The x-axis labels of a control chart: by order, or by the texts of another worksheet column.

#include <cstddef>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"

namespace tarvo {

// The columns offered for date labels: every column 1 … dataColCnt outside the selected columns
// (whichever way the block was dragged), ascending.
std::vector<int> dateColumnChoices(int dataColCnt, int selColFrom, int selColTo);

// "1", "2", … at x = 1, 2, ….
std::vector<ValueLabel> orderLabels(std::size_t points);

// The texts of the label column, one per point in reading order, at x = 1, 2, …; an empty cell
// gives an empty label.
std::vector<ValueLabel> columnLabels(const std::vector<std::string>& texts);

// The labels of `points` points: by order when `texts` is empty (made only when read), else the
// label column's texts (an empty label where the column gives none).
PointLabels pointLabels(const std::vector<std::string>& texts, std::size_t points);

}  // namespace tarvo
