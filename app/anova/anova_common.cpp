/*
 * Helpers shared by the analyses of variance. They cover the 95% t value looked up in the
 * library's t table, the 5% and 1% verdicts, and a 1-based text table that the reports are written
 * into. They also cover number text made by half-even rounding, and the level-mean chart's y
 * range, which widens the chart's automatic limits by a step taken from decimalCount.
 */
#include "app/anova/anova_common.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext/numtext.h"
#include "statlib/table_index.h"

namespace tarvo::anova {

namespace {

// The t table's row of the upper-tail probability 0.025.
constexpr double kRow95 = 4;

}  // namespace

int tTableColumn(long long df) { return statlib::tTableColumn(df); }

double t95(long long df, const StatFunctions& lib) { return lib.Estt(tTableColumn(df), kRow95); }

Verdicts verdicts(double p, const std::string& difference, const std::string& noDifference) {
    // Example: p 0.03 gives difference at 5% and noDifference at 1%, while p exactly 0.01 gives
    // difference at both levels.
    return {p <= 0.05 ? difference : noDifference, p <= 0.01 ? difference : noDifference};
}

// row and col must be at least 1. Reaching past the end grows the rows, and only the addressed
// row's cells, so rows may differ in length.
std::string& ReportTable::at(int row, int col) {
    if (row > rowCount()) setRowCount(row);
    auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (col > static_cast<int>(cells.size())) cells.resize(static_cast<std::size_t>(col));
    return cells[static_cast<std::size_t>(col - 1)];
}

const std::string& ReportTable::text(int row, int col) const {
    static const std::string kEmpty;
    // Outside the table, or past the end of a short row, the shared empty string is returned,
    // which writeTexts then skips.
    if (row < 1 || row > rowCount() || col < 1) return kEmpty;
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    return col <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(col - 1)]
                                                 : kEmpty;
}

void ReportTable::setRowCount(int rows) {
    rows_.resize(static_cast<std::size_t>(std::max(0, rows)));
}

std::string number(double value, int decimals) {
    return numtext::formatGeneral(numtext::roundHalfEven(value, decimals));
}

int decimalCount(double v) {
    // Example: -12.5 has floor -13 and fraction 0.5, whose text 0.5 gives 1. For 12 the fraction
    // is 0, the text is 0, and the result is -1.
    const double fraction = v - std::floor(v);
    const std::string text =
        numtext::formatSignificant(static_cast<double>(static_cast<float>(fraction)), 7);
    const std::size_t point = text.find('.');
    const std::size_t exponent = text.find('E');
    if (exponent != std::string::npos) {
        // A tiny fraction in exponent form: its mantissa's decimals plus the exponent's shift.
        const int shift = -std::stoi(text.substr(exponent + 1));
        const int mantissa =
            point == std::string::npos ? 0 : static_cast<int>(exponent - point - 1);
        return mantissa + shift;
    }
    if (point == std::string::npos) return text == "0" ? -1 : 0;
    return static_cast<int>(text.size() - point - 1);
}

namespace {

// One step of the last decimal of v beyond it, or 1% of its size for a whole number.
double widenedMax(double m) {
    const int c = decimalCount(m);
    // Example: 12 has no decimals and becomes 12 + 0.12 = 12.12.
    if (c < 1) return m + 0.01 * std::abs(m);
    // Example: 3.456 rounds to 3.46, which is above it and is kept. 3.451 rounds to 3.45, which is
    // not above it, so 0.01 is added to give 3.46.
    double widened = numtext::roundHalfEven(m, c - 1);
    if (!(widened > m)) widened += std::pow(10.0, 1 - c);
    return widened;
}

double widenedMin(double m) {
    const int c = decimalCount(m);
    if (c < 1) return m - 0.01 * std::abs(m);
    // Example: 2.345 has 3 decimals and drops by 0.01 to 2.335, and -12.5 has 1 decimal and drops
    // by 1 to -13.5.
    return m - std::pow(10.0, 1 - c);
}

}  // namespace

AxisRange fitMeanAxis(const MeanAxisInput& in) {
    AxisRange range{std::min(in.autoMin2, in.autoMin3), std::max(in.autoMax2, in.autoMax3)};
    if (in.dataMax2 >= range.max) range.max = widenedMax(std::max(in.dataMax2, range.max));
    // Only an automatic minimum that a data minimum equals exactly is widened. With data minima of
    // 5 and 4, a second-axis minimum of 0 stays 0.
    if (in.dataMin2 == range.min || in.dataMin3 == range.min) range.min = widenedMin(range.min);
    // Whatever the chart chose, every mean and limit stays inside.
    range.max = std::max(range.max, in.dataMax2);
    range.min = std::min({range.min, in.dataMin2, in.dataMin3});
    return range;
}

}  // namespace tarvo::anova
