#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuP" to the p chart's entry and registers the p chart (AnalysisKind 3, run by the
// two-list dialog) and the c chart (AnalysisKind 21, run by the limit dialog).
void bindAttributeCommands(TarvoMainMDI& main);

}  // namespace tarvo
