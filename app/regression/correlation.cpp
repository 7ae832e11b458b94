/*
 * Runs a correlation analysis on two columns of cells and turns the result into a report table of
 * strings. analyseCorrelation first refuses unusable input: unpaired numbers, no spread, unequal
 * counts, too few pairs or no rho0. It then pairs the numbers by row and forms r, the covariance
 * and the variances from centred sums. Finally it tests rho = rho0 through the caller's
 * StatFunctions and fills a 1-based table of text cells that the caller copies into a grid.
 */
#include "app/regression/correlation.h"

#include <cmath>
#include <limits>

#include "platform/numtext/numtext.h"

namespace tarvo::regression {

namespace {

using numtext::formatFixed;
using numtext::formatGeneral;
using numtext::roundHalfEven;

constexpr std::size_t kFewestPairs = 5;
constexpr int kSingleDigits = 7;  // rho0 is shown as the single-precision number it is

// Keeps only the numeric cells, in order, and drops their row positions, so the result can serve
// the spread and count checks but not the pairing.
std::vector<double> numbers(const std::vector<CellValue>& cells) {
    std::vector<double> out;
    for (const CellValue& c : cells)
        if (c.numeric) out.push_back(c.value);
    return out;
}

// Only the refusal is set; n, r and the table keep their defaults, and callers must look at
// refusal first.
CorrelationResult refuse(const char* text) {
    CorrelationResult r;
    r.refusal = text;
    return r;
}

// Takes both the raw and the rounded value: the raw one decides the infinity symbol, and the
// rounded one is printed to 6 decimals, so a t rounded to 10 places, 3.6742346142, shows as "t =
// 3.674235".
std::string statisticText(const char* name, double value, double rounded) {
    if (std::isinf(value)) return std::string(name) + (value > 0 ? " = ∞" : " = -∞");
    return std::string(name) + " = " + formatFixed(rounded, 6);
}

}  // namespace

// Runs before every count check, so a y number beyond the end of x, or beside an x gap, gives this
// refusal even when the columns would also fail as constant.
CorrelationResult analyseCorrelation(const CorrelationInput& in, const StatFunctions& lib) {
    // A number in the second column beside no number in the first pairs with nothing; it is
    // refused as the regression refuses it, never dropped without a word.
    for (std::size_t i = 0; i < in.y.size(); ++i)
        if (in.y[i].numeric && !(i < in.x.size() && in.x[i].numeric))
            return refuse("두 자료를 이용하여 분석을 수행할 수 없습니다");

    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    const std::vector<double> xs = numbers(in.x);
    // Each column is checked on its own before the counts are compared, so a constant or
    // single-number column reports sameness rather than a count mismatch.
    if (allEqualOrFewer(xs)) return refuse(kSame);
    const std::vector<double> ys = numbers(in.y);
    if (allEqualOrFewer(ys)) return refuse(kSame);
    if (xs.size() != ys.size()) return refuse("두 유효한 자료 개수가 동일하여야 합니다");

    // Every number of the second column stands beside one of the first and the counts agree,
    // so both columns hold numbers in the same rows: these rows are the pairs.
    std::vector<double> px, py;
    const std::size_t rows = std::min(in.x.size(), in.y.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (!in.x[i].numeric || !in.y[i].numeric) continue;
        px.push_back(in.x[i].value);
        py.push_back(in.y[i].value);
    }
    const char* const kTooFew = "자료의 수가 적어 분석을 수행할 수 없습니다";
    // A missing rho0 gives the same too-few refusal as fewer than five pairs.
    if (px.size() < kFewestPairs || !in.rho0) return refuse(kTooFew);
    if (allEqualOrFewer(px) || allEqualOrFewer(py)) return refuse(kSame);

    CorrelationResult r;
    const std::size_t n = px.size();
    r.n = n;
    const double dn = static_cast<double>(n);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += px[i];
        sy += py[i];
    }
    // The means come first, and the squares and products are summed from deviations. This keeps r
    // right when the data sit far from zero, such as offsets of 1e12 in the tests.
    const double mx = sx / dn, my = sy / dn;
    double sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = px[i] - mx, dy = py[i] - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // Written as !(a > b) so that a NaN sum is refused along with a spread too small to count.
    if (!(sxx > noiseFloor(n, largestMagnitude(px))) ||
        !(syy > noiseFloor(n, largestMagnitude(py))))
        return refuse(kSame);
    // The clamp keeps rounding from pushing r past ±1, which would make sqrt(1 - r*r) and atanh
    // undefined. With the six-row example, 13.5 / sqrt(17.5 * 13.5) gives r = 0.87831.
    r.r = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    // Divides by n - 1, the sample form: for the example, 13.5 / 5 = 2.7 and 17.5 / 5 = 3.5.
    r.cov = sxy / (dn - 1);
    r.vx = sxx / (dn - 1);
    r.vy = syy / (dn - 1);

