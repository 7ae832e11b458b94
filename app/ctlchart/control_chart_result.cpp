#include "app/ctlchart/control_chart_result.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tarvo {

void ControlChartSeries::resize(std::size_t points) {
    for (auto& s : y) s.assign(points, kHole);
}

GridCell GridCell::numberCell(double value, const std::string& shown) {
    GridCell cell;
    cell.text = shown;
    cell.number = value;
    cell.align = CellAlign::Right;
    return cell;
}

ResultGrid::ResultGrid(int columns, std::size_t rowCount)
    : columnCount(std::max(columns, 0)),
      headers(static_cast<std::size_t>(columnCount)),
      columnWidths(static_cast<std::size_t>(columnCount) + 1, 0),
      cells(rowCount * static_cast<std::size_t>(columnCount)) {}

int ResultGrid::rowCount() const {
    return columnCount > 0 ? static_cast<int>(cells.size() / static_cast<std::size_t>(columnCount))
                           : 0;
}

GridCell& ResultGrid::at(int row, int column) {
    if (row < 1 || row > rowCount() || column < 1 || column > columnCount)
        throw std::out_of_range("result grid cell outside the grid");
    return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columnCount) +
                 static_cast<std::size_t>(column - 1)];
}

const GridCell& ResultGrid::at(int row, int column) const {
    return const_cast<ResultGrid*>(this)->at(row, column);
}

void ResultGrid::appendRows(std::size_t count) {
    cells.resize(cells.size() + count * static_cast<std::size_t>(columnCount));
}

LimitSteps LimitSteps::of(const std::vector<double>& upper, const std::vector<double>& lower) {
    LimitSteps steps;
    const std::size_t points = std::min(upper.size(), lower.size());
    steps.x.resize(2 * points);
    steps.series.assign(2, std::vector<double>(2 * points));
    for (std::size_t k = 0; k < points; ++k) {
        const double x = static_cast<double>(k) + 1;
        steps.x[2 * k] = x - 0.5;
        steps.x[2 * k + 1] = x + 0.5;
        steps.series[0][2 * k] = steps.series[0][2 * k + 1] = upper[k];
        steps.series[1][2 * k] = steps.series[1][2 * k + 1] = lower[k];
    }
    return steps;
}

void computeDataExtent(ControlChartPanel& panel) {
    double low = INFINITY;
    double high = -INFINITY;
    const auto take = [&low, &high](const std::vector<double>& values) {
        for (double v : values)
            if (!std::isnan(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    };
    for (const auto& s : panel.series.y) take(s);
    for (const auto& s : panel.steps.series) take(s);
    panel.dataMin = std::isinf(low) ? kHole : low;
    panel.dataMax = std::isinf(high) ? kHole : high;
}

}  // namespace tarvo
