#pragma once

// The x̄-s chart and the s chart alone of the active worksheet's block: read the block, ask for
// the x-axis labels (x̄-s only), compute, and show the refusal or the window.

namespace tarvo {

class TarvoMainMDI;

// Both charts (window kind 5), limits typed or computed as the limit dialog left them; constant
// subgroup sizes get straight limits, varying sizes limit steps one subgroup wide.
void BarXSView(TarvoMainMDI& main);
// The s chart alone (kind 7), limits from the data, points labelled by order.
void SView(TarvoMainMDI& main);

}  // namespace tarvo
