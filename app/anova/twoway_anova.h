#pragma once

// Two-way analysis of variance with replication of three columns (factor A, factor B,
// response): the sums of squares of A, B, A×B and error, the three F tests and their
// verdicts, and the 95% intervals of the A-level, B-level and cell means. Two reports use it:
// the full report with the main-effect chart, and the table-only report.
// Plain computation; the windows write the reports and draw the chart.

#include <array>
#include <optional>
#include <vector>

#include "app/anova/anova_common.h"
#include "app/anova/oneway_anova.h"

namespace tarvo::anova {

inline constexpr const char* kTwowayCaption = "이원분산분석";
inline constexpr const char* kTwowayStartLine = "이원분산분석이 시작되었습니다";
inline constexpr const char* kTwowayDoneLine = "이원분산분석이 완료되었습니다";
inline constexpr const char* kTwowayInfoDoneLine = "이원배치법 분석이 완료되었습니다";

struct TwowayEffect {
    double ss = 0;
    long long df = 0;
    double f = 0, p = 1;
};

struct TwowayResult {
    std::optional<AnovaRefusal> refusal;
    // a, b and the replication N / (a·b) as soon as the levels are known (also on a refusal
    // that comes after them); the replication need not be whole then.
    std::optional<std::array<double, 3>> design;
    long long a = 0, b = 0, r = 0;
    std::vector<double> meanA, meanB;  // by level, from 1
    std::vector<double> cellMean;      // (i, j) at (i - 1)·b + (j - 1)
    TwowayEffect effA, effB, effAB;
    double ssE = 0, ssT = 0;
    long long dfE = 0, dfT = 0;
    double t = 0;  // the 95% t value of the error degrees of freedom

    double msE() const { return ssE / static_cast<double>(dfE); }
};

// The A, B and response cells of the visited rows, in visiting order. Each row is one
// observation; the rows of a cell (i, j) may stand anywhere, but every cell of the a × b
// design must hold the same number r ≥ 2 of them.
TwowayResult analyseTwoway(const std::vector<CellValue>& factorA,
                           const std::vector<CellValue>& factorB,
                           const std::vector<CellValue>& response, const StatFunctions& lib);

// The full report: the table, the intervals of the A levels, the B levels and the cells.
// `hiddenRows` receives the spacer rows between the sections.
ReportTable twowayReport(const TwowayResult& r, std::vector<int>& hiddenRows);
// The table-only report of 13 rows.
ReportTable twowayTableReport(const TwowayResult& r);

}  // namespace tarvo::anova
