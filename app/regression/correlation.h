#pragma once

// Correlation analysis of two columns: Pearson's r, the covariance and the variances, and the
// test of the population correlation rho = rho0 (Student's t when rho0 is 0, Fisher's z
// otherwise) in the three alternatives. Plain computation; the window writes the table.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis_common/analysis_cells.h"
#include "app/libbind/stat_functions.h"

namespace tarvo::regression {

inline constexpr const char* kCorrelationDoneLine = "상관분석이 완료되었습니다";
inline constexpr const char* kCorrelationCancelLine = "상관분석이 취소되었습니다";

struct CorrelationInput {
    // The two chosen columns' cells of the visited rows, in visiting order.
    std::vector<CellValue> x, y;
    int xColumn = 1, yColumn = 2;
    // rho0 as the dialog handed it over (single precision), when one was given.
    std::optional<float> rho0;
    double alphaPercent = 5;
};

struct CorrelationResult {
    std::optional<std::string> refusal;
    std::size_t n = 0;
    double r = 0, cov = 0, vx = 0, vy = 0;
    double statistic = 0;       // t or Z; infinite for a perfect correlation
    double lower = 0;           // P(statistic below the observed), the lower tail
    std::array<double, 3> p{};  // alternatives: not equal, greater, less
    // The 16 x 7 report; texts by (row, column), 1-based, column 4 and 5 unused.
    std::array<std::array<std::string, 8>, 17> table;
};

CorrelationResult analyseCorrelation(const CorrelationInput& in, const StatFunctions& lib);

}  // namespace tarvo::regression
