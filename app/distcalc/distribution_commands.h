#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuDistribution" to the probability distribution calculator.
void bindDistributionCommands(TarvoMainMDI& main);

}  // namespace tarvo
