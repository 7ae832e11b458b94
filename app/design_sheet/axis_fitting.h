// The y-axis limits of the design analyses' charts: the one-way chart fits
// its two y axes (means and intervals) to one scale and gives the extremes a
// little room; the main-effect plot moves a limit that falls on the largest
// or smallest mean off it. Limits only ever move outward, so no point or
// interval end is cut off. Pure functions of the chart's automatic limits and
// data extents.
#pragma once

#include <optional>

namespace tarvo::doe {

// One y axis as the chart chose it: the automatic limits and the data extents
// (nothing for an axis without data).
struct AxisRange {
    double min = 0;
    double max = 1;
    std::optional<double> dataMin;
    std::optional<double> dataMax;
};

// Decimals of the fractional part of v as a 7-significant-digit number shows
// it: 12.25 gives 2, 3.5 gives 1, a whole number gives -1.
int decimalsOfFraction(double v);

// The fitted limits of the one-way chart: axis 2 carries the level means,
// axis 3 the interval ends; both get the same limits.
struct FittedY {
    double min = 0;
    double max = 1;
};
FittedY fitOneWayAxes(const AxisRange& means, const AxisRange& intervals);

// The step by which the main-effect plot moves a limit that equals the data's
// extreme: one unit in the last decimal of its fractional part (at most 7
// significant digits), 1 for a whole number.
double limitStep(double v);
// Limits of the main-effect plot's y axis, from the automatic limits and the
// data extents of its axis.
FittedY nudgeAxisLimits(const AxisRange& axis);

}  // namespace tarvo::doe
