#pragma once

namespace tarvo {

class TarvoMainMDI;

// The two-list dialog's OK for the one-way analysis of variance: the table, the intervals of
// the level means and of their differences, and the chart of the means with their intervals.
void OnewayANOVA(TarvoMainMDI& main, bool fromDialog);

// The three-list dialog's OK for the two-way analysis of variance: the table, the intervals
// of the level and cell means, and the main-effect chart.
void TwowayANOVA(TarvoMainMDI& main, bool fromDialog);

// The two-way analysis of variance of the chosen columns as its table alone, for callers that
// want no intervals and no chart. No tool runs it.
void TwowayANOVAInfoSave(TarvoMainMDI& main, bool selectionBool);

// Fills and shows the three-list dialog for the selected block.
void ShowSelection2(TarvoMainMDI& main);

}  // namespace tarvo
