#pragma once

namespace tarvo {

class TarvoMainMDI;

// The two-list dialog's OK for the simple regression: three result windows, the fit with its
// analysis of variance and residual chart, the residual normality plot, and the scatter plot
// with the fitted line.
void RegressionView(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
