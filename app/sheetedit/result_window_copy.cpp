#include "app/sheetedit/result_window_copy.h"

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_commands.h"
#include "app/resultwin/result_tab.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_clipboard.h"

namespace tarvo {

namespace {

constexpr int kChartPage = 0;

// The tab control and the result grid of a result window, or nulls.
std::pair<ResultTab*, grid::Sheet*> pagesOf(ChildWindow& window) {
    if (auto* form = qobject_cast<ControlForm*>(&window))
        return {form->ControlTab(), &form->dataSheet()};
    if (auto* result = qobject_cast<DataChart*>(&window))
        return {result->DataChartTab(), &result->dataSheet()};
    return {nullptr, nullptr};
}

}  // namespace

bool copyResultWindowShown(TarvoMainMDI& main, ChildWindow& window) {
    const auto [tab, grid] = pagesOf(window);
    if (!tab || !grid) return false;
    if (tab->CurrTab() == kChartPage) {
        // The chart is chosen before the clipboard is touched: with none
        // marked, whatever the user had there stays.
        chart::ChartView* view = markedChart(main, window, false);
        if (!view) return false;
        view->CopyToClipboard();
        return true;
    }
    grid::ClipboardCopy(*grid);
    return true;
}

bool copyResultWindowGrid(ChildWindow& window) {
    grid::Sheet* grid = pagesOf(window).second;
    if (!grid) return false;
    if (grid->SelectionCount() == 0) grid->SetSelection(0, 0, grid->MaxCols(), grid->MaxRows());
    grid::ClipboardCopy(*grid);
    return true;
}

}  // namespace tarvo
