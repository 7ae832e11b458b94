#pragma once

// The window side of process capability and of the descriptive statistics: reading the
// worksheet block, the tolerance-limit dialog, the result windows and the session lines.

#include "app/capability/capability_compute.h"

namespace tarvo {

class TarvoMainMDI;

// "mnuPCR": checks the worksheet's block, logs the start of the study and shows `CpkForm`,
// whose OK runs CpkResultView.
void CapabilitySelect(TarvoMainMDI& main);

// The study of the block's values with the dialog's limits and options: a refusal (message box
// and, for some, the cancel line) and no window, or a shown chart-and-table window.
void CpkResultView(TarvoMainMDI& main, capability::CapabilityInput input);

// "mnuBasicStat": the thirteen descriptive statistics of the block in a table-only window.
void BasicStatView(TarvoMainMDI& main);

}  // namespace tarvo
