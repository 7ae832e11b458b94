// The value tooltips of result charts: from the window's caption (the
// chart-kind key) and the hit test's answer, the text that the chart shows
// while the pointer is over a data point. Pure functions of their arguments,
// so the whole caption table is tested without a window.
#pragma once

#include <QString>
#include <optional>

#include "platform/chart/chart2d.h"

namespace tarvo {

// Which chart of a result window the pointer moves over.
enum class TooltipChart { ChartOne, ChartTwo, DataChartView };

// What the hit test answered: result code, series, point and distance in
// pixels (the chart layer's HitResult, without the widget header).
struct TooltipHit {
    int code = 0;
    int series = 0;
    int point = 0;
    int distance = 0;
};

// Farthest a point may be from the pointer, in pixels, and still answer.
inline constexpr int kTooltipMaxDistance = 5;

// The chart group whose points answer for this caption on this chart, or
// nothing when the caption gets no tooltip there (the tooltip is then left
// as it was).
std::optional<int> tooltipGroup(TooltipChart chart, const QString& caption);

// The tooltip text: nothing when the caption gets no tooltip on this chart,
// "" when the pointer is on no answering point, else the value text. `data`
// is the data of the group tooltipGroup() named.
std::optional<QString> tooltipText(TooltipChart chart, const QString& caption,
                                   const TooltipHit& hit, const chart::ChartData& data);

}  // namespace tarvo
