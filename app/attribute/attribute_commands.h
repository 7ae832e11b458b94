#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuP" and "mnuU" to the entries of the p and u charts and registers the p chart
// (AnalysisKind 3) and the u chart (4), run by the two-list dialog, and the c chart (21), run by
// the limit dialog.
void bindAttributeCommands(TarvoMainMDI& main);

}  // namespace tarvo
