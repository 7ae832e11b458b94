/*
 * Fits Y on X by least squares from two cell columns and formats the headers the result windows
 * show. fitRegression pairs the rows and refuses with a message when they cannot be analysed.
 * Otherwise it fills a RegressionFit in order: means, centred sums, slope and intercept, R²,
 * residuals, the F test, adjusted R², and the residual statistics with W. The two header methods
 * read only the finished fit fields.
 */
#include "app/regression/simple_regression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/regression/value_sort.h"
#include "platform/numtext/numtext.h"

namespace tarvo::regression {

namespace {

using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr int kFitDecimals = 12;
constexpr std::size_t kFewestPairs = 3;  // the error term needs n - 2 >= 1

// Only the noise-floor refusal passes false for logCancel.
RegressionResult refuse(const char* message, bool logCancel = true) {
    RegressionResult r;
    r.refusal = RegressionRefusal{message, logCancel};
    return r;
}

std::string text12(double v) { return formatGeneral(roundHalfEven(v, kFitDecimals)); }

}  // namespace

std::string RegressionFit::residualHeader() const {
    const std::string adjusted = "수정결정계수(R^2) = " + text12(adjustedR2);
    // A slope that rounds to zero at twelve decimals leaves only the adjusted R² in the header.
    if (roundHalfEven(b, kFitDecimals) == 0) return adjusted;
    return "결정계수(R^2) = " + text12(r2) + "   " + adjusted;
}

std::string RegressionFit::scatterEquation() const {
    const double slope = roundHalfEven(b, kFitDecimals);
    const std::string A = formatGeneral(roundHalfEven(a, 10));
    const std::string R = text12(absR);
    std::string s = " ( 회귀직선 : Y = " + A;
    // A positive slope shows to six decimals after " + ". A negative one keeps ten decimals and
    // its own minus sign. A zero slope drops the X term, and r takes the slope's sign.
    if (slope > 0) s += " + " + formatGeneral(roundHalfEven(slope, 6)) + " X";
    if (slope < 0) s += " " + formatGeneral(roundHalfEven(slope, 10)) + " X";
    return s + ",   상관계수(r) = " + (slope < 0 ? "-" : "") + R + " )";
}

RegressionResult fitRegression(const std::vector<CellValue>& xCells,
                               const std::vector<CellValue>& yCells, const StatFunctions& lib) {
    RegressionFit f;
    std::size_t yCount = 0;
    const std::size_t rows = std::min(xCells.size(), yCells.size());
    f.x.reserve(rows);
    f.y.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const bool xOk = xCells[i].numeric, yOk = yCells[i].numeric;
        // A numeric Y beside a non-numeric X refuses at once; rows with both cells non-numeric are
        // skipped.
        if (!xOk && yOk) return refuse("두 자료를 이용하여 분석을 수행할 수 없습니다");
        yCount += yOk ? 1 : 0;
        if (!xOk) continue;
        f.x.push_back(xCells[i].value);
        if (yOk) f.y.push_back(yCells[i].value);
    }
    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    if (allEqualOrFewer(f.x)) return refuse(kSame);
    if (allEqualOrFewer(f.y)) return refuse(kSame);
    // A numeric Y always has a numeric X by now, so a mismatch means some X has no Y: X 1,2,3 with
    // Y 4,empty,5 gives 3 against 2. Until this check, f.x and f.y can differ in size.
    if (f.x.size() != yCount) return refuse("유효한 자료 개수가 동일하여야 합니다");
    f.n = f.x.size();
    if (f.n < kFewestPairs) return refuse("자료의 수가 적어 분석을 수행할 수 없습니다");

    const double n = static_cast<double>(f.n);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < f.n; ++i) {
        sx += f.x[i];
        sy += f.y[i];
    }
    f.meanX = sx / n;
    f.meanY = sy / n;
    // Centred sums: right also for data far from zero.
    for (std::size_t i = 0; i < f.n; ++i) {
        const double dx = f.x[i] - f.meanX, dy = f.y[i] - f.meanY;
        f.sxx += dx * dx;
        f.syy += dy * dy;
        f.sxy += dx * dy;
    }
    const double yScale = largestMagnitude(f.y);
    // The negated comparison also refuses when a sum is NaN.
    if (!(f.sxx > noiseFloor(f.n, largestMagnitude(f.x))) || !(f.syy > noiseFloor(f.n, yScale)))
        return refuse("선택한 자료로는 분석을 수행할 수 없습니다", false);

    f.b = f.sxy / f.sxx;
    f.a = f.meanY - f.b * f.meanX;
    f.ssr = f.sxy * f.sxy / f.sxx;
    // Rounding can leave ssr just above syy, and the cap keeps R² and its root within [0, 1]. For
    // x 1,2,3 and y 1,3,2: sxx 2, sxy 1 and syy 2 give b 0.5, a 1, ssr 0.5 and R² 0.25.
    f.r2 = std::min(1.0, f.ssr / f.syy);
    f.absR = std::sqrt(f.r2);
    f.residuals.resize(f.n);
    double sumE = 0;
    for (std::size_t i = 0; i < f.n; ++i) {
        f.residuals[i] = f.y[i] - f.fitted(i);
        sumE += f.residuals[i];
        f.sse += f.residuals[i] * f.residuals[i];
    }
    const double dfE = n - 2;
    // An sse within rounding noise counts as an exact fit, so F0 is infinite and p is 0 rather
    // than a quotient of noise.
    f.perfectFit = !(f.sse > noiseFloor(f.n, yScale));
    if (f.perfectFit) {
        f.f0 = std::numeric_limits<double>::infinity();
        f.p = 0;
    } else {
        f.f0 = f.ssr / (f.sse / dfE);
        f.p = 1 - lib.GetDFF(f.f0, 1, dfE);
    }
    const double mst = f.syy / (n - 1);
    // Without an exact fit this can go negative: 1 - (1.5 / 1) / (2 / 2) = -0.5 for the three
    // points above.
    f.adjustedR2 = 1 - (f.perfectFit ? 0.0 : f.sse / dfE) / mst;

    f.sortedResiduals = f.residuals;
    sortAscending(f.sortedResiduals);
    const double meanE = sumE / n;
    double see = 0;
    for (double e : f.residuals) see += (e - meanE) * (e - meanE);
    f.residualMean = roundHalfEven(meanE, 10);
    f.residualSd = roundHalfEven(std::sqrt(see / (n - 1)), 8);
    f.w = shapiroW(f.sortedResiduals, meanE, yScale, lib);

    RegressionResult r;
    r.fit = std::move(f);
    return r;
}

}  // namespace tarvo::regression
