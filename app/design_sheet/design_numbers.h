// The numbers a design sheet carries and the texts it is labelled with: the
// signed number text, the header texts, the treatment labels of a 2^k design,
// and the design Tag read back and checked against the sheet it belongs to.
// Plain C++, no window: the sheet generators, the analyses and the tests
// share these rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::doe {

// Window captions of the design sheets; the button cell routes by them.
inline constexpr const char* kOneFactorCaption = "일원배치설계";
inline constexpr const char* kTwoFactorCaption = "이원배치설계";
inline constexpr const char* kFactorialCaption = "요인배치설계";
inline constexpr const char* kGageCaption = "측정시스템 분석 설계";

// Limits of the designs: the dialogs offer up to 100 levels and 99
// replicates. A sheet read back from a document is held to the same limits
// before any of its cells is read: a Tag and a size claiming more describe
// no sheet the program lays out, however few bytes they take in a file.
inline constexpr int kMaxDialogLevels = 100;
inline constexpr int kMaxDialogReps = 99;
inline constexpr int kMinFactors = 2;
inline constexpr int kMaxFactors = 5;

// One blank (a minus sign for a negative number) and the number's shortest
// decimal form: 3 gives " 3", 12 gives " 12".
std::string SignedNumberText(double x);

// "A 인자  1수준", "B 인자  2수준", "실험  3".
std::string levelHeaderA(int level);
std::string levelHeaderB(int level);
std::string replicateHeader(int replicate);

// The design Tag: the numbers as signed number texts joined by ";".
std::string designTag(const std::vector<int>& numbers);

// Runs of a 2^k design in standard order (A fastest): factor f (1 = A) is
// high in run n (1 = the first) when bit f - 1 of n - 1 is set.
bool factorHigh(int run, int factor);
// "(1)", "a", "b", "ab", "c", ... for run n of any k.
std::string treatmentLabel(int run, int factors);
// The sign texts of the sheet: "―" low, "＋" high.
inline constexpr const char* kLowSign = "\u2015";
inline constexpr const char* kHighSign = "\uFF0B";
// "A" .. "E".
std::string factorLetter(int factor);

// The size of a design sheet as an analysis reads it back.
struct SheetSize {
    int maxCols = 0;
    int maxRows = 0;
};

// Counts of a one-factor sheet: replicates r and levels a.
struct OneFactorCounts {
    int reps = 0;
    int levels = 0;
    bool tagRebuilt = false;  // the Tag was empty and is to be written back
};
// Counts of a two-factor sheet: replicates r, levels a of A and b of B.
struct TwoFactorCounts {
    int reps = 0;
    int levelsA = 0;
    int levelsB = 0;
    bool tagRebuilt = false;
};
// Counts of a 2^k sheet: replicates r and factors k.
struct FactorialCounts {
    int reps = 0;
    int factors = 0;
};

// The counts of a sheet from its Tag, or rebuilt from its size (and, for two
// factors, the replicate label of its last data row) when the Tag is empty or
// one character long. A sheet is outside input (a document may hold
// anything), so every count must be a whole number of at least 1 within the
// dialogs' limits and agree with the sheet's size; a Tag without its ";" is
// refused rather than leaving earlier counts in force. Nothing when the sheet
// cannot be read as its design.
std::optional<OneFactorCounts> oneFactorCounts(std::string_view tag, SheetSize size);
std::optional<TwoFactorCounts> twoFactorCounts(std::string_view tag, SheetSize size,
                                               std::string_view lastReplicateLabel);
// The factorial Tag is read as n before its last two characters and k as its
// last character; an empty Tag takes n from the columns and k from the rows
// (5, 9, 17, 33 rows for k = 2 .. 5). Factorial sheets need k in 2 .. 5 and
// two to 99 replicates.
std::optional<FactorialCounts> factorialCounts(std::string_view tag, SheetSize size);

// A count typed into a design dialog: a whole number from `min` to `max`,
// blanks around it allowed.
std::optional<int> dialogCount(std::string_view text, int min, int max);

}  // namespace tarvo::doe
