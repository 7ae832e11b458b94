// The Gage R&R design sheet: the program-wide design numbers the design
// dialog leaves, and GageDesign, which lays a new design-sheet window out as
// the data-entry form of the study (a column per part, operator blocks of
// replicate rows, the button that starts the analysis).
#pragma once

#include "app/msa/gage_design_numbers.h"

namespace tarvo {

class TarvoMainMDI;

namespace grid {
class Sheet;
}

// What the design dialog confirmed last, per main window.
struct GageState {
    double GageReps = 0;
    double GageParts = 0;
    int GageOperators = 0;
    double GageTolerance = 0;
};
GageState& gageState(TarvoMainMDI& main);

// Writes the whole layout of a study into a design sheet: Tag (with the
// tolerance when the design has one), headers, sizes, the button row.
void layOutGageSheet(grid::Sheet& sheet, const msa::GageDesignNumbers& design);

// The design kind of GageDesign; the Gage R&R design is the only one.
inline constexpr int kGageDesignKind = 1;

// Makes the design sheet "측정시스템 분석 설계" from the dialog's numbers and
// shows it; numbers outside the dialog's ranges make no sheet.
void GageDesign(TarvoMainMDI& main, int kind);

}  // namespace tarvo
