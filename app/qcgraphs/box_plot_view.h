#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuBoxPlot": one box per selected column (at most 10) with its statistics table.
void BoxPlotView(TarvoMainMDI& main);

}  // namespace tarvo
