#pragma once

// What the CUSUM, EWMA and moving-average charts share before their window exists: the selected
// block read as subgroups (one worksheet row per subgroup, one column per observation) with the
// refusals of each chart, and the standard deviation of single values estimated from the block.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvo {

enum class TimeWeightedChart { Cusum, Ewma, MovingAverage };

// One worksheet cell of the block: empty, or its text read as a number (empty when the text is
// not a number).
struct BlockCell {
    bool empty = true;
    std::optional<double> value;
};

// The block in reading order (the direction of the drag), row-major.
struct TimeWeightedBlock {
    std::size_t rowCount = 0;
    std::size_t columnCount = 0;
    std::vector<BlockCell> cells;

    TimeWeightedBlock() = default;
    TimeWeightedBlock(std::size_t rows, std::size_t columns)
        : rowCount(rows), columnCount(columns), cells(rows * columns) {}
    // Throws std::out_of_range outside the block.
    BlockCell& at(std::size_t row, std::size_t column);
    const BlockCell& at(std::size_t row, std::size_t column) const;
};

// Accepted subgroups: every row holds `size` numbers.
struct Subgroups {
    std::size_t size = 0;
    std::vector<double> values;  // row-major, count() × size

    std::size_t count() const { return size == 0 ? 0 : values.size() / size; }
    std::span<const double> row(std::size_t i) const {
        return std::span<const double>(values).subspan(i * size, size);
    }
};

struct TimeWeightedReading {
    Subgroups subgroups;
    std::optional<std::string> refusal;
};

// Reads the block row by row. The CUSUM chart passes over empty cells and refuses a row that is
// not full afterwards; the EWMA and moving-average charts refuse any cell that is not a number.
// `subgroupSize` is the number of selected columns.
TimeWeightedReading readTimeWeightedSubgroups(const TimeWeightedBlock& block,
                                              TimeWeightedChart chart, std::size_t subgroupSize);

// c4(n) for n = 2 … 25 to four decimals, (4n − 4)/(4n − 3) above; NaN below 2.
double c4Factor(std::size_t n);

struct SigmaEstimate {
    double sigma = 0;
    std::optional<std::string> refusal;
};

// σ of single values from the subgroups: the mean moving range of the first column over 1.128
// when the raw selection spans a single column (also whole rows or the whole sheet), otherwise
// the mean subgroup standard deviation over c4. An estimate of 0 (one value, one row, constant
// data) is refused: limits of zero width would flag every point.
SigmaEstimate estimateSigma(const Subgroups& subgroups, TimeWeightedChart chart,
                            bool singleRawColumn);

inline constexpr const char* kMsgNoValidData = "유효한 자료가 없습니다";
inline constexpr const char* kMsgInvalidData = "유효하지 않는 자료가 포함되어 있습니다";
inline constexpr const char* kMsgEmptyData = "비어있는 자료가 있습니다";
inline constexpr const char* kMsgNoValidSingle = "유효한 자료가 없습니다. ";
inline constexpr const char* kMsgInvalidColumn = "유효하지 않는 자료 열이 포함되어 있습니다. ";
inline constexpr const char* kMsgNotSuitable = "관리도를 작성하기에 적합하지 않습니다";
inline constexpr const char* kMsgSigmaNotEstimable =
    "선택된 자료로는 표준편차를 추정할 수 없습니다. 표준편차를 입력하세요";

}  // namespace tarvo
