#pragma once

// The result window a control-chart analysis fills: its two charts and its result grid, created
// hidden and shown only when it is complete.

#include "app/shell/window_kind.h"

namespace tarvo::chart {
class Chart2D;
}
namespace tarvo::grid {
class Sheet;
}

namespace tarvo {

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

}  // namespace tarvo
