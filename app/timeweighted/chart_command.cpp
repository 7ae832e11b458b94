#include "app/timeweighted/chart_command.h"

#include <exception>

#include "app/ctlchart/control_data_dialog.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/time_weighted_input.h"
#include "platform/ui/ui.h"

namespace tarvo {

bool selectBlockAndXLabels(TarvoMainMDI& main) {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    // A block beyond the data is the chart's own to refuse, after the x-axis dialog: rows right
    // of the data are subgroups without values, rows below it are no subgroups at all.
    rules.beyondDataRefused = false;
    rules.beyondDataKeepsOtherDirection = true;
    return main.normaliseSelection(rules) && askXAxisLabels(main);
}

void warnData(const QString& text) {
    ui::messageBox(text, QStringLiteral("자료 확인"), ui::Icon::Warning, ui::Buttons::Ok);
}

void runChartCommand(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception&) {
        warnData(QString::fromUtf8(kMsgNotSuitable));
    }
}

}  // namespace tarvo
