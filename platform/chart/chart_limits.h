// The ranges the chart control allows for the style values and lists of a
// chart. A chart read from a file is brought into them, whatever the file
// says (ClampToControlRanges), so that no stored size, width or count can
// make drawing it take unbounded time or memory.
#pragma once

#include "platform/chart/chart2d.h"

namespace tarvo::chart {

// Font sizes in points: above 0, at most what fonts take (as the grid's).
inline constexpr double kMaxFontSize = 1638.0;
// Widths of series lines, axis lines and grid lines, and frame widths, in pixels.
inline constexpr double kMaxLineWidth = 100.0;
inline constexpr int kMaxBorderWidth = 100;
// Symbol sizes in pixels (also the candle width and the HLOC tick length, so
// room for the widest box of a box plot).
inline constexpr double kMaxSymbolSize = 1000.0;
// How far a pie slice is pulled out, in percent of the radius.
inline constexpr double kMaxSliceOffset = 100.0;
// How far a label stands from its point, in pixels, either way.
inline constexpr double kMaxLabelOffset = 1000.0;
// Value labels of one axis: one per point of the largest chart.
inline constexpr int kMaxValueLabels = kMaxNumPoints;
// Labels and markers attached to points.
inline constexpr int kMaxChartLabels = 10'000;
inline constexpr int kMaxMarkers = 10'000;

// Brings every style value into its range (a value that is no number takes
// the control's default) and drops list entries beyond their counts.
void ClampToControlRanges(Chart2D& chart);

}  // namespace tarvo::chart
