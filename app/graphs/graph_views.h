#pragma once

namespace tarvo {

class TarvoMainMDI;

// "mnuDotGraphPlot" and "mnuBarGraph" (AnalysisKind 14 or 15) and "mnuRader" (26): the column
// choice of the selected block, then the graph.
void GraphSelect(TarvoMainMDI& main);
void RaderChartSelect(TarvoMainMDI& main);

// The graphs, drawn from the choice in the program-wide state; they draw only when the
// choice was confirmed.
void DotPlotView(TarvoMainMDI& main, bool fromDialog);
void BarPlotView(TarvoMainMDI& main, bool fromDialog);
void RaderPlotView(TarvoMainMDI& main, bool fromDialog);

}  // namespace tarvo
