// How an analysis makes its result window: create it hidden, fill it, show
// it; or, when the analysis gives up after creating it, mark it abandoned
// and close it so that no half-filled window is left behind.
//
//   ControlForm* w = createControlForm(main, chartKindCaption(main, "mnuControl", "mnuBarX-R"),
//                                      WindowKind::BothCharts, points);
//   ... fill w->dataSheet(), w->ChartOne()->Chart(), w->ChartTwo()->Chart() ...
//   if (failed) { abandonResultWindow(main, w); return; }
//   showResultWindow(main, *w);
#pragma once

#include <QString>

#include "app/shell/window_kind.h"

namespace tarvo {

class ChildWindow;
class ControlForm;
class DataChart;
class TarvoMainMDI;

// The chart-kind key: the caption of the menu tool that runs the analysis,
// read from the menu layout now; "" when the layout has no such tool.
QString chartKindCaption(TarvoMainMDI& main, const QString& band, const QString& tool);

// A new control-chart window, hidden, registered with the main window and
// held as CurrentControlForm, with its caption, kind and the layout of the
// kind (ControlForm::applyKindLayout; `gridColumns` 0 for the standard grid).
ControlForm* createControlForm(TarvoMainMDI& main, const QString& caption, WindowKind kind,
                               int points, int gridColumns = 0);

// A new result window, hidden, registered and held as CurrentDataChart, with
// its kind and the pages of the kind; the caption may be set later, before
// the window is shown.
DataChart* createDataChart(TarvoMainMDI& main, WindowKind kind, const QString& caption = {});

// The filled window goes on screen: its grid's columns widened to their
// texts, the page of its kind in front, shown maximised and made the active
// child (which switches the tools).
void showResultWindow(TarvoMainMDI& main, ControlForm& window);
void showResultWindow(TarvoMainMDI& main, DataChart& window);

// An analysis gave up after creating its window: the window is marked
// abandoned (kind -1, never saved), closed, and the reference to it cleared.
// The pointer is set to null.
void abandonResultWindow(TarvoMainMDI& main, ControlForm*& window);
void abandonResultWindow(TarvoMainMDI& main, DataChart*& window);

}  // namespace tarvo
