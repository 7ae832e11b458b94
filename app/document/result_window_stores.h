// Documents store the result windows: the single-chart window (kinds 0, 1, 2)
// and the control-chart window (kinds 5, 6, 7), each as the grid and chart
// files of its parts.
#pragma once

namespace tarvo::document {

// Registers the stores of every result-window kind.
void registerResultWindowStores();

}  // namespace tarvo::document
