// Helpers of the statlib tests: printed-value comparison and relative tolerance.
#ifndef TARVO_STATLIB_TEST_SUPPORT_H
#define TARVO_STATLIB_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace tarvo::statlib::test {

// Number of decimals of a printed value such as "0.9772499" (7).
inline int decimalsOf(const std::string& printed) {
    auto dot = printed.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(printed.size() - dot - 1);
}

// The value written with the printed value's number of decimals equals the printed text.
inline ::testing::AssertionResult matchesPrinted(double value, const std::string& printed) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimalsOf(printed), value);
    std::string text = buf;
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        bool allZero = text.find_first_not_of("-0.") == std::string::npos;
        if (allZero) text.erase(0, 1);
    }
    if (text == printed) return ::testing::AssertionSuccess();
    char full[64];
    std::snprintf(full, sizeof full, "%.17g", value);
    return ::testing::AssertionFailure()
           << "value " << full << " prints as " << text << ", expected " << printed;
}

inline ::testing::AssertionResult relativelyNear(double value, double expected, double rel) {
    double diff = std::fabs(value - expected);
    if (diff <= rel * std::fabs(expected)) return ::testing::AssertionSuccess();
    char buf[160];
    std::snprintf(buf, sizeof buf, "value %.17g, expected %.17g, relative error %.3g > %.3g", value,
                  expected, diff / std::fabs(expected), rel);
    return ::testing::AssertionFailure() << buf;
}

}  // namespace tarvo::statlib::test

#endif
