#include "app/ctlchart/control_chart_commands.h"

#include "app/ctlchart/control_limit_dialog.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

template <typename Dialog>
void showLimitDialog(TarvoMainMDI& main) {
    // Loaded afresh for every showing, so it always opens in its initial state.
    Dialog dialog(main, &main);
    ui::execModal(dialog);
}

}  // namespace

void bindControlChartCommands(TarvoMainMDI& main) {
    for (const char* name : {"mnuBarX-R", "mnuBarXS", "mnuX-Rs"})
        main.commands().bind(name, [&main] { showLimitDialog<ControlTwoLimit>(main); });
    for (const char* name : {"mnuPn", "mnuC", "mnuCV"})
        main.commands().bind(name, [&main] { showLimitDialog<ControlLimit>(main); });
}

}  // namespace tarvo
