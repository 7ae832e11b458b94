/*
 * Installs a window factory on the main window for tests. Each call creates a TestControlWindow,
 * adds it as a child and records it, then returns an Adapter that exposes the window's charts and
 * grid. Dropping an Adapter whose window was never shown marks that window abandoned and closes
 * it.
 */
#include "app/ctlchart/control_chart_test_window.h"

#include "app/shell/tarvo_main_mdi.h"

namespace tarvo::testing {
namespace {

class Adapter final : public ControlChartWindow {
public:
    Adapter(TarvoMainMDI& main, TestControlWindow* window) : main_(main), window_(window) {}
    ~Adapter() override {
        // Never shown: the failed window goes, as the real one does.
        if (window_ && !window_->shown) {
            window_->setKind(WindowKind::Abandoned);
            window_->requestClose();
        }
    }
    chart::Chart2D& chartOne() override { return window_->ChartOne; }
    chart::Chart2D& chartTwo() override { return window_->ChartTwo; }
    grid::Sheet& dataSheet() override { return window_->DataView; }
    void show() override {
        window_->shown = true;
        main_.activateChild(window_);
    }

private:
    TarvoMainMDI& main_;
    // A QPointer turns null once the window is closed elsewhere, which the destructor checks
    // before touching it.
    QPointer<TestControlWindow> window_;
};

}  // namespace

// Closed windows have become null QPointers, so only non-null entries count as open.
int TestControlWindows::open() const {
    int n = 0;
    for (const auto& w : made) n += w ? 1 : 0;
    return n;
}

std::shared_ptr<TestControlWindows> installTestControlWindows(TarvoMainMDI& main) {
    auto record = std::make_shared<TestControlWindows>();
    // The factory holds the record weakly, so it never keeps the record alive. Once the caller
    // releases the record, windows are still made but no longer recorded.
    std::weak_ptr<TestControlWindows> weak = record;
    setControlWindowFactory(main,
                            [weak](TarvoMainMDI& m, WindowKind kind,
                                   const QString& caption) -> std::unique_ptr<ControlChartWindow> {
                                auto* window = new TestControlWindow;
                                window->setKind(kind);
                                window->setCaption(caption);
                                m.addChildWindow(window, true, false);
                                if (auto r = weak.lock()) r->made.emplace_back(window);
                                return std::make_unique<Adapter>(m, window);
                            });
    return record;
}

}  // namespace tarvo::testing
