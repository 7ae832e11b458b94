#pragma once

// Subgroup statistics of a worksheet block whose rows are subgroups and whose columns are the
// observations of a subgroup, with the handling of empty or non-numeric cells.

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvo {

// The block as the window read it, row by row in reading order (the direction of the drag), each
// row's cells in reading order. A cell that is empty or not numeric is std::nullopt.
struct CellBlock {
    std::size_t rowCount = 0;
    std::size_t columnCount = 0;
    std::vector<std::optional<double>> cells;  // row-major, rowCount × columnCount

    CellBlock() = default;
    CellBlock(std::size_t rows, std::size_t columns)
        : rowCount(rows), columnCount(columns), cells(rows * columns) {}

    // Throws std::out_of_range outside the block.
    const std::optional<double>& at(std::size_t row, std::size_t column) const;
    std::optional<double>& at(std::size_t row, std::size_t column);
};

// What an empty or non-numeric cell means.
enum class EmptyCellRule {
    // Every cell must hold a number.
    RefuseAny,
    // A column without any number in the whole block is ignored; elsewhere a missing number
    // fails, so all subgroups keep one size.
    SkipEmptyColumns,
    // Missing numbers are left out; subgroups may differ in size.
    SkipEmptyCells,
};

struct SubgroupStats {
    std::size_t count = 0;
    double mean = 0;
    double min = 0;
    double max = 0;
    double range = 0;
    // Sample standard deviation (n − 1), two-pass; NaN for fewer than two values.
    double stddev = 0;
};

struct SubgroupReading {
    // One entry per subgroup read; on a failure, the subgroups before the failing row.
    std::vector<SubgroupStats> groups;
    // Row (0-based) whose cells break the rule; empty when every row passed.
    std::optional<std::size_t> failedRow;
    bool failed() const { return failedRow.has_value(); }
};

// Number of rows whose first cell holds a number.
std::size_t countRowsWithFirstValue(const CellBlock& block);

// Reads the subgroups in row order and stops at the first row that breaks `rule`.
// A row without any number under SkipEmptyCells gives a subgroup of count 0 (mean NaN).
SubgroupReading readSubgroups(const CellBlock& block, EmptyCellRule rule);

// Statistics of one set of values (count 0: mean, min, max, range NaN).
SubgroupStats subgroupStats(const std::vector<double>& values);

// Compensated (Neumaier) sum: the total of many subgroup means stays exact to the last digits.
class StableSum {
public:
    void add(double v);
    double value() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

}  // namespace tarvo
