#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds "mnuCUSUM", "mnuEWMA" and "mnuMA" to their charts and registers the CV chart
// (AnalysisKind 22), run by the limit dialog.
void bindTimeWeightedCommands(TarvoMainMDI& main);

}  // namespace tarvo
