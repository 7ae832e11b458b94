#pragma once

// The x̄-R chart, the x̄ chart alone and the R chart alone of the active worksheet's block: read
// the block, ask for the x-axis labels (x̄-R only), compute, and show the refusal or the window.

namespace tarvo {

class TarvoMainMDI;

// Both charts (window kind 5), limits typed or computed as the limit dialog left them.
void XbarRView(TarvoMainMDI& main);
// The x̄ chart alone (kind 6), limits from the data, points labelled by order.
void XbarView(TarvoMainMDI& main);
// The R chart alone (kind 7), limits from the data, points labelled by order.
void RView(TarvoMainMDI& main);

}  // namespace tarvo
