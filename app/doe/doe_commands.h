// Binds the design tools to their dialogs, registers the design sheet's
// store in documents and the analyses of the one- and two-factor sheets.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void bindDoeCommands(TarvoMainMDI& main);

}  // namespace tarvo
