#pragma once

// `TestReportTable`: the 6-row by 5-column block in which every test command reports its null
// hypothesis, the three alternatives (≠, >, <), the statistic, the p-values, the verdicts and the
// significance level.

#include <array>
#include <string>

#include "app/inference/result_table.h"

namespace tarvo::inference {

// p-values of the three alternatives.
struct Tails {
    double twoSided = 0;
    double upper = 0;  // alternative >
    double lower = 0;  // alternative <
};

// Twice the smaller tail; equal tails give twice the upper one.
double twoSidedOf(double upper, double lower);
// p(>) = 1 − F(T), p(<) = F(T), p(≠) twice the smaller, for the distribution function's value
// F(T) at the statistic.
Tails tailsFromCdf(double cdfAtStatistic);

// "귀무가설 기각" when p < α, else "귀무가설 기각못함" (a p-value equal to α is not rejected).
const char* verdict(double p, double alpha);

// The hypothesis texts of the columns ≠, >, <: the null hypothesis (the same in all three) and
// the alternatives, each `subject` + relation + `value`, for example "모평균 = 5", "모평균 ≠ 5".
struct Hypotheses {
    std::string null;
    std::array<std::string, 3> alternatives;
};
Hypotheses hypotheses(const std::string& subject, const std::string& value);

struct ReportBlock {
    Hypotheses hypotheses;
    std::string statistic;  // "t = 1.5", "Z = 2.000000", ...
    Tails p;
    double alpha = 0;  // the significance level as a fraction
};

// Writes the block with its first row at `firstRow` (columns 1 to 5).
void writeReportBlock(ResultTable& table, int firstRow, const ReportBlock& block);

// The report's widths are given in the units of its design; the grid shows them this much
// wider, in the same proportions, so that the longest label ("2. 검정통계량") and verdict
// ("귀무가설 기각못함") fit their cells at font size 11.
inline constexpr double kReportWidthScale = 1.25;

// The report grid: 5 columns and `rows` rows, the header row hidden, column 1 left-aligned and
// columns 2 to 5 centred in font size 11, every row 15 high, the given widths of columns 1 to 5
// (scaled by kReportWidthScale).
ResultTable reportTable(int rows, const std::array<double, 5>& widths);

// A window of one report block at rows 1 to 6.
Outcome singleReport(const ReportBlock& block, const std::array<double, 5>& widths);

// The widths most reports use; column 3 is 15 or 25 wide by command.
inline constexpr std::array<double, 5> kReportWidthsNarrow = {10, 12, 15, 15, 15};
inline constexpr std::array<double, 5> kReportWidthsWide = {10, 12, 25, 15, 15};

}  // namespace tarvo::inference
