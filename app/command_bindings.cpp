#include "app/command_bindings.h"

#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindCommands(TarvoMainMDI& main) {
    // The frame's own commands are bound by the main window itself; the
    // subsystems add theirs here as they join the program.
    (void)main;
}

}  // namespace tarvo
