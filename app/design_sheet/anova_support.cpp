/*
 * Gathers helpers that the design-sheet analyses share. readNonNegativeCells reads data texts in
 * column order and stops at the first empty, non-numeric or negative cell, naming its sheet
 * position through cellInColumnOrder. The largest magnitude it records feeds negligibleSS. t and F
 * values come from the StatFunctions pointers and are NaN when a pointer is missing, and
 * decisionsFor maps a p value to the texts at 5% and 1%.
 */
#include "app/design_sheet/anova_support.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/numtext/numtext.h"
#include "statlib/table_index.h"

namespace tarvo::doe {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A share of the total below which a sum of squares is nothing.
constexpr double kRelativeTolerance = 1e-12;
// Rounding error of one centred value, in units of its magnitude: the mean it
// is centred on carries a few roundings of its own.
constexpr double kNoisePerValue = 64 * DBL_EPSILON;

// The p bands of the decisions.
constexpr double kLevel5 = 0.05;
constexpr double kLevel1 = 0.01;

}  // namespace

std::optional<int> tTableColumn(int df) {
    // df below 1 has no column, so TValue95 returns NaN.
    if (df < 1) return std::nullopt;
    return statlib::tTableColumn(df);
}

double TValue95(int df, const StatFunctions& lib) {
    const std::optional<int> column = tTableColumn(df);
    // NaN also when Estt is not bound.
    if (!column || !lib.Estt) return kNaN;
    return lib.Estt(*column, kTwoSided95Row);
}

ReportGrid anovaReportGrid(int rows, double rowHeight) {
    constexpr double kNarrowWidth = 14;
    constexpr double kWideWidth = 20;  // the p column
    ReportGrid g(kAnovaReportColumns, rows);
    g.columnAlign = {kCentre, kRight, kRight, kRight, kRight, kRight};
    g.columnWidths = {kNarrowWidth, kNarrowWidth, kNarrowWidth,
                      kNarrowWidth, kNarrowWidth, kWideWidth};
    g.rowHeight = rowHeight;
    g.set(1, 1, "1. 분산분석표");
    g.align(1, 1, kLeft);
    g.setRow(2, 1, {"변동요인", "제곱합", "자유도", "평균제곱", "F0", "p-값"});
    // The headings of columns 2 to 6 are centred over right-aligned numbers; column 1 is already
    // centred by columnAlign.
    for (int c = 2; c <= kAnovaReportColumns; ++c) g.align(c, 2, kCentre);
    return g;
}

double upperTailF(double f, double df1, double df2, const StatFunctions& lib) {
    // Without GetDFF there is no probability, and the caller gets NaN.
    if (!lib.GetDFF) return kNaN;
    return 1.0 - lib.GetDFF(f, df1, df2);
}

SheetCell cellInColumnOrder(std::size_t n, int rows) {
    // rows below 1 count as 1 to avoid dividing by zero. Example: n = 7 with rows = 3 gives column
    // 3, row 2.
    const auto perColumn = static_cast<std::size_t>(std::max(rows, 1));
    return SheetCell{static_cast<int>(n / perColumn) + 1, static_cast<int>(n % perColumn) + 1};
}

Refusal invalidCellRefusal(std::optional<SheetCell> cell) {
    return Refusal{kInvalidCellMessage, true, true, cell};
}
Refusal negativeValueRefusal(SheetCell cell) {
    return Refusal{kNegativeValueMessage, true, true, cell};
}
Refusal cannotAnalyseRefusal() { return Refusal{kCannotAnalyseMessage, false, false, {}}; }

std::optional<double> cellValue(std::string_view text) { return numtext::parseNumber(text); }

CellValues readNonNegativeCells(const std::vector<std::string>& texts, std::size_t count,
                                int rows) {
    CellValues out;
    out.values.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        // An index past the end of texts counts as an empty cell.
        const std::optional<double> v = n < texts.size() ? cellValue(texts[n]) : std::nullopt;
        if (!v) {
            out.refusal = invalidCellRefusal(cellInColumnOrder(n, rows));
            return out;
        }
        if (*v < 0) {
            out.refusal = negativeValueRefusal(cellInColumnOrder(n, rows));
            return out;
        }
        out.values.push_back(*v);
        // Values are non-negative here, so the largest value is also the largest magnitude.
        out.largest = std::max(out.largest, *v);
    }
    return out;
}

bool negligibleSS(double ss, double total, std::size_t n, double largest) {
    const double noise = kNoisePerValue * std::fabs(largest);
    // Example: with n = 4 and largest = 100, noise ≈ 64·2.22e−16·100 ≈ 1.42e−12; its square times
    // 4 gives ≈ 8.1e−24, which is added to 1e−12·|total|.
    return ss <= kRelativeTolerance * std::fabs(total) + static_cast<double>(n) * noise * noise;
}

Decisions decisionsFor(double p, const std::string& noDifference, const std::string& difference) {
    // The bands are closed below: p = 0.05 is a difference at 5%, and p = 0.01 is a difference at
    // both levels.
    if (p > kLevel5) return {noDifference, noDifference};
    if (p > kLevel1) return {difference, noDifference};
    return {difference, difference};
}

}  // namespace tarvo::doe
