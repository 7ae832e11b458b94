/*
 * Binds the "mnuS" command to SView and the akXbarS analysis to BarXSView, ignoring the bool
 * argument.
 */
#include "app/xbar_s/xbar_s_commands.h"

#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_s/xbar_s_view.h"

namespace tarvo {

void bindXbarSCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuS", [&main] { SView(main); });
    main.commands().bindDialogAnalysis(akXbarS, [&main](bool) { BarXSView(main); });
}

}  // namespace tarvo
