// Copies out of the result windows: the chart or the result grid that a
// control-chart or single-chart window shows.
#pragma once

namespace tarvo {

class ChildWindow;
class TarvoMainMDI;

// "mnuCopy" on a result window. Chart page of a control-chart window: the
// chart the marks choose (the upper or the lower one, whichever was marked
// last); chart page of a single-chart window: its chart, marked or not; data
// page: the result grid's selection as tab text. Returns false, leaving the
// clipboard untouched, for another window or when no chart is marked.
bool copyResultWindowShown(TarvoMainMDI& main, ChildWindow& window);

// "mnuChartDataCopy": the result grid, whichever page is shown; with nothing
// selected the whole grid is selected first, and stays selected. False for
// another window.
bool copyResultWindowGrid(ChildWindow& window);

}  // namespace tarvo
