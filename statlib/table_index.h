// Index arguments of the table exports of TarvoLIB and TarvoLIB2.
#ifndef TARVO_STATLIB_TABLE_INDEX_H
#define TARVO_STATLIB_TABLE_INDEX_H

#include <cmath>
#include <optional>

namespace tarvo::statlib {

// The argument cut toward zero (3.9 → 3, −0.5 → 0), or nothing when the cut value lies outside
// 0 .. size−1 or the argument is NaN. An index outside a table never
// reads outside the array.
inline std::optional<int> tableIndex(double v, int size) {
    if (!(v > -1.0 && v < static_cast<double>(size))) return std::nullopt;
    return static_cast<int>(std::trunc(v));
}

}  // namespace tarvo::statlib

#endif
