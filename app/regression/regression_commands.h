#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds the normality, correlation and regression tools and the analyses their dialogs run.
void bindRegressionCommands(TarvoMainMDI& main);

}  // namespace tarvo
