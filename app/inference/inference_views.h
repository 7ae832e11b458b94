#pragma once

// The interval and test commands: each shows its parameter dialog where it has one, reads its
// numbers, and shows its report in a new table-only result window with its session lines.

namespace tarvo {

class TarvoMainMDI;

// Tools of the Analysis menu run directly by the dispatcher.
void MeanEstView(TarvoMainMDI& main);
void VarianceEstView(TarvoMainMDI& main);
void MeanHypothView(TarvoMainMDI& main);
void VarianceHypothView(TarvoMainMDI& main);
void RatioEstView(TarvoMainMDI& main);
void RatioHypothView(TarvoMainMDI& main);
void RatioProEstView(TarvoMainMDI& main);
void RatioDiffHypothView(TarvoMainMDI& main);

// Analyses run by the OK of the two-list dialog; each does nothing unless `fromDialog`.
void DiffMeanView(TarvoMainMDI& main, bool fromDialog);
void PairedDiffMean(TarvoMainMDI& main, bool fromDialog);
void TwoHypothMean(TarvoMainMDI& main, bool fromDialog);
void TwoHypothPairedMean(TarvoMainMDI& main, bool fromDialog);
void RatioVariance(TarvoMainMDI& main, bool fromDialog);
void TwoHypothVariance(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
