#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuBarX" and "mnuR" to the x̄ and R charts alone and registers the x̄-R chart as the
// analysis of AnalysisKind 23, run by the limit dialog.
void bindXbarRCommands(TarvoMainMDI& main);

}  // namespace tarvo
