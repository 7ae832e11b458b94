#pragma once

// The probability limits of the CV chart: the 0.135 % and 99.865 % points of the sample
// coefficient of variation (divisor n) for a subgroup size n and a population CV γ, found by
// stepping from the start values of the CV-limit tables until the integral of the CV density
// crosses the target, then widened to the chart's CV (divisor n − 1) by √(n/(n − 1)).

#include "app/libbind/stat_functions.h"

namespace tarvo {

// The panels of the 3/8 rule of every integral of the CV density (Simpson38).
inline constexpr double kCvIntegralPanels = 10000;

enum class CvLimitStatus {
    Found,
    LibraryMissing,  // a library call could not be bound
    OutsideTables,   // γ below 0.01 or above 1 has no table row
    NotFinite,       // the density gave no finite probability
    NotReached,      // the probability never reaches its target: no such point exists
};

struct CvLimits {
    CvLimitStatus status = CvLimitStatus::Found;
    double ucl = 0;  // 5 decimals
    double lcl = 0;  // 4 decimals
};

// The table column of a subgroup size: its own class, or the next larger one, except that 51 to
// 59 take the class 50 and 91 to 99 the class 90; above 100 the class 100. −1 below 2.
int CVSizeColumn(int n);

// The table row of γ cut down to whole hundredths, decided on γ as written (0.29 gives 28, not
// the 27 a floor of 100·γ in binary would give). May lie outside 0 … 99.
int CVTableRow(double gamma);

// The search of both limits. Each search steps from its start value (CVHighBT, CVLowBT) in the
// step of its band and stops at the first point whose probability (Simpson38) reaches the target;
// a search whose steps run out, or an upper point the density's mass does not really reach, gives
// NotReached. A library call that could not be bound, or a function not given, gives
// LibraryMissing.
CvLimits FindCVLimits(int n, double gamma, const StatFunctions& lib);

}  // namespace tarvo
