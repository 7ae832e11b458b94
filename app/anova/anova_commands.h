#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds the analyses of variance to their dialogs: the one-way analysis to the two-list
// dialog's OK, the three-list dialog to the two-way tool's selection entry.
void bindAnovaCommands(TarvoMainMDI& main);

}  // namespace tarvo
