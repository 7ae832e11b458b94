#pragma once

// Simple linear regression of Y on X by least squares: the pairing and checks of the two
// columns, the fit, the table of observed and fitted values and residuals, the analysis of
// variance with its verdicts, the residual statistics of the residual normality window and
// the scatter window's header. Plain computation; the windows write what this returns.

#include <optional>
#include <string>
#include <vector>

#include "app/analysis_common/analysis_cells.h"
#include "app/libbind/stat_functions.h"
#include "app/regression/normality.h"

namespace tarvo::regression {

inline constexpr const char* kRegressionCaption = "단순회귀분석";
inline constexpr const char* kRegressionDoneLine = "단순회귀분석이 완료되었습니다";
inline constexpr const char* kRegressionCancelLine = "단순회귀분석이 취소되었습니다";
inline constexpr const char* kScatterCaption = "산점도";
inline constexpr const char* kScatterStartLine = "산점도 생성이 시작되었습니다";
inline constexpr const char* kScatterDoneLine = "산점도 생성이 완료되었습니다";
inline constexpr const char* kSignificantVerdict = " 모델이 유의하다고 말할 수 있다";
inline constexpr const char* kNotSignificantVerdict = " 모델이 유의하지 않다고 말할 수 있다";

struct RegressionRefusal {
    std::string message;
    bool logCancel = true;
};

struct RegressionFit {
    std::size_t n = 0;
    std::vector<double> x, y;  // the pairs in row order
    double meanX = 0, meanY = 0;
    double sxx = 0, syy = 0, sxy = 0;
    double a = 0, b = 0;      // intercept and slope, unrounded
    double r2 = 0, absR = 0;  // R² and |r|
    double adjustedR2 = 0;    // signed
    std::vector<double> residuals;
    double fitted(std::size_t i) const { return a + b * x[i]; }
    double ssr = 0, sse = 0;  // sse is the sum of the squared residuals
    bool perfectFit = false;  // sse within rounding noise: F0 infinite, p 0
    double f0 = 0, p = 1;
    // Residual normality window.
    std::vector<double> sortedResiduals;
    double residualMean = 0;  // to 10 decimals, as the line is drawn
    double residualSd = 0;    // to 8 decimals
    WStatistic w;

    // Verdicts at 5% and 1%.
    const char* verdict5() const {
        return p <= 0.05 ? kSignificantVerdict : kNotSignificantVerdict;
    }
    const char* verdict1() const {
        return p <= 0.01 ? kSignificantVerdict : kNotSignificantVerdict;
    }
    // The residual chart's header with R² and the adjusted R².
    std::string residualHeader() const;
    // The scatter window's header after the caption: the fitted equation and signed r.
    std::string scatterEquation() const;
};

struct RegressionResult {
    std::optional<RegressionRefusal> refusal;
    RegressionFit fit;
};

// The X and Y cells of the visited rows, in visiting order.
RegressionResult fitRegression(const std::vector<CellValue>& x, const std::vector<CellValue>& y,
                               const StatFunctions& lib);

}  // namespace tarvo::regression
