/*
 * Registers the two capability menu commands; each lambda keeps a reference to main, so main must
 * outlive the bindings.
 */
#include "app/capability/capability_commands.h"

#include "app/capability/capability_view.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindCapabilityCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuPCR", [&main] { CapabilitySelect(main); });
    main.commands().bind("mnuBasicStat", [&main] { BasicStatView(main); });
}

}  // namespace tarvo
