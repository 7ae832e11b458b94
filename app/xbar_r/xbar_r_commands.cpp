/*
 * Binds the x̄ and R chart menu commands and the x̄-R dialog analysis to their views on the main
 * window; the analysis ignores its bool.
 */
#include "app/xbar_r/xbar_r_commands.h"

#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_r/xbar_r_view.h"

namespace tarvo {

void bindXbarRCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuBarX", [&main] { XbarView(main); });
    main.commands().bind("mnuR", [&main] { RView(main); });
    main.commands().bindDialogAnalysis(akXbarR, [&main](bool) { XbarRView(main); });
}

}  // namespace tarvo
