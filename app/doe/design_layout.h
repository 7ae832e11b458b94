// The layouts of the design sheets: the one-factor and two-factor data-entry
// forms and the 2^k sheet in standard order with its sign and label columns.
// Each writes its grid completely (Tag, headers, sizes, the button row) and
// ends with the sheet's final size; the sheets are the format the analyses
// and stored documents read back.
#pragma once

namespace tarvo {

class TarvoMainMDI;

namespace grid {
class Sheet;
}

// One factor: `levels` columns headed by level, `reps` rows headed by
// replicate, then the button row.
void layOutOneFactorSheet(grid::Sheet& sheet, int reps, int levels);
// Two factors: `levelsA` columns; rows grouped by the level of B (outer) and
// numbered by replicate (inner), then the button row.
void layOutTwoFactorSheet(grid::Sheet& sheet, int reps, int levelsA, int levelsB);
// 2^k: one row per run in standard order, the signs and the treatment label
// in the row-header columns, one column per replicate, then the button row.
void layOutFactorialSheet(grid::Sheet& sheet, int reps, int factors);

// The design kinds of the design dialogs.
enum class DesignKind { OneFactor = 1, TwoFactor = 2, Factorial = 3 };

// Makes the design sheet of a kind from the numbers the design dialog left
// (the design state's DOEReps, DOELevelsA, DOELevelsB, DOEFactorCount) and
// shows it.
void DOEDesign(TarvoMainMDI& main, DesignKind kind);

}  // namespace tarvo
