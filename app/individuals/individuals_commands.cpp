/*
 * Binds the individuals menu entries to their views: "mnuMR" and "mnuRun" by name, and the akXMR
 * dialog analysis, whose bool the lambda ignores; main is captured by reference.
 */
#include "app/individuals/individuals_commands.h"

#include "app/individuals/individuals_view.h"
#include "app/individuals/run_chart_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindIndividualsCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuMR", [&main] { MRView(main); });
    main.commands().bind("mnuRun", [&main] { RunChartSelect(main); });
    main.commands().bindDialogAnalysis(akXMR, [&main](bool) { XRsView(main); });
}

}  // namespace tarvo
