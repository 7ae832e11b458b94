// The two-way analysis of a two-factor design sheet: the cells read back and
// checked, the analysis-of-variance table of A, B, A×B and error with three
// pairs of decisions, the 95% intervals of the A levels, the B levels and the
// cells, and the data of the main-effect chart.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/report_grid.h"

namespace tarvo::doe {

inline constexpr const char* kTwoWayStartLine = "이원분산분석이 시작되었습니다";
inline constexpr const char* kTwoWayCancelLine = "이원분산분석이 취소되었습니다";
inline constexpr const char* kTwoWayDoneLine = "이원분산분석이 완료되었습니다";

struct TwoWayDesignInput {
    int levelsA = 0;  // a, the sheet's data columns
    int levelsB = 0;  // b
    int reps = 0;     // r; the data rows are b * r
    // The data cells' texts column by column, top to bottom: A level i,
    // B level j, replicate t at ((i - 1) * b + (j - 1)) * r + (t - 1).
    std::vector<std::string> cellTexts;
};

struct TwoWayDesignResult {
    std::optional<Refusal> refusal;

    int a = 0, b = 0, r = 0;
    // Rows A, B, A×B, error, total.
    double ssA = 0, ssB = 0, ssAB = 0, ssE = 0, ssT = 0;
    int dfA = 0, dfB = 0, dfAB = 0, dfE = 0, dfT = 0;
    double fA = 0, fB = 0, fAB = 0;
    double pA = 0, pB = 0, pAB = 0;
    double t = 0;
    // The level means of the main-effect chart, as the table shows them.
    std::vector<double> meansA, meansB;

    ReportGrid report;
};

TwoWayDesignResult computeTwoWayDesign(const TwoWayDesignInput& input, const StatFunctions& lib);

}  // namespace tarvo::doe
