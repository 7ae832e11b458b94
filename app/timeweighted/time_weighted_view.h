#pragma once

// The CUSUM, EWMA and moving-average charts of the active worksheet's block: rows are subgroups,
// columns their observations. Each asks for the x-axis labels and its parameters, estimates σ
// when asked to, and shows the refusal or the window.

namespace tarvo {

class TarvoMainMDI;

void CUSUMView(TarvoMainMDI& main);
void EWMAView(TarvoMainMDI& main);
void MAView(TarvoMainMDI& main);

}  // namespace tarvo
