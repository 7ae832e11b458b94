// The analysis of a 2^k design sheet, started by its button cell: the report
// and the main-effect plot in a new result window.
#pragma once

namespace tarvo {

class TarvoMainMDI;

void DOEFactorialANOVA(TarvoMainMDI& main);

// Registers the analysis for the sheets captioned "요인배치설계".
void bindFactorialCommands(TarvoMainMDI& main);

}  // namespace tarvo
