#pragma once

namespace tarvo {

class TarvoMainMDI;

// The normality test of the selected block: the parameter dialog, then one result window with
// the normal probability plot and W with its verdict.
void NormalTestView(TarvoMainMDI& main);

}  // namespace tarvo
