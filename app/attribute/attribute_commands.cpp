/*
 * Registers the attribute-chart commands: two menu entries open the column choice, and four
 * analysis kinds are bound to their chart runs.
 */
#include "app/attribute/attribute_commands.h"

#include "app/attribute/attribute_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindAttributeCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuP", [&main] { PSelect(main); });
    main.commands().bindDialogAnalysis(akPChart,
                                       [&main](bool fromDialog) { PSelectView(main, fromDialog); });
    main.commands().bind("mnuU", [&main] { USelect(main); });
    main.commands().bindDialogAnalysis(akUChart,
                                       [&main](bool fromDialog) { USelectView(main, fromDialog); });
    // The np and c runs ignore the from-dialog flag that bindDialogAnalysis passes, unlike the p
    // and u runs.
    main.commands().bindDialogAnalysis(akNpChart, [&main](bool) { PnView(main); });
    main.commands().bindDialogAnalysis(akCChart, [&main](bool) { CView(main); });
}

}  // namespace tarvo
