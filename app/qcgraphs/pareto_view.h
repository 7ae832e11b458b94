#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuPareto": checks the selection and offers its columns in the two-list dialog.
void ParetoSelect(TarvoMainMDI& main);
// The dialog's OK: the Pareto chart of the chosen item and quantity columns.
void ParetoSelectView(TarvoMainMDI& main, bool paramFromDialog);

}  // namespace tarvo
