#pragma once

// Helpers of the computation tests: the statistics library's own functions, as the program
// passes them, and the numbers inside an interval text.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/inference/inference_common.h"
#include "app/inference/result_table.h"
#include "app/libbind/library_stat_functions.h"
#include "platform/numtext/numtext.h"

namespace tarvo::inference::test {

inline StatFunctions library() { return libraryStatFunctions(); }

// The two bounds of "(lower , upper)"; NaN when the text has another form.
inline std::pair<double, double> bounds(const std::string& interval) {
    const auto nan = std::nan("");
    const auto comma = interval.find(" , ");
    if (interval.size() < 7 || interval.front() != '(' || interval.back() != ')' ||
        comma == std::string::npos)
        return {nan, nan};
    const auto lower = numtext::parseNumber(interval.substr(1, comma - 1));
    const auto upper =
        numtext::parseNumber(interval.substr(comma + 3, interval.size() - comma - 4));
    return {lower.value_or(nan), upper.value_or(nan)};
}

inline ::testing::AssertionResult relativelyNear(double value, double expected, double rel) {
    if (std::fabs(value - expected) <= rel * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "value " << value << ", expected " << expected << " within " << rel << " relative";
}

// Both bounds of an interval text within `rel` of the reference bounds.
inline ::testing::AssertionResult intervalNear(const std::string& interval, double lower,
                                               double upper, double rel) {
    const auto [lo, hi] = bounds(interval);
    auto a = relativelyNear(lo, lower, rel);
    if (!a) return a << " (lower bound of " << interval << ")";
    auto b = relativelyNear(hi, upper, rel);
    if (!b) return b << " (upper bound of " << interval << ")";
    return ::testing::AssertionSuccess();
}

// The report's p-value cells of the alternatives ≠, >, < in its block starting at `firstRow`.
inline std::array<std::string, 3> pTexts(const ResultTable& table, int firstRow) {
    return {table.text(3, firstRow + 3), table.text(4, firstRow + 3), table.text(5, firstRow + 3)};
}
inline std::array<std::string, 3> verdicts(const ResultTable& table, int firstRow) {
    return {table.text(3, firstRow + 4), table.text(4, firstRow + 4), table.text(5, firstRow + 4)};
}

inline const std::string kReject = "귀무가설 기각";
inline const std::string kKeep = "귀무가설 기각못함";

}  // namespace tarvo::inference::test
