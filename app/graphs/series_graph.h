// The content of the line graph, the bar graph and the radar chart: one series per Y column,
// one point per row read, and the labels of the points; and the line graph's outward step of
// a y bound that the chart put exactly on the data. Plain computation.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::graphs {

// The text of a worksheet cell (column, row); "" when empty.
using CellText = std::function<const std::string&(int col, int row)>;

struct GraphColumns {
    // The X (or item) column; 0 draws one column by data order with points numbered 1..N.
    int xColumn = 0;
    // The Y columns in the order of the choice (by data order: the one column).
    std::vector<int> yColumns;
    // Rows from rowFrom to rowTo by rowStep (+1 or -1).
    int rowFrom = 1;
    int rowTo = 1;
    int rowStep = 1;
};

struct GraphContent {
    // y values, series by series; an empty or non-numeric cell gives 0.
    std::vector<std::vector<double>> series;
    // Legend entries: the series numbers "1", "2", … (not the column numbers).
    QStringList seriesLabels;
    // One label per point: the X cell's text as it stands (an empty cell gives an empty label
    // and its point keeps its place), or the point number by data order.
    QStringList pointLabels;
    int points() const { return static_cast<int>(pointLabels.size()); }
};

GraphContent readGraphColumns(const CellText& cell, const GraphColumns& columns);

// The step by which a bound v moves outwards: one unit of the last decimal digit of its
// fractional part written with at most seven significant digits (50 → 1, 12.5 → 0.1,
// 0.125 → 0.001, −2.5 → 0.1).
double boundStep(double v);

// The bound after the outward move when the chart's bound equals the data's extreme at 15
// significant digits, else nothing: a maximum moves up, a minimum down.
std::optional<double> nudgedBound(double axisBound, double dataExtreme, bool isMax);

}  // namespace tarvo::graphs
