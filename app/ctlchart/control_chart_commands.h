#pragma once

// The commands that start a control chart from its limit dialog: the dispatcher has set
// AnalysisKind; the dialog's OK runs the analysis bound for that kind.

namespace tarvo {

class TarvoMainMDI;

// "mnuBarX-R", "mnuBarXS", "mnuX-Rs" show ControlTwoLimit; "mnuPn", "mnuC", "mnuCV" show
// ControlLimit.
void bindControlChartCommands(TarvoMainMDI& main);

}  // namespace tarvo
