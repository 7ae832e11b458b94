// Binds every subsystem's commands to the main window's dispatcher. The shell
// knows no analysis; this is the one place that names them all.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void bindCommands(TarvoMainMDI& main);

}  // namespace tarvo
