#include "app/distcalc/distribution_commands.h"

#include "app/distcalc/distribution_form.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/ui.h"

namespace tarvo {

void bindDistributionCommands(TarvoMainMDI& main) {
    // A fresh calculator at every opening: nothing survives its closing.
    main.commands().bind("mnuDistribution", [&main] {
        DistributionForm form(&main);
        ui::execModal(form);
    });
}

}  // namespace tarvo
