/*
 * Fits the least-squares line Y = a + bX to pairs read from two columns of cell texts and builds
 * the table shown with the scatter plot. computeScatter runs its checks in a fixed order, and the
 * first that fails returns its message. It then centres each pair on the means before summing
 * products, which keeps data far from zero precise. Intermediate values are rounded to fixed
 * decimals and the finished table to six; equation() turns a, b and r into header text.
 */
#include "app/qcgraphs/scatter.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo::qcgraphs {

namespace {

using numtext::roundHalfEven;

// Decimals for means and coefficients, then deviations and squared deviations, then shown values.
constexpr int kMeanDecimals = 12;
constexpr int kDeviationDecimals = 10;
constexpr int kShownDecimals = 6;

bool valid(const std::string& text) { return !text.empty() && numtext::isNumeric(text); }

// One value or none never counts as all equal; those cases fall to the count checks below.
bool allEqual(const std::vector<double>& v) {
    return v.size() >= 2 && std::all_of(v.begin(), v.end(), [&](double e) { return e == v[0]; });
}

ScatterResult refuse(const char* message, bool logCancel) {
    ScatterResult r;
    r.refusal = message;
    r.logCancel = logCancel;
    return r;
}

std::string text(double v) { return numtext::formatGeneral(v); }

}  // namespace

// a and b are shown to six decimals, r to the twelve it already has. A negative b keeps its own
// sign, giving "10.5 -2.2 X" and a minus before r; b == 0 drops the X term.
std::string ScatterResult::equation() const {
    const std::string A = text(roundHalfEven(a, kShownDecimals));
    const std::string B = text(roundHalfEven(b, kShownDecimals));
    const std::string R = text(r);
    if (b > 0) return " ( 회귀직선 : Y = " + A + " + " + B + " X,   상관계수(r) = " + R + " )";
    if (b < 0) return " ( 회귀직선 : Y = " + A + " " + B + " X,   상관계수(r) = -" + R + " )";
    return " ( 회귀직선 : Y = " + A + ",          상관계수(r) = " + R + " )";
}

ScatterResult computeScatter(const std::vector<std::string>& xTexts,
                             const std::vector<std::string>& yTexts) {
    const std::size_t rows = std::min(xTexts.size(), yTexts.size());
    std::vector<double> xs, ys;
    // A non-numeric x is skipped only when its y is non-numeric too. So every row with a valid y
    // also has a valid x, and equal counts mean xs[k] and ys[k] share a row.
    for (std::size_t i = 0; i < rows; ++i) {
        if (valid(xTexts[i]))
            xs.push_back(numtext::leadingNumber(xTexts[i]));
        else if (valid(yTexts[i]))
            return refuse("두 자료를 이용하여 분석을 수행할 수 없습니다", true);
    }
    const char* const kSame = "자료가 동일하여 분석을 수행할 수 없습니다";
    if (allEqual(xs)) return refuse(kSame, true);
    for (std::size_t i = 0; i < rows; ++i)
        if (valid(yTexts[i])) ys.push_back(numtext::leadingNumber(yTexts[i]));
    if (allEqual(ys)) return refuse(kSame, true);
    // Either side empty, or some x lacks its y.
    if (xs.empty() || ys.empty() || xs.size() != ys.size())
        return refuse("산점도는 유효한 자료 개수가 동일하여야 합니다", true);
    if (xs.size() == 1) return refuse("유효한 자료 개수가 2개 이상이어야 합니다", true);

    const double n = static_cast<double>(xs.size());
    double sx = 0, sy = 0;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        sx += xs[k];
        sy += ys[k];
    }
    // syy and every deviation below use these rounded means.
    const double mx = roundHalfEven(sx / n, kMeanDecimals);
    const double my = roundHalfEven(sy / n, kMeanDecimals);
    double syy = 0;
    for (double y : ys) syy += (y - my) * (y - my);
    ScatterResult r;
    std::array<double, 6> sums{};
    std::vector<std::array<double, 6>> table;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const double dx = xs[k] - mx, dy = ys[k] - my;
        // Columns: x, y, the two deviations, their product (left unrounded here), and the squared
        // x deviation.
        const std::array<double, 6> row{xs[k],
                                        ys[k],
                                        roundHalfEven(dx, kDeviationDecimals),
                                        roundHalfEven(dy, kDeviationDecimals),
                                        dx * dy,
                                        roundHalfEven(dx * dx, kDeviationDecimals)};
        for (std::size_t c = 2; c < 6; ++c) sums[c] += row[c];
        table.push_back(row);
    }
    const double sxy = sums[4], sxx = sums[5];
    // Rounding can make sxx zero for distinct x: 1.000001, 1.000002, 1.000003 give squared
    // deviations of 1e-12, which are 0 at ten decimals. This refusal asks for no cancel line.
    if (syy == 0 || sxx == 0) return refuse("선택한 자료로는 분석을 수행할 수 없습니다", false);
    r.b = roundHalfEven(sxy / sxx, kMeanDecimals);
    r.a = roundHalfEven(my - r.b * mx, kMeanDecimals);
    // Only the magnitude of r is kept; equation() adds the minus sign when b < 0.
    r.r = roundHalfEven(std::sqrt(sxy * sxy / (sxx * syy)), kMeanDecimals);
    // The totals row shows the means in its first two columns, which the loop never summed.
    sums[0] = mx;
    sums[1] = my;
    table.push_back(sums);
    for (std::array<double, 6>& row : table)
        for (double& v : row) v = roundHalfEven(v, kShownDecimals);
    r.table = std::move(table);
    r.x = std::move(xs);
    r.y = std::move(ys);
    return r;
}

}  // namespace tarvo::qcgraphs
