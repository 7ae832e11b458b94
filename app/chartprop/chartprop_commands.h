// The chart property editor's command: "mnuChartProperty" of the charts' pop-up menu.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void bindChartPropertyCommands(TarvoMainMDI& main);

}  // namespace tarvo
