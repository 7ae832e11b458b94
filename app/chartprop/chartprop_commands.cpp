/*
 * Binds the command to showing the chart property dialog; the handler holds main by reference, so
 * main must outlive it.
 */
#include "app/chartprop/chartprop_commands.h"

#include "app/chartprop/chart_property.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindChartPropertyCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuChartProperty", [&main] { chartprop::ShowChartProperty(main); });
}

}  // namespace tarvo
