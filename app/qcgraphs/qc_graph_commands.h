#pragma once

namespace tarvo {

class TarvoMainMDI;

// Binds the QC graph tools to their commands.
void bindQcGraphCommands(TarvoMainMDI& main);

}  // namespace tarvo
