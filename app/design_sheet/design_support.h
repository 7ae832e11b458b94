// Window-side helpers the design analyses share: the report written into a result grid, the refusal
// shown and logged.
#pragma once

#include <QColor>
#include <QString>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/report_grid.h"

namespace tarvo {

class ChildWindow;
class DataChart;
class DOEDoc;
class TarvoMainMDI;

namespace grid {
class Sheet;
}

// Writes a report into a result grid: texts, alignments, font size, widths
// (at least the report's, and wide enough for every text that cannot run on
// into empty cells), row heights, hidden rows; the grid's own header row and
// column hidden.
void writeReport(grid::Sheet& sheet, const doe::ReportGrid& report);

// An analysis gives up its hidden result window; the design sheet it was
// started from stays the active window.
void abandonForSheet(TarvoMainMDI& main, DataChart*& window, ChildWindow& sheet);

// Shows a refusal of `sheet`'s data (title "자료 확인"), logs `cancelLine` when
// the refusal has one, and puts the cursor on the reading it names.
void showRefusal(TarvoMainMDI& main, DOEDoc& sheet, const doe::Refusal& refusal,
                 const char* cancelLine);

}  // namespace tarvo
