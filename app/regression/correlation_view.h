#pragma once

namespace tarvo {

class TarvoMainMDI;

// The entry of the correlation tool: the selection checked, the two-list dialog shown with the
// box of the hypothesised correlation coefficient.
void CorrelationSelect(TarvoMainMDI& main);

// The two-list dialog's OK for the correlation: r, covariances and the test of rho = rho0 in
// a table-only window.
void CorrelationAnalysis(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
