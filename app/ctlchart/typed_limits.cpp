#include "app/ctlchart/typed_limits.h"

#include <cmath>

#include "platform/numtext/numtext.h"

namespace tarvo {

bool statisticCanBeNegative(ControlStatistic statistic) {
    switch (statistic) {
        case ControlStatistic::Xbar:
        case ControlStatistic::X:
            return true;
        case ControlStatistic::R:
        case ControlStatistic::S:
        case ControlStatistic::MR:
        case ControlStatistic::P:
        case ControlStatistic::NP:
        case ControlStatistic::C:
        case ControlStatistic::U:
        case ControlStatistic::CV:
            return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

bool typedLimitsValid(const TypedLimitValues& limits, ControlStatistic statistic) {
    if (!limits.ucl || !limits.cl || !limits.lcl) return false;
    const double ucl = *limits.ucl;
    const double cl = *limits.cl;
    const double lcl = *limits.lcl;
    // Rejects infinities, which the ordering alone would accept, for example an infinite UCL.
    if (!std::isfinite(ucl) || !std::isfinite(cl) || !std::isfinite(lcl)) return false;
    if (!(cl < ucl && lcl < cl && lcl < ucl)) return false;
    // The LCL is left unchecked here, so zero or a negative LCL passes for every statistic.
    if (!statisticCanBeNegative(statistic) && !(ucl > 0 && cl > 0)) return false;
    return true;
}

bool typedLimitsValid(std::string_view ucl, std::string_view cl, std::string_view lcl,
                      ControlStatistic statistic) {
    return typedLimitsValid(TypedLimitValues{numtext::parseNumber(ucl), numtext::parseNumber(cl),
                                             numtext::parseNumber(lcl)},
                            statistic);
}

ControlLines typedControlLines(double ucl, double cl, double lcl) {
    // The factor of the typed 2σ lines, six sixes in place of 2/3.
    constexpr double kTwoThirds = 0.666666;
    ControlLines lines;
    lines.ucl = ucl;
    lines.cl = cl;
    lines.lcl = lcl;
    // Example: for 10, 5 and 1, upper2s = 5 + 0.666666·5 = 8.33333 and lower2s = 5 − 0.666666·4 =
    // 2.333336.
    lines.upper2s = cl + kTwoThirds * std::fabs(ucl - cl);
    lines.lower2s = cl - kTwoThirds * std::fabs(lcl - cl);
    return lines;
}

}  // namespace tarvo
