// The automatic axis range the chart chooses when an axis minimum, maximum or numbering
// interval is left to it ("nice numbers").
//
// Algorithm, for data extents lo..hi:
//  1. Non-finite extents count as 0..1; lo > hi are swapped.
//  2. A span of zero is widened to lo - d .. hi + d with d = 10% of |lo| (0.5 when lo is 0),
//     so a single value sits in the middle of the axis.
//  3. The interval is the smallest number 1, 2 or 5 times a power of ten that divides the span
//     into at most kMaxIntervals parts.
//  4. The minimum is the largest multiple of the interval not above lo, the maximum the
//     smallest multiple not below hi. A bound that already lies on a multiple stays, so
//     data ending at 20 with interval 5 gives the maximum 20.
// A fixed bound replaces step 4 for that end; the interval is then chosen for the span from
// the fixed bound to the data's other end.
#pragma once

#include <optional>

namespace tarvo::chart {

inline constexpr int kMaxIntervals = 8;

struct AxisScale {
    double min = 0.0;
    double max = 1.0;
    double step = 0.2;  // the numbering interval
    bool operator==(const AxisScale&) const = default;
};

// The smallest 1-2-5 number not below raw (raw > 0 and finite; anything else gives 1).
double NiceStep(double raw);

// The scale for data extents lo..hi, with optional fixed bounds.
AxisScale NiceScale(double lo, double hi, std::optional<double> fixedMin = std::nullopt,
                    std::optional<double> fixedMax = std::nullopt);

}  // namespace tarvo::chart
