/*
 * Creates each result window registered but hidden, records it as the current window of its type,
 * and later shows it maximised once the analysis has filled it, or closes it if the analysis gives
 * up. Every create call is meant to end in exactly one `showResultWindow` or
 * `abandonResultWindow`. The order of setup differs by type: a control form gets its caption and
 * kind layout before it is registered, while a result window is registered first and then gets its
 * kind, its pages and its caption.
 */
#include "app/resultwin/result_window_protocol.h"

#include <QMdiSubWindow>

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_grid_fit.h"
#include "app/resultwin/result_services.h"
#include "app/resultwin/result_tab.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/commandbar/command_bar.h"

namespace tarvo {

namespace {

void closeAbandoned(ChildWindow* window) {
    if (!window) return;
    // The kind is changed before the close request, so the close handling already sees the window
    // as abandoned.
    window->setKind(WindowKind::Abandoned);
    if (!window->requestClose()) {
        // Result windows never refuse to close; should one ever do, it must
        // still not stay behind half filled.
        if (QMdiSubWindow* frame = window->frame())
            frame->deleteLater();
        else
            window->deleteLater();
    }
}

// Registered with the main window but not shown: the frame is maximised
// only when the filled window goes on screen (a frame maximised earlier
// would show half filled).
void addHidden(TarvoMainMDI& main, ChildWindow* window) {
    main.addChildWindow(window, false, false);
    if (QMdiSubWindow* frame = window->frame()) frame->hide();
}

void showMaximised(TarvoMainMDI& main, ChildWindow& window) {
    // Maximising waits until now so the filled window appears at once; activation then switches
    // the tools for a result window.
    if (QMdiSubWindow* frame = window.frame()) frame->showMaximized();
    main.activateChild(&window);
}

}  // namespace

QString chartKindCaption(TarvoMainMDI& main, const QString& band, const QString& tool) {
    const Tool* t = main.TarvoMDI().tool(band, tool);
    return t ? t->Caption() : QString();
}

ControlForm* createControlForm(TarvoMainMDI& main, const QString& caption, WindowKind kind,
                               int points, int gridColumns) {
    auto* window = new ControlForm(main);
    // The reference is a QPointer, so it also becomes null by itself if the window is deleted by
    // any other route.
    resultServices(main).CurrentControlForm = window;
    window->setCaption(caption);
    // The layout depends on `points` and `gridColumns`; the kind itself is stored only after
    // registration, below.
    window->applyKindLayout(kind, points, gridColumns);
    addHidden(main, window);
    window->setKind(kind);
    return window;
}

DataChart* createDataChart(TarvoMainMDI& main, WindowKind kind, const QString& caption) {
    auto* window = new DataChart(main);
    resultServices(main).CurrentDataChart = window;
    addHidden(main, window);
    window->setKind(kind);
    // The pages follow the kind set just before; for example, a TableOnly window has its chart
    // page switched off.
    window->applyKindPages(kind);
    if (!caption.isEmpty()) window->setCaption(caption);
    return window;
}

void showResultWindow(TarvoMainMDI& main, ControlForm& window) {
    fitResultGridColumns(*window.DataView());
    // Page 0 is the chart page, which every control-form kind shows.
    window.ControlTab()->setCurrTab(0);
    showMaximised(main, window);
}

void showResultWindow(TarvoMainMDI& main, DataChart& window) {
    fitResultGridColumns(*window.DataView());
    // The front page depends on the kind: a TableOnly window starts on page 1, the data page,
    // because its chart page is off.
    window.DataChartTab()->setCurrTab(DataChart::firstPage(window.kind()));
    showMaximised(main, window);
}

void abandonResultWindow(TarvoMainMDI& main, ControlForm*& window) {
    closeAbandoned(window);
    // The reference is cleared here rather than left to the QPointer, because in the fallback path
    // the window is only scheduled for deletion and would stay referenced until the event loop
    // deletes it.
    resultServices(main).CurrentControlForm = nullptr;
    window = nullptr;
}

void abandonResultWindow(TarvoMainMDI& main, DataChart*& window) {
    closeAbandoned(window);
    resultServices(main).CurrentDataChart = nullptr;
    window = nullptr;
}

}  // namespace tarvo
