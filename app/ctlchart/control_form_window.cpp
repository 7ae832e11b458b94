/*
 * Adapts a result-window ControlForm to the ControlChartWindow interface that a control-chart
 * analysis fills. The form is tracked by a QPointer, so if it is deleted the chart and sheet
 * accessors fall back to scratch objects. If the wrapper is destroyed before show, the form is
 * abandoned through the result-window protocol.
 */
#include "app/ctlchart/control_form_window.h"

#include <QPointer>

#include "app/resultwin/control_form.h"
#include "app/resultwin/result_window_protocol.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"

namespace tarvo {
namespace {

class ControlFormWindow final : public ControlChartWindow {
public:
    ControlFormWindow(TarvoMainMDI& main, ControlForm* form) : main_(main), form_(form) {}
    ~ControlFormWindow() override {
        // Only a form that still exists and was never shown is abandoned; a shown form stays with
        // the main window.
        if (form_ && !shown_) {
            ControlForm* form = form_.data();
            abandonResultWindow(main_, form);
        }
    }

    // The window is filled synchronously and nothing closes it meanwhile; should it be gone,
    // the writes go to scratch objects rather than to a dangling window.
    chart::Chart2D& chartOne() override {
        // Both chart accessors share the same scratch chart when the form is gone.
        return form_ ? form_->ChartOne()->Chart() : scratchChart_;
    }
    chart::Chart2D& chartTwo() override {
        return form_ ? form_->ChartTwo()->Chart() : scratchChart_;
    }
    grid::Sheet& dataSheet() override { return form_ ? form_->dataSheet() : scratchSheet_; }
    void show() override {
        if (!form_) return;
        // Set before showing, so the destructor will not abandon a form that has been handed over.
        shown_ = true;
        showResultWindow(main_, *form_);
    }

private:
    TarvoMainMDI& main_;
    QPointer<ControlForm> form_;
    bool shown_ = false;
    chart::Chart2D scratchChart_;
    grid::Sheet scratchSheet_;
};

}  // namespace

std::unique_ptr<ControlChartWindow> createControlFormWindow(TarvoMainMDI& main, WindowKind kind,
                                                            const QString& caption) {
    // The form is created hidden with the given caption and kind; the trailing 0 is passed through
    // unchanged.
    return std::make_unique<ControlFormWindow>(main, createControlForm(main, caption, kind, 0));
}

}  // namespace tarvo
