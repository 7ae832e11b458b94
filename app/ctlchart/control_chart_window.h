#pragma once

// The result window a control-chart analysis fills: its two charts and its result grid, created
// hidden and shown only when it is complete. Analyses reach it through this interface, so the
// window's implementation can change without them.

#include <QString>
#include <functional>
#include <memory>

#include "app/shell/window_kind.h"

namespace tarvo::chart {
class Chart2D;
}
namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

class TarvoMainMDI;

class ControlChartWindow {
public:
    virtual ~ControlChartWindow() = default;

    virtual chart::Chart2D& chartOne() = 0;
    virtual chart::Chart2D& chartTwo() = 0;
    virtual grid::Sheet& dataSheet() = 0;
    // Brings the chart page to the front, shows the window and activates it. A window destroyed
    // through this interface before it was shown is marked failed and closed.
    virtual void show() = 0;
};

// Creates the hidden window of a control chart: kind 5 both charts, 6 the upper chart alone,
// 7 the lower chart alone.
using ControlWindowFactory = std::function<std::unique_ptr<ControlChartWindow>(
    TarvoMainMDI& main, WindowKind kind, const QString& caption)>;

// The factory in force for this main window; an empty one until a window implementation is
// installed.
void setControlWindowFactory(TarvoMainMDI& main, ControlWindowFactory factory);
const ControlWindowFactory& controlWindowFactory(TarvoMainMDI& main);

}  // namespace tarvo
