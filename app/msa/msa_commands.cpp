/*
 * Connects the Gage R&R feature to the main window: the mnuGageRR command opens the design dialog,
 * and GageRRAnalysis is registered as the analysis for design sheets carrying the gage sheet
 * caption.
 */
#include "app/msa/msa_commands.h"

#include <QString>

#include "app/design_sheet/doe_doc.h"
#include "app/msa/gage_design_numbers.h"
#include "app/msa/gage_dialogs.h"
#include "app/msa/gage_view.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindMsaCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuGageRR", [&main] { showGageRRFactor(main); });
    registerDesignAnalysis(main, QString::fromUtf8(msa::kGageSheetCaption),
                           [&main] { GageRRAnalysis(main); });
}

}  // namespace tarvo
