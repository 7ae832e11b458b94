#include "app/anova/anova_commands.h"

#include "app/anova/anova_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

// Registers the one-way analysis on the dialog-analysis table and sets the three-list dialog
// opener. Both lambdas keep a reference to main, so main must outlive them.
void bindAnovaCommands(TarvoMainMDI& main) {
    main.commands().bindDialogAnalysis(akOneWayANOVA,
                                       [&main](bool fromDialog) { OnewayANOVA(main, fromDialog); });
    main.showSelection2 = [&main] { ShowSelection2(main); };
}

}  // namespace tarvo
