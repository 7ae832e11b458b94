#pragma once

// The CV chart of the active worksheet's block (rows are subgroups, columns their observations),
// run by the limit dialog: typed limits, or the probability limits of a population CV estimated
// from the data or typed in its own dialog.

namespace tarvo {

class TarvoMainMDI;

void CVChartView(TarvoMainMDI& main);

}  // namespace tarvo
