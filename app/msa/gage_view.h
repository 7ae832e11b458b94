// The analysis of a Gage R&R design sheet, started by its button cell: the
// report with its verdict and the bar chart of the shares in a new result
// window.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void GageRRAnalysis(TarvoMainMDI& main);

}  // namespace tarvo
