// The analysis of a replicated 2^k design sheet (k = 2 .. 5): every run's
// responses and signs read back, the contrast and sum of squares of every
// main effect and interaction, the error from the replicates, the report
// (analysis-of-variance table with F tests at 5% and 1%, effects with their
// contributions) and the level means of the main-effect plot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/report_grid.h"

namespace tarvo::factorial {

inline constexpr const char* kFactorialStartLine = "요인분산분석이 시작되었습니다";
inline constexpr const char* kFactorialCancelLine = "요인분산분석이 취소되었습니다";
inline constexpr const char* kFactorialDoneLine = "요인분산분석이 완료되었습니다";
// Shown where a value has no meaning (no error to test with, no variation).
inline constexpr const char* kNoValue = "*";

// The effect names for k factors in report order: main effects, then the
// interactions of two, three, ... factors, each group in lexicographic order;
// the last entry is "오차".
std::vector<std::string> EffectNames(int factors);
// The factors (1 = A) of effect e (1-based) of that order.
std::vector<int> effectFactors(int factors, int effect);

struct FactorialInput {
    int factors = 0;  // k
    int reps = 0;     // r, the data columns
    // Per run (sheet row 1 .. 2^k): the r data texts of columns 1 .. r and
    // the k sign texts of A onwards.
    struct Run {
        std::vector<std::string> dataTexts;
        std::vector<std::string> signTexts;
    };
    std::vector<Run> runs;
};

struct FactorialEffect {
    std::string name;
    double contrast = 0;  // high-side total minus low-side total
    double ss = 0;
    double effect = 0;  // high-side mean minus low-side mean
    // Nothing where the error sum of squares is 0 (or the total, for the
    // contribution): the report shows "*".
    std::optional<double> f, p, contribution;
};

struct FactorialResult {
    std::optional<doe::Refusal> refusal;

    int factors = 0;
    int reps = 0;
    std::vector<FactorialEffect> effects;  // 2^k - 1 of them
    double errorSS = 0;
    int errorDf = 0;
    double totalSS = 0;
    int totalDf = 0;
    // Main-effect plot: the low and high level means of each factor (10
    // decimals), nothing for a level without runs.
    std::vector<std::optional<double>> lowMeans, highMeans;

    doe::ReportGrid report;
};

// An empty or non-numeric response refuses the sheet; the refusal names the first one down the
// replicate columns, the order Enter walks the sheet.
FactorialResult computeFactorial(const FactorialInput& input, const StatFunctions& lib);

}  // namespace tarvo::factorial
