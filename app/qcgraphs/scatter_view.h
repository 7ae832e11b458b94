#pragma once

namespace tarvo {

class TarvoMainMDI;

// The two-list dialog's OK for the scatter plot: the chosen X and Y columns plotted, with the
// regression equation and r in the chart header.
void ScatterSelectView(TarvoMainMDI& main, bool confirmed);

}  // namespace tarvo
