#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuMR" to the MR chart alone and "mnuRun" to the run chart, and registers the x-MR
// chart as the analysis of AnalysisKind 24, run by the limit dialog.
void bindIndividualsCommands(TarvoMainMDI& main);

}  // namespace tarvo
