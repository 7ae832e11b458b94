#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds the general graph tools (line, bar, pie, radar) to their commands.
void bindGraphCommands(TarvoMainMDI& main);

}  // namespace tarvo
