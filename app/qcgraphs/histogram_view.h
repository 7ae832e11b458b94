#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuHistogram": the histogram of the active worksheet's selected block in a new result window.
void HistogramView(TarvoMainMDI& main);

}  // namespace tarvo
