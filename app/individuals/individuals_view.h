#pragma once

// The x-MR chart and the MR chart alone of the active worksheet's column: read the column, ask
// for the x-axis labels (x-MR only), compute, and show the refusal or the window.

namespace tarvo {

class TarvoMainMDI;

// Both charts (window kind 5), limits typed or computed as the limit dialog left them.
void XRsView(TarvoMainMDI& main);
// The moving-range chart alone (kind 7), limits from the data, x axis by its number scale.
void MRView(TarvoMainMDI& main);

}  // namespace tarvo
