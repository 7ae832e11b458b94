#pragma once

// The control-chart window of the result windows as the window a control-chart analysis fills.

#include <QString>
#include <memory>

#include "app/ctlchart/control_chart_window.h"

namespace tarvo {

class TarvoMainMDI;

// A new hidden ControlForm of the kind, with its caption, held as the current control-chart
// window; destroyed unshown, it is abandoned (kind −1, closed).
std::unique_ptr<ControlChartWindow> createControlFormWindow(TarvoMainMDI& main, WindowKind kind,
                                                            const QString& caption);

}  // namespace tarvo
