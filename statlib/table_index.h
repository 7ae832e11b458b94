// Index arguments of the table exports of TarvoLIB and TarvoLIB2.
#ifndef TARVO_STATLIB_TABLE_INDEX_H
#define TARVO_STATLIB_TABLE_INDEX_H

#include <array>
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

namespace detail {

// Past df 30 a column serves every df up to the one it is tabulated for.
struct DfColumn {
    long long lastDf;
    int column;
};
inline constexpr long long kLastSingleDf = 30;
inline constexpr std::array<DfColumn, 7> kTColumnsAbove30{{
    {40, 30}, {50, 31}, {60, 32}, {80, 33}, {100, 34}, {120, 35}, {1000, 36}}};
inline constexpr int kTInfinityColumn = 37;
inline constexpr std::array<DfColumn, 3> kFColumnsAbove30{{{40, 30}, {60, 31}, {120, 32}}};
inline constexpr int kFInfinityColumn = 33;

template <std::size_t N>
int dfColumn(long long df, const std::array<DfColumn, N>& above30, int infinityColumn) {
    if (df < 1) return 0;
    if (df <= kLastSingleDf) return static_cast<int>(df - 1);
    for (const DfColumn& range : above30)
        if (df <= range.lastDf) return range.column;
    return infinityColumn;
}

}  // namespace detail

// The column of the t table (Estt's first index) for df degrees of freedom: df − 1 up to 30, then
// the next larger tabulated df (40, 50, 60, 80, 100, 120, 1000, infinity). Below 1, column 0.
inline int tTableColumn(long long df) {
    return detail::dfColumn(df, detail::kTColumnsAbove30, detail::kTInfinityColumn);
}

// The column of the F table (EstF's indexes) for ν degrees of freedom: ν − 1 up to 30, then 40,
// 60, 120 and infinity. Below 1, column 0.
inline int fTableColumn(long long df) {
    return detail::dfColumn(df, detail::kFColumnsAbove30, detail::kFInfinityColumn);
}

}  // namespace tarvo::statlib

#endif
