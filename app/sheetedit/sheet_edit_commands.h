// The worksheet editing commands: clipboard, clearing, rows and columns,
// font style, alignment and colour of cells, the sort switch and cell types,
// find and replace, renaming a worksheet or a column title, and the date
// picker.
#pragma once

#include <functional>

namespace tarvo {

class ChildWindow;
class TarvoMainMDI;

// Binds the commands to the dispatcher (tool names "mnuCut" ... "mnuDate",
// the colour tools) and assigns the main window's rename-dialog hooks.
void bindSheetEditCommands(TarvoMainMDI& main);

// How the edit commands copy out of windows other than worksheets and
// design sheets. bindSheetEditCommands registers the control-chart and
// single-chart windows (result_window_copy.h); a window kind added later
// may chain its own in front. An empty function serves no window.
struct ResultWindowCopy {
    // "mnuCopy" on a window that is neither a worksheet nor a design sheet:
    // copies what the window shows (chart page: the chart that the marks
    // choose; grid page: the grid's selection). Returns false when the window
    // is not one it serves or there is nothing to copy; the clipboard must
    // then be left as it was, so the source is chosen before it is touched.
    std::function<bool(ChildWindow& window)> copyShown;
    // "mnuChartDataCopy": copies the window's result grid, first selecting
    // the whole grid when nothing is selected. Returns false when the window
    // is not one it serves.
    std::function<bool(ChildWindow& window)> copyResultGrid;
};

// The registration of this main window, made on first use.
ResultWindowCopy& resultWindowCopy(TarvoMainMDI& main);

// The procedures, under the names the rest of the program knows them by.
void CutSelection(TarvoMainMDI& main);
void CopySelection(TarvoMainMDI& main);
void PasteSelection(TarvoMainMDI& main);
void CopyChartData(TarvoMainMDI& main);
void WorkSheetDel(TarvoMainMDI& main);
// 1 insert a row, 2 insert a column, 3 delete a row, 4 delete a column, at
// the active cell; other modes do nothing.
void InsertDeleteRowCol(TarvoMainMDI& main, int mode);
// 1 italic, 2 underline, 3 bold.
void ToggleFontStyle(TarvoMainMDI& main, int mode);
// 1 right, 2 centre, 3 left.
void SetHorizontalAlignment(TarvoMainMDI& main, int mode);
// A palette colour (red + 256 green + 65536 blue, or the automatic marker).
void SetCellForeColor(TarvoMainMDI& main, int dataValue);
void ToggleSort(TarvoMainMDI& main);
void ShowCellType(TarvoMainMDI& main);
// 1 find, 2 find next, 3 replace.
void ShowFindReplace(TarvoMainMDI& main, int mode);
void ShowDatePicker(TarvoMainMDI& main);

}  // namespace tarvo
