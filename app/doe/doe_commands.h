// Binds the design tools to their dialogs and registers the analyses of the
// one- and two-factor sheets.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void bindDoeCommands(TarvoMainMDI& main);

}  // namespace tarvo
