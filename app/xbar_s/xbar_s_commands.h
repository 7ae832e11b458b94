#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuS" to the s chart alone and registers the x̄-s chart as the analysis of
// AnalysisKind 25, run by the limit dialog.
void bindXbarSCommands(TarvoMainMDI& main);

}  // namespace tarvo
