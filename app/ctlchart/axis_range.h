#pragma once

// The axis ranges of a control chart: the left and right y axes share one range with a little
// room above (and, on the upper chart, below) the data, and the x axis spans the points.

#include <optional>

#include "app/ctlchart/control_chart_result.h"

namespace tarvo {

// Room below a touched whole minimum on most charts: 1 % of the range shown.
inline constexpr double kWholeMinimumRoom = 0.01;

// What the chart component reports for a y axis: the range it would choose by itself and the
// smallest and largest value plotted against the axis (empty when nothing is plotted).
struct AxisExtent {
    double autoMin = 0;
    double autoMax = 0;
    std::optional<double> dataMin;
    std::optional<double> dataMax;
};

struct AxisRangeInput {
    AxisRangeKind kind = AxisRangeKind::Upper;
    AxisExtent left;
    // The second y axis, which carries only the limit labels; empty when the component gives it
    // no range of its own (it then takes the left axis's).
    std::optional<AxisExtent> right;
    int pointCount = 0;
    // Room below a whole minimum that the smallest value touches, as a fraction of the range
    // shown (the varying-size x̄ chart leaves a tenth). A minimum of 0 keeps no room: it stays 0.
    double wholeMinimumRoom = kWholeMinimumRoom;
};

struct AxisRanges {
    double xMin = 0;
    double xMax = 0;
    double yMin = 0;
    double yMax = 0;
    double y2Min = 0;
    double y2Max = 0;
};

// The fixed ranges of the x, y and second y axis. Every plotted value lies inside [yMin, yMax],
// and yMin < yMax.
AxisRanges controlChartAxisRanges(const AxisRangeInput& input);

// Number of decimals of the fractional part of v as a single-precision number with at most 7
// significant digits (12.375 → 3, 12.3 → 1, 40 → 0).
int fractionDecimals(double v);

}  // namespace tarvo
