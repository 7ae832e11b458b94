/*
 * Rounds doubles half to even at a chosen number of decimals, and turns them into %.15g text for
 * grids and labels, with NaN as empty text.
 */
#include "app/ctlchart/chart_numbers.h"

#include <cmath>
#include <cstdio>

namespace tarvo::ctl {

double roundHalfEven(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    // Beyond 2^52 a double has no fractional part left to round.
    if (std::fabs(scaled) >= 4503599627370496.0) return v;
    const double down = std::floor(scaled);
    const double fraction = scaled - down;
    double whole = down;
    // A fraction of exactly 0.5 rounds up only from an odd floor: 1.25 at one decimal scales to
    // 12.5, floor 12 is even, giving 1.2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) whole = down + 1.0;
    return whole / scale;
}

std::string generalText(double v) {
    if (std::isnan(v)) return {};
    // %.15g would print −0 as "-0".
    if (v == 0) return "0";  // also for −0
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    return buffer;
}

}  // namespace tarvo::ctl
