#pragma once

// Control limits typed by the user for a chart "for control": their check and their 2σ lines.

#include <optional>
#include <string_view>

#include "app/ctlchart/run_rules.h"

namespace tarvo {

// The statistic a control chart plots.
enum class ControlStatistic { Xbar, X, R, S, MR, P, NP, C, U, CV };

// Whether the statistic can lie at or below zero: means and single values can, ranges,
// deviations, counts, proportions and coefficients of variation cannot.
bool statisticCanBeNegative(ControlStatistic statistic);

// One typed set; a box that is empty or not numeric is std::nullopt.
struct TypedLimitValues {
    std::optional<double> ucl;
    std::optional<double> cl;
    std::optional<double> lcl;
};

inline constexpr std::string_view kTypedLimitsRefusedMessage =
    "입력 값이 비어있거나 유효하지 않습니다";
inline constexpr std::string_view kTypedLimitsRefusedTitle = "자료 확인";

// All three numbers present and LCL < CL < UCL; for a statistic that cannot be negative also
// UCL > 0 and CL > 0. The LCL may be zero or negative in either case.
bool typedLimitsValid(const TypedLimitValues& limits, ControlStatistic statistic);

// The same check on the texts of the three boxes, read with the worksheet's number grammar.
bool typedLimitsValid(std::string_view ucl, std::string_view cl, std::string_view lcl,
                      ControlStatistic statistic);

// The chart lines of typed limits: the 2σ lines lie two thirds of the way from the centre line to
// each limit (factor 0.666666), unrounded.
ControlLines typedControlLines(double ucl, double cl, double lcl);

}  // namespace tarvo
