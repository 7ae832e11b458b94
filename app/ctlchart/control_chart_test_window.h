#pragma once

// A stand-in control-chart window for tests of the analyses: the two chart models and the
// result grid in a plain child window of the main window, with what a test wants to inspect.

#include <QPointer>
#include <memory>

#include "app/ctlchart/control_chart_window.h"
#include "app/shell/child_window.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"

namespace tarvo::testing {

class TestControlWindow final : public ChildWindow {
    Q_OBJECT
public:
    explicit TestControlWindow(QWidget* parent = nullptr) : ChildWindow(parent) {}

    chart::Chart2D ChartOne;
    chart::Chart2D ChartTwo;
    grid::Sheet DataView;
    bool shown = false;
};

// Windows made through the stand-in factory, in creation order; a window that was closed is null.
struct TestControlWindows {
    std::vector<QPointer<TestControlWindow>> made;
    TestControlWindow* last() const { return made.empty() ? nullptr : made.back().data(); }
    // Windows that are still open.
    int open() const;
};

// Installs the stand-in factory on the main window; the record lives as long as the returned
// pointer.
std::shared_ptr<TestControlWindows> installTestControlWindows(TarvoMainMDI& main);

}  // namespace tarvo::testing
