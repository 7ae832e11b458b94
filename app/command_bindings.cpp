#include "app/command_bindings.h"

#include "app/document/document_commands.h"
#include "app/resultwin/result_commands.h"
#include "app/ctlchart/control_chart_commands.h"
#include "app/shell/tarvo_main_mdi.h"
#ifdef TARVO_HAS_SHEETEDIT
#include "app/sheetedit/sheet_edit_commands.h"
#endif
#ifdef TARVO_HAS_CAPABILITY
#include "app/capability/capability_commands.h"
#endif

namespace tarvo {

void bindCommands(TarvoMainMDI& main) {
    // The frame's own commands are bound by the main window itself; the
    // subsystems add theirs here as they join the program.
    bindResultWindowCommands(main);
    bindControlChartCommands(main);
#ifdef TARVO_HAS_SHEETEDIT
    bindSheetEditCommands(main);
#endif
    bindDocumentCommands(main);
#ifdef TARVO_HAS_CAPABILITY
    bindCapabilityCommands(main);
#endif
}

}  // namespace tarvo
