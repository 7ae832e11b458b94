/*
 * Helpers that both result windows call from their handlers and when they are activated. Each one
 * reaches the main window's command bar to find bands and tools, and `popupBand` also reaches the
 * per-main-window services for the pop-up outlet that tests redirect. None keeps state of its own:
 * the grid helpers set up a new sheet, and the others act at once on the bar, the shared state or
 * a chart view.
 */
#include "app/resultwin/result_window_common.h"

#include <QWidget>

#include "app/resultwin/result_services.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/shell/tool_sets.h"
#include "platform/chart/chart_view.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"

namespace tarvo {

void applyResultGridSettings(grid::Sheet& sheet) {
    sheet.setColHeadersAutoText(0);
    sheet.setColHeaderRows(1);
    sheet.setReadOnly(true);
    sheet.setAllowDragDrop(false);
    // The widening of the columns to their texts measures a long grid by them.
    sheet.setKeepsTextShapes(true);
}

grid::SheetView* makeResultGrid(QWidget* parent) {
    auto* view = new grid::SheetView(parent);
    view->setObjectName(QStringLiteral("DataView"));
    applyResultGridSettings(view->sheet());
    return view;
}

void popupBand(TarvoMainMDI& main, const QString& bandName, QWidget* over, int x, int y) {
    Band* band = main.TarvoMDI().band(bandName);
    if (!band) return;
    // Without a widget, the point is taken to be on screen already; otherwise it is shifted by the
    // widget's screen position, so (10, 10) over a widget at screen (200, 100) becomes (210, 110).
    const QPoint at = over ? over->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    ResultWindowServices& services = resultServices(main);
    // An unknown band name returns before the outlet is reached, and an empty outlet shows
    // nothing.
    if (services.showPopup) services.showPopup(*band, at);
}

void setChartPrintCaption(TarvoMainMDI& main, const QString& caption) {
    CommandBar& bar = main.TarvoMDI();
    if (Tool* tool = bar.tool(QStringLiteral("mnuProperty"), QStringLiteral("mnuChartPrint"))) {
        tool->setCaption(caption);
    }
    // The bars are laid out again even when the layout has no print tool.
    bar.RecalcLayout();
}

void switchGraphSaveForPage(TarvoMainMDI& main, int pageLeft, int pageEntered) {
    const QString band = QStringLiteral("mnuProperty");
    const QString tool = QStringLiteral("mnuGraphSave");
    if (pageLeft == 0 && pageEntered == 1) setToolVisible(main.TarvoMDI(), band, tool, false);
    if (pageLeft == 1 && pageEntered == 0) setToolVisible(main.TarvoMDI(), band, tool, true);
}

void activateResultWindow(TarvoMainMDI& main, ChildWindow& window, grid::SheetView& grid,
                          QWidget& tab) {
    main.state().ActiveDocHwnd = window.hwnd();
    switchToolsForResultWindowActivate(main.TarvoMDI());
    grid.viewport()->update();
    tab.update();
    window.update();
}

void showValueTooltip(chart::ChartView& view, TooltipChart role, const QString& caption, int x,
                      int y) {
    const std::optional<int> group = tooltipGroup(role, caption);
    if (!group) return;
    // The nearest point of the group is taken, however far it is; whether that distance is close
    // enough is left to `tooltipText`.
    const chart::HitResult hit = view.CoordToDataIndex(*group, x, y, chart::kHitModeNearest);
    const std::optional<QString> text =
        tooltipText(role, caption, TooltipHit{hit.Code, hit.Series, hit.Point, hit.Distance},
                    std::as_const(view).Chart().ChartGroups(*group).Data);
    // Only a returned text replaces the tooltip; `nullopt` leaves whatever text the view had.
    if (text) view.SetToolTipText(*text);
}

}  // namespace tarvo
