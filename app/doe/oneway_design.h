// The one-way analysis of a one-factor design sheet: the cells read back and
// checked, the analysis-of-variance table with its decisions, the 95%
// intervals of the level means and of the differences of every pair of
// levels, and the data of the chart of the means with their intervals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/design_sheet/anova_support.h"
#include "app/design_sheet/report_grid.h"

namespace tarvo::doe {

inline constexpr const char* kOneWayCancelLine = "일원분산분석이 취소되었습니다";
inline constexpr const char* kOneWayDoneLine = "일원분산 분석이 완료되었습니다";

struct OneWayDesignInput {
    int levels = 0;  // k, the sheet's data columns
    int reps = 0;    // r, the data rows above the button row
    // The data cells' texts level by level (column by column), top to
    // bottom: replicate j of level i at (i - 1) * reps + (j - 1).
    std::vector<std::string> cellTexts;
};

struct OneWayDesignResult {
    std::optional<Refusal> refusal;

    int levels = 0;
    int reps = 0;
    double ssA = 0, ssE = 0, ssT = 0;
    int dfA = 0, dfE = 0, dfT = 0;
    double msA = 0, msE = 0, f = 0, p = 0;
    double t = 0;  // the 95% t value for dfE
    // Per level: the mean and its interval as the table shows them (10
    // decimals); the chart draws these values.
    std::vector<double> means, lower, upper;

    ReportGrid report;
};

OneWayDesignResult computeOneWayDesign(const OneWayDesignInput& input, const StatFunctions& lib);

}  // namespace tarvo::doe
