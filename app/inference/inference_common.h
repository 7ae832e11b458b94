#pragma once

// What every interval and test command shares: the confidence levels, the column lookups of the
// quantile tables, the texts of numbers and intervals and the sample summaries. The computations
// call the statistics library through StatFunctions (app/libbind/stat_functions.h).

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "app/libbind/stat_functions.h"

namespace tarvo::inference {

// --- Confidence levels -------------------------------------------------------------------------

// One entry of `ConfidenceLevelTable`: the two-sided level's label, its normal quantile and the
// index of the same level on the statistics library's 11-level scale of upper-tail
// probabilities.
struct ConfidenceLevel {
    const char* label;
    double z;
    int libraryIndex;
};

// The 90%, 95% and 99% rows every interval of a mean, a variance or a proportion shows.
inline constexpr std::array<ConfidenceLevel, 3> kIntervalLevels = {{
    {"90.0%", 1.645, 3},
    {"95.0%", 1.96, 4},
    {"99.0%", 2.575, 7},
}};

// Upper-tail probability of each library level index 0 .. 10 (the two-sided level is 1 − 2α).
inline constexpr std::array<double, 11> kLibraryAlpha = {0.20, 0.15,  0.10,   0.05,  0.025, 0.02,
                                                         0.01, 0.005, 0.0025, 0.001, 0.0005};

// `EsttDfIndex`: the column of the t table for df ≥ 1 degrees of freedom; between tabulated
// values the next larger tabulated df (40, 50, 60, 80, 100, 120, 1000, ∞) is taken.
int EsttDfIndex(long long df);

// The column of the F table for ν ≥ 1 degrees of freedom: 1 .. 30, then 40, 60, 120 and ∞.
int EstFDfIndex(long long df);
// The largest degrees of freedom the F table holds a column of its own range for.
inline constexpr long long kLastFiniteFDf = 120;
// The largest degrees of freedom of the chi-square tables.
inline constexpr long long kLastChiDf = 800;

// --- Texts -------------------------------------------------------------------------------------

// Plain decimal text: up to 15 significant digits, no trailing zeros, "-" for negatives.
std::string plainText(double value);
// A single-precision value as plain decimal text of at most 7 significant digits.
std::string singleText(float value);
// The value rounded to `round` places, then written with exactly six decimals ("0.000000").
std::string sixDecimals(double value, int round);
// A p-value: rounded to 10 places, then written with six decimals.
std::string pValueText(double p);
// `IntervalText`: "(" + lower + " , " + upper + ")".
std::string IntervalText(const std::string& lower, const std::string& upper);
std::string IntervalText(double lower, double upper);
// The significance level α (a fraction) as the percentage the user typed: 0.05 gives "5%".
std::string levelText(double alpha);

// Rounding to `decimals` places, a tie going to the even digit.
double roundTo(double value, int decimals);

// The refusal of numbers whose squares or sums leave the range of a double.
inline constexpr const char* kTooLargeValues = "자료의 값이 너무 커서 계산할 수 없습니다";

// --- Samples -----------------------------------------------------------------------------------

// Count, mean and variance (divisor n − 1) of one sample, from centred sums. The variance is
// exactly 0 when every value is the same, and NaN for fewer than two values.
struct SampleSummary {
    std::size_t n = 0;
    double mean = 0;
    double variance = 0;
    bool constant = true;
};
SampleSummary summarise(std::span<const double> values);
// Whether the mean and the variance of a summary of two or more values are finite numbers.
bool finiteSummary(const SampleSummary& s);

// One row read from two columns: a value in either, both or neither cell.
struct PairedRow {
    bool hasFirst = false;
    bool hasSecond = false;
    double first = 0;
    double second = 0;
};

}  // namespace tarvo::inference
