// The output commands of the window in front: printing of worksheets,
// design sheets, result tables and charts, and the JPEG save of a chart.
#pragma once

namespace tarvo {

class ChildWindow;
class TarvoMainMDI;

namespace chart {
class ChartView;
}

// Binds "mnuPrint", "mnuWorkSheetPrint" (FilePrint), "mnuChartPrint"
// (ChartPrint) and "mnuGraphSave" (GraphCopy) to the dispatcher.
void bindResultWindowCommands(TarvoMainMDI& main);

// The window the window-bound commands act on: the open document or result
// window activated last; null when there is none (then they do nothing).
ChildWindow* commandTarget(TarvoMainMDI& main);

// The chart that the chart marks choose in a window: on a control-chart
// window showing its chart page, the one chart marked; on a result window
// showing its chart page, its chart when `requireDataChartMark` is false or
// the result chart is marked. Null when none qualifies.
chart::ChartView* markedChart(TarvoMainMDI& main, ChildWindow& window, bool requireDataChartMark);

// Prints what the window in front shows: a sheet or a result table through
// the print dialog, the chart page's chart(s) directly.
void FilePrint(TarvoMainMDI& main);
// Prints the chart marked by the last right click or key press.
void ChartPrint(TarvoMainMDI& main);
// Saves the marked chart (any result-window chart) as a JPEG file.
void GraphCopy(TarvoMainMDI& main);

}  // namespace tarvo
