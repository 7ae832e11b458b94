/*
 * Turns a block of optional cell numbers into statistics per row, each row being a subgroup.
 * readSubgroups walks the rows in order and keeps each row's present numbers as its EmptyCellRule
 * allows. It hands those numbers to subgroupStats, which takes the mean from a StableSum and the
 * sample deviation from a second pass over centred values. Reading stops at the first row that
 * breaks the rule and keeps the groups already made.
 */
#include "app/ctlchart/subgroup_stats.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarvo {

const std::optional<double>& CellBlock::at(std::size_t row, std::size_t column) const {
    // Checked before indexing because the flat index can stay inside cells for a bad column: in a
    // 2×2 block, at(0, 2) would give index 2, which is cell (1, 0).
    if (row >= rowCount || column >= columnCount) throw std::out_of_range("cell outside block");
    return cells.at(row * columnCount + column);
}

std::optional<double>& CellBlock::at(std::size_t row, std::size_t column) {
    if (row >= rowCount || column >= columnCount) throw std::out_of_range("cell outside block");
    return cells.at(row * columnCount + column);
}

// The part of v lost in rounding t is recovered from whichever operand is larger. Example: with
// sum_ 1e16, adding 1.0 gives t = 1e16, and (1e16 − 1e16) + 1 puts 1 into compensation_.
void StableSum::add(double v) {
    const double t = sum_ + v;
    // Subtracting t from the larger operand is exact, so the recovered term is the true rounding
    // error.
    if (std::fabs(sum_) >= std::fabs(v))
        compensation_ += (sum_ - t) + v;
    else
        compensation_ += (v - t) + sum_;
    sum_ = t;
}

SubgroupStats subgroupStats(const std::vector<double>& values) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    SubgroupStats s;
    s.count = values.size();
    // Count 0 makes every statistic NaN instead of dividing by zero.
    if (values.empty()) {
        s.mean = s.min = s.max = s.range = s.stddev = nan;
        return s;
    }
    StableSum sum;
    s.min = s.max = values.front();
    for (double v : values) {
        sum.add(v);
        if (v < s.min) s.min = v;
        if (v > s.max) s.max = v;
    }
    s.mean = sum.value() / static_cast<double>(s.count);
    s.range = s.max - s.min;
    // With one value, n − 1 is zero, so the deviation is NaN while the mean, min, max and range
    // (0) stay valid.
    if (s.count < 2) {
        s.stddev = nan;
        return s;
    }
    StableSum squares;
    // Centring before squaring keeps the small spread around a large offset such as 1e8 from being
    // lost.
    for (double v : values) squares.add((v - s.mean) * (v - s.mean));
    s.stddev = std::sqrt(squares.value() / static_cast<double>(s.count - 1));
    return s;
}

std::size_t countRowsWithFirstValue(const CellBlock& block) {
    // A block without columns gives 0 and never calls at(r, 0), which would throw.
    if (block.columnCount == 0) return 0;
    std::size_t count = 0;
    for (std::size_t r = 0; r < block.rowCount; ++r)
        if (block.at(r, 0).has_value()) ++count;
    return count;
}

SubgroupReading readSubgroups(const CellBlock& block, EmptyCellRule rule) {
    SubgroupReading reading;
    reading.groups.reserve(block.rowCount);

    // Whether a column holds a number in any row, found once for the whole block.
    std::vector<bool> columnUsed(block.columnCount, false);
    // Found before any row is read, so a gap in an early row fails when the column holds a number
    // in a later row.
    if (rule == EmptyCellRule::SkipEmptyColumns) {
        for (std::size_t r = 0; r < block.rowCount; ++r)
            for (std::size_t c = 0; c < block.columnCount; ++c)
                if (block.at(r, c).has_value()) columnUsed[c] = true;
    }

    std::vector<double> values;
    values.reserve(block.columnCount);
    for (std::size_t r = 0; r < block.rowCount; ++r) {
        values.clear();
        bool broken = false;
        for (std::size_t c = 0; c < block.columnCount; ++c) {
            const std::optional<double>& cell = block.at(r, c);
            if (cell) {
                values.push_back(*cell);
                continue;
            }
            // Under SkipEmptyCells an empty cell is never a failure; it is only left out of
            // values.
            if (rule == EmptyCellRule::RefuseAny ||
                (rule == EmptyCellRule::SkipEmptyColumns && columnUsed[c])) {
                broken = true;
                break;
            }
        }
        // groups then hold only the rows before r.
        if (broken) {
            reading.failedRow = r;
            return reading;
        }
        reading.groups.push_back(subgroupStats(values));
    }
    return reading;
}

}  // namespace tarvo
