/*
 * Works out which chart the property dialog will edit, then finds that chart again when needed.
 * resolveChartTarget reads the command window and the main window's chart marks once, and stores
 * the window, a role and a kind. view() later maps the role back to a ChartView through the
 * window's concrete type, so a closed window or a role the window lacks gives null.
 */
#include "app/chartprop/chart_target.h"

#include "app/resultwin/control_form.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_commands.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo::chartprop {

chart::ChartView* ChartTarget::view() const {
    if (!window) return nullptr;
    // A ControlForm holds only the Upper and Lower charts, and a DataChart only the Single chart.
    if (auto* form = qobject_cast<ControlForm*>(window.data())) {
        if (role == ChartRole::Upper) return form->ChartOne();
        if (role == ChartRole::Lower) return form->ChartTwo();
        return nullptr;
    }
    if (auto* result = qobject_cast<DataChart*>(window.data()))
        return role == ChartRole::Single ? result->DataChartView() : nullptr;
    return nullptr;
}

ChartTarget resolveChartTarget(TarvoMainMDI& main) {
    ChartTarget target;
    ChildWindow* window = commandTarget(main);
    // With no command window, role and kind stay None.
    if (!window) return target;
    target.window = window;
    const ClassModule& s = main.state();
    auto* form = qobject_cast<ControlForm*>(window);
    auto* result = qobject_cast<DataChart*>(window);
    // The marks are tested in this order; the first one set decides.
    if (s.ChartOneSelected) {
        // A set mark whose chart is hidden leaves role None; later marks are not tried.
        if (form && form->chartOneShown()) target.role = ChartRole::Upper;
    } else if (s.ChartTwoSelected) {
        if (form && form->chartTwoShown()) target.role = ChartRole::Lower;
    } else if (s.DataChartSelected) {
        if (result) target.role = ChartRole::Single;
    }
    // classifyChart still runs when role is None.
    target.kind = classifyChart(target.role, window->caption(),
                                [&main](const QString& band, const QString& tool) {
                                    return chartKindCaption(main, band, tool);
                                });
    return target;
}

}  // namespace tarvo::chartprop
