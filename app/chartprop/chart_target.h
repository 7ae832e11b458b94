// The chart the property dialog edits, fixed once when the dialog opens: the window, which of
// its charts, and the chart's kind. Apply and OK write to that chart while its window is open,
// whatever the chart marks say by then.
#pragma once

#include <QPointer>

#include "app/chartprop/chart_kinds.h"
#include "app/shell/child_window.h"

namespace tarvo {
class TarvoMainMDI;
namespace chart {
class ChartView;
}
}  // namespace tarvo

namespace tarvo::chartprop {

struct ChartTarget {
    QPointer<ChildWindow> window;
    ChartRole role = ChartRole::None;
    ChartKind kind = ChartKind::None;
    // The chart, or null when the window has gone or shows no such chart.
    chart::ChartView* view() const;
};

// The chart marked last in the window activated last. A mark that names a chart the window
// does not have (left from another window) gives no chart.
ChartTarget resolveChartTarget(TarvoMainMDI& main);

}  // namespace tarvo::chartprop
