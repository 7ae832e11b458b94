// What the control-chart window and the single-chart result window do
// alike: their result grid, their pop-up menus, the print tool's caption,
// the picture-save tool on a page switch and the value tooltips.
#pragma once

#include <QString>

#include "app/resultwin/value_tooltips.h"

class QWidget;

namespace tarvo::grid {
class Sheet;
class SheetView;
}  // namespace tarvo::grid

namespace tarvo::chart {
class ChartView;
}

namespace tarvo {

class ChildWindow;
class TarvoMainMDI;

// Captions of the chart pop-up's print tool.
inline const QString kControlChartPrintCaption = QStringLiteral("관리도 인쇄하기(P)...");
inline const QString kDataChartPrintCaption = QStringLiteral("챠트 인쇄하기(P)...");

// The right mouse button in the handlers' button codes.
inline constexpr int kRightButton = 2;

// The settings of a result grid: read only, one header row whose texts the
// analysis writes (no automatic column numbers), its text shapes counted.
void applyResultGridSettings(grid::Sheet& sheet);
grid::SheetView* makeResultGrid(QWidget* parent);

// Shows a band of the main window's command bar as a pop-up menu at (x, y)
// of `over` (widget pixels).
void popupBand(TarvoMainMDI& main, const QString& band, QWidget* over, int x, int y);

// Gives the chart pop-up's print tool its caption and re-lays out the bars.
void setChartPrintCaption(TarvoMainMDI& main, const QString& caption);

// The page switch of a result window: leaving the chart page hides the
// picture-save tool, coming back shows it; other pairs change nothing.
void switchGraphSaveForPage(TarvoMainMDI& main, int pageLeft, int pageEntered);

// A result window became active: it becomes the target of the window
// commands, the tools switch for a result window, and its grid, tab control
// and the window itself are redrawn.
void activateResultWindow(TarvoMainMDI& main, ChildWindow& window, grid::SheetView& grid,
                          QWidget& tab);

// Sets the chart's tooltip from its window caption and the point under the
// pointer at pixel (x, y); a caption without tooltips leaves it unchanged.
void showValueTooltip(chart::ChartView& view, TooltipChart role, const QString& caption, int x,
                      int y);

}  // namespace tarvo
