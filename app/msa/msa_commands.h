// Binds the Gage R&R design tool to its dialog and registers the analysis
// of the sheets it makes.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void bindMsaCommands(TarvoMainMDI& main);

}  // namespace tarvo
