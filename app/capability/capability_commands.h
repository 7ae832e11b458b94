#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuPCR" runs CapabilitySelect, "mnuBasicStat" BasicStatView.
void bindCapabilityCommands(TarvoMainMDI& main);

}  // namespace tarvo
