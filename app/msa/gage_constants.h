// The constant d2* of the average-and-range method: the expected average
// range of g ranges of m measurements each, in standard deviations. Ranges
// and differences of averages become standard deviations by dividing by it.
#pragma once

#include <optional>

namespace tarvo::msa {

// Subgroup sizes of the printed table; g above its last column takes the
// limit of many ranges, the control-chart constant d2(m).
inline constexpr int kTabulatedMinM = 2;
inline constexpr int kTabulatedMaxM = 15;
inline constexpr int kTabulatedMaxG = 15;
// The part-to-part spread of up to this many parts (one range, g = 1) is
// served beyond the printed rows.
inline constexpr int kSingleRangeMaxM = 100;

// d2*(m, g) for m = 2 .. 15 and any g >= 1 from the printed table; for a
// single range (g = 1) also for m = 16 .. 100, where d2* is the root mean
// square of the range, sqrt(d2(m)^2 + d3(m)^2), taken to the table's three
// decimals. Nothing for any other m or g: no range exists for m = 1, and
// the table has no column for g < 1.
std::optional<double> GageD2Star(int m, int g);

}  // namespace tarvo::msa
