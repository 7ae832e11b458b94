// The numbers of a Gage R&R study as its design sheet carries them: the
// ranges the design dialog offers, the header texts, the design Tag with the
// study's tolerance, and the design read back from a sheet and checked
// against it. Plain C++, no window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/design_sheet/design_numbers.h"

namespace tarvo::msa {

// The design dialog's ranges. A single part has no part-to-part range, so a
// study needs two parts at least.
inline constexpr int kMinParts = 2;
inline constexpr int kMaxParts = 100;
inline constexpr int kDefaultParts = 10;
inline constexpr int kMinOperators = 2;
inline constexpr int kMaxOperators = 10;
inline constexpr int kDefaultOperators = 3;
inline constexpr int kMinReps = 2;
inline constexpr int kMaxReps = 15;
inline constexpr int kDefaultReps = 3;
inline constexpr double kDefaultTolerance = 1.0;

// Caption of the design sheet (the button cell routes by it) and of the
// analysis's result window.
inline constexpr const char* kGageSheetCaption = doe::kGageCaption;
inline constexpr const char* kGageResultCaption = "측정시스템 분석";

// The design: r replicates, p parts, o operators, and the process tolerance
// (upper minus lower specification limit) when the sheet knows it.
struct GageDesignNumbers {
    int reps = 0;
    int parts = 0;
    int operators = 0;
    std::optional<double> tolerance;
};

// The sheet's texts: the corner, "부품  3", "측정자 B", "측정 반복  2".
inline constexpr const char* kCornerText = "측정시스템";
std::string partHeader(int part);
std::string operatorHeader(int op);
std::string replicateHeader(int replicate);

// The design Tag: r, p and o as signed number texts joined by ";", then the
// tolerance as a fourth field when it is known (" 3; 10; 3; 0.5"). Readers
// of the first three fields stop at the third ";", so the tolerance rides
// along without disturbing them.
std::string gageTag(const GageDesignNumbers& design);

// The design of a sheet read back: from its Tag, or, when the Tag is empty or
// one character long, rebuilt from the sheet's size and the replicate label
// of its last data row (the tolerance is then unknown and the Tag is to be
// written back). A stored sheet is outside input: r, p and o must be whole
// numbers within the dialog's ranges and describe the sheet (p columns,
// r·o + 1 rows, r in the last replicate label); otherwise nothing.
struct GageSheetDesign {
    GageDesignNumbers numbers;
    bool tagRebuilt = false;
};
std::optional<GageSheetDesign> gageSheetDesign(std::string_view tag, doe::SheetSize size,
                                               std::string_view lastReplicateLabel);

// A count held as a number: a whole number from `min` to `max`.
std::optional<int> wholeNumberIn(double v, int min, int max);

// The design dialog's checks of a typed text: the replicate count is a whole
// number from 2 to 15 (blanks around it allowed); the tolerance a number
// above 0.
std::optional<int> replicateCount(std::string_view text);
std::optional<double> toleranceValue(std::string_view text);

}  // namespace tarvo::msa
