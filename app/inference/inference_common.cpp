/*
 * Thin wrappers over numtext and statlib give the inference commands their table columns, number
 * texts and interval texts. summarise turns a sample into count, mean, variance and a constant
 * flag, starting from centred sums and then overriding the mean and variance for the short and
 * constant cases. ResultTable::text reads a cell back out of a built table by column and row.
 */
#include "app/inference/inference_common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/analysis_common/centred_sums.h"
#include "app/inference/result_table.h"
#include "platform/numtext/numtext.h"
#include "statlib/table_index.h"

namespace tarvo::inference {

namespace {

// Significant digits of a single-precision number's text.
constexpr int kSingleDigits = 7;
// Places to which a p-value is rounded before it is written with six decimals.
constexpr int kPValueRound = 10;
constexpr int kSixDecimals = 6;

}  // namespace

// Both column lookups pass the degrees of freedom straight to statlib's table-column functions.
int EsttDfIndex(long long df) { return statlib::tTableColumn(df); }

int EstFDfIndex(long long df) { return statlib::fTableColumn(df); }

std::string plainText(double value) { return numtext::formatGeneral(value); }

std::string singleText(float value) {
    // Widening the float to double is exact, and writing 7 significant digits hides the float's
    // binary noise. For example, 0.1f prints as "0.1".
    return numtext::formatSignificant(static_cast<double>(value), kSingleDigits);
}

std::string sixDecimals(double value, int round) {
    // Rounding comes first, half to even at `round` places, and the six-decimal format rounds
    // again. For example, 1 − 4e-7 stays 0.9999996 at 10 places and is then written "1.000000".
    return numtext::formatFixed(numtext::roundHalfEven(value, round), kSixDecimals);
}

std::string pValueText(double p) { return sixDecimals(p, kPValueRound); }

std::string IntervalText(const std::string& lower, const std::string& upper) {
    return "(" + lower + " , " + upper + ")";
}

std::string IntervalText(double lower, double upper) {
    return IntervalText(plainText(lower), plainText(upper));
}

// For example, 0.025 becomes 2.5, written "2.5%".
std::string levelText(double alpha) { return plainText(alpha * 100) + "%"; }

double roundTo(double value, int decimals) { return numtext::roundHalfEven(value, decimals); }

SampleSummary summarise(std::span<const double> values) {
    SampleSummary s;
    s.n = values.size();
    const CentredSums sums = centredSums(values);
    s.mean = sums.mean;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // An empty sample counts as constant. The `||` short-circuits, so the end iterators
    // minmax_element returns for an empty span are never dereferenced.
    s.constant = values.empty() || *lo == *hi;
    if (s.n < 2) {
        s.variance = std::numeric_limits<double>::quiet_NaN();
    } else if (s.constant) {
        // Equal values have no spread, whatever the rounding of their mean left behind.
        s.mean = values.front();
        s.variance = 0;
    } else {
        // For 1e9+1, 1e9+2 and 1e9+3 the centred sum of squares is 2, so the variance is 2/2 = 1.
        s.variance = sums.sumSquares / static_cast<double>(s.n - 1);
    }
    return s;
}

bool finiteSummary(const SampleSummary& s) {
    // A summary of fewer than two values always fails, because its variance is NaN.
    return std::isfinite(s.mean) && std::isfinite(s.variance);
}

std::string ResultTable::text(int col, int row) const {
    std::string found;
    // The scan is linear. The last matching cell wins, and the result is an empty string when no
    // cell matches.
    for (const TableCell& cell : cells)
        if (cell.col == col && cell.row == row) found = cell.text;
    return found;
}

}  // namespace tarvo::inference