    const double rho0 = static_cast<double>(*in.rho0);
    // Only an exact zero after widening the float selects the t test with n - 2 degrees of
    // freedom. Any other value uses Fisher's z, scaled by sqrt(n - 3) and referred to the standard
    // normal.
    const bool tTest = rho0 == 0;
    const double inf = std::numeric_limits<double>::infinity();
    if (tTest) {
        // When |r| is exactly 1, the statistic is an infinity carrying the sign of r, and the
        // lower tail is set to 1 or 0 without calling the library.
        r.statistic = std::abs(r.r) == 1 ? std::copysign(inf, r.r)
                                         : std::sqrt(dn - 2) * r.r / std::sqrt(1 - r.r * r.r);
        r.lower = std::isinf(r.statistic) ? (r.statistic > 0 ? 1.0 : 0.0)
                                          : lib.GetDFT(r.statistic, dn - 2);
    } else {
        r.statistic = std::abs(r.r) == 1 ? std::copysign(inf, r.r)
                                         : (std::atanh(r.r) - std::atanh(rho0)) * std::sqrt(dn - 3);
        r.lower = std::isinf(r.statistic) ? (r.statistic > 0 ? 1.0 : 0.0)
                                          : lib.GetDFNormal(r.statistic, 0, 1);
    }
    const double upper = 1 - r.lower;
    // The order is two-sided, greater, less. The two-sided value is twice the smaller tail: with t
    // = 3.674 and 4 df, lower 0.98934 and upper 0.01066 give 0.02131.
    r.p = {upper > r.lower ? 2 * r.lower : 2 * upper, upper, r.lower};
    // A percent, such as 5, becomes the fraction 0.05 that the unrounded p-values are compared
    // against.
    const double alpha = in.alphaPercent / 100;

    auto& t = r.table;
    const std::string c1 = formatGeneral(in.xColumn), c2 = formatGeneral(in.yColumn);
    // Only the cross covariance switches to 6 decimals under Fisher's z; the two variances stay at
    // 10 in both tests.
    const int covDecimals = tTest ? 10 : 6;
    t[1][1] = "1. 상관계수";
    t[2][2] = "r = " + formatGeneral(roundHalfEven(r.r, 10));
    t[3][1] = "   공분산";
    t[4][2] =
        "Covariance(" + c1 + "," + c2 + ") = " + formatGeneral(roundHalfEven(r.cov, covDecimals));
    t[5][2] = "Covariance(" + c1 + "," + c1 + ") = " + formatGeneral(roundHalfEven(r.vx, 10));
    t[6][2] = "Covariance(" + c2 + "," + c2 + ") = " + formatGeneral(roundHalfEven(r.vy, 10));
    t[7][1] = "   분산 1";
    t[7][2] = "   " + formatGeneral(roundHalfEven(r.vx, 10));
    t[8][1] = "   분산 2";
    t[8][2] = "   " + formatGeneral(roundHalfEven(r.vy, 10));
    t[10][1] = "2. 모상관계수검정";
    t[11][1] = "  A. 가설";
    t[11][2] = "귀무가설(H0)";
    t[12][1] = "  B. 검정통계량";
    t[12][2] = "대립가설(H1)";
    const std::string rho = tTest ? "0" : numtext::formatSignificant(rho0, kSingleDigits);
    const char* const relations[] = {" ≠ ", " > ", " < "};
    const int columns[] = {3, 6, 7};
    const int tailDecimals = tTest ? 10 : 6;
    // Index k follows the order of r.p and fills report columns 3, 6 and 7.
    for (int k = 0; k < 3; ++k) {
        const int c = columns[k];
        t[11][c] = "상관계수 = " + rho;
        t[12][c] = std::string("상관계수") + relations[k] + rho;
        // Under Fisher's z the one-sided tails are rounded to 6 decimals and then padded to 10, as
        // in "0.0780100000"; the two-sided value is always rounded to 10.
        const double shown = roundHalfEven(r.p[k], k == 0 ? 10 : tailDecimals);
        t[14][c] = formatFixed(shown, 10);
        // The decision uses the unrounded p-value, not the text shown above it.
        t[15][c] = r.p[k] < alpha ? "귀무가설 기각" : "귀무가설 기각못함";
        t[16][c] = formatGeneral(alpha * 100) + "%";
    }
    // The statistic appears once, in the two-sided column.
    t[13][3] = tTest ? statisticText("t", r.statistic, roundHalfEven(r.statistic, 10))
                     : statisticText("Z", r.statistic, roundHalfEven(r.statistic, 6));
    t[14][1] = "  C. 판정";
    t[14][2] = "p-값";
    t[15][2] = "판정";
    t[16][2] = "유의수준";
    return r;
}

}  // namespace tarvo::regression
