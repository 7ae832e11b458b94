#pragma once

// The capability chart written into the chart model: the histogram as group 1, and as group 2
// the normal curve, the limit lines, the centre line, the row of single values and the mean
// mark, with their labels, the header, the footer and the axis ranges.

#include <QString>
#include <vector>

#include "app/capability/capability_compute.h"

namespace tarvo::chart {
class Chart2D;
}

namespace tarvo::capability {

// Series of chart group 2, by the numbers the chart property editor shows.
inline constexpr int kCurveSeries = 1;
inline constexpr int kUslSeries = 2;
inline constexpr int kLslSeries = 3;
inline constexpr int kCentreSeries = 4;
inline constexpr int kValueSeries = 5;
inline constexpr int kMeanSeries = 6;
inline constexpr int kLineSeriesCount = 6;

// Fills a chart as the result window's load handler left it. `caption` is the header.
void FillCapabilityChart(chart::Chart2D& chart, const CapabilityChart& data,
                         const QString& caption);

// The points of a series that are drawn (holes left out), in their order.
std::vector<ChartPoint> drawnPoints(const chart::Chart2D& chart, int group, int series);

}  // namespace tarvo::capability
