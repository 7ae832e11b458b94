#pragma once

#include <QString>

namespace tarvo {

class TarvoMainMDI;

// The check of the hypothesised correlation coefficient typed in the two-list dialog: an empty
// answer accepts it, else the refusal's text.
QString checkRho0(const QString& text);

// The two-list dialog's OK for the correlation: r, covariances and the test of rho = rho0 in
// a table-only window.
void CorrelationAnalysis(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
