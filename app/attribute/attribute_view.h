#pragma once

// The attribute control charts of the active worksheet: read the selection, ask for the x-axis
// labels, compute, and show the refusal or the window.

namespace tarvo {

class TarvoMainMDI;

// The c chart of one column, limits typed or computed as the limit dialog left them.
void CView(TarvoMainMDI& main);

// The np chart of one column; with computed limits the subgroup size is asked in `PnSubForm`.
void PnView(TarvoMainMDI& main);

// The p chart entry: checks the block and offers its columns in the two-list dialog, whose OK
// runs PSelectView.
void PSelect(TarvoMainMDI& main);
// The p chart of the sample-size and count columns chosen in the dialog; refuses unless
// `fromDialog` is set.
void PSelectView(TarvoMainMDI& main, bool fromDialog);

// The u chart's entry and chart, as the p chart's with counts of nonconformities.
void USelect(TarvoMainMDI& main);
void USelectView(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
