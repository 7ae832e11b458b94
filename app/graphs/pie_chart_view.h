#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuPie": checks the two-column selection and offers its columns in the two-list dialog.
void PieChartSelect(TarvoMainMDI& main);
// The dialog's OK: the pie chart and table of the chosen item and quantity columns.
void PieChartRun(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
