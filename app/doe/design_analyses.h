// The analyses of the one-factor and two-factor design sheets, started by the
// sheet's button cell: each reads the active design sheet back, checks it,
// and shows its report and chart in a new result window.
#pragma once

namespace tarvo {

class TarvoMainMDI;

// "일원배치설계": the analysis-of-variance table, the intervals of the level
// means and of their differences, the chart of the means with intervals.
void DOEOnewayANOVA(TarvoMainMDI& main);
// "이원배치설계": the table of A, B and A×B, the intervals of the A levels,
// the B levels and the cells, the main-effect chart.
void DOETwowayANOVA(TarvoMainMDI& main);

}  // namespace tarvo
