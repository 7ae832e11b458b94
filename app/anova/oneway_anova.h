#pragma once

// One-way analysis of variance of a response column grouped by the levels of a factor column:
// the table with F0, p and the verdicts, the 95% intervals of the level means and of every
// difference of two level means, and the data of the level-mean chart.
// Plain computation; the window writes the report and draws the chart.

#include <optional>
#include <string>
#include <vector>

#include "app/analysis_common/analysis_cells.h"
#include "app/anova/anova_common.h"

namespace tarvo::anova {

inline constexpr const char* kOnewayCaption = "일원분산분석";
inline constexpr const char* kOnewayDoneLine = "일원분산 분석이 완료되었습니다";
inline constexpr const char* kOnewayCancelLine = "일원분산분석이 취소되었습니다";

struct AnovaRefusal {
    std::string message;
    // A data problem shows the warning icon and logs the cancel line (where the analysis has
    // one); data that leave nothing to test show a plain box and log nothing.
    bool warning = true;
};

struct OnewayLevel {
    long long value = 0;  // the factor number rounded to a whole number
    std::size_t n = 0;
    double mean = 0;
    double lower = 0, upper = 0;  // 95% interval of the level mean
};

struct OnewayPair {
    std::size_t i = 0, j = 0;  // level positions, i < j
    double lower = 0, difference = 0, upper = 0;
};

struct OnewayResult {
    std::optional<AnovaRefusal> refusal;
    std::vector<OnewayLevel> levels;  // ascending level values
    std::vector<OnewayPair> pairs;
    double ssA = 0, ssE = 0, ssT = 0;
    long long dfA = 0, dfE = 0, dfT = 0;
    double f0 = 0, p = 1, t = 0;
    ReportTable table{6};
    int hiddenRow = 0;  // the closing row of the level table, kept but not shown
};

// The factor and response cells of the visited rows, in visiting order.
OnewayResult analyseOneway(const std::vector<CellValue>& factor,
                           const std::vector<CellValue>& response, const StatFunctions& lib);

}  // namespace tarvo::anova
