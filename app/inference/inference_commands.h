#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds the estimation and test tools and the analyses the two-list dialog runs for them.
void bindInferenceCommands(TarvoMainMDI& main);

}  // namespace tarvo
