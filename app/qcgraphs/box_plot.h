#pragma once

// The box plot's column statistics and table: size, extremes, quartiles, median, range, IQR.
// Plain computation; the window side writes what this returns.

#include <optional>
#include <string>
#include <vector>

namespace tarvo::qcgraphs {

inline constexpr const char* kBoxPlotStartLine = "Box-Plot 및 자료 작성이 시작되었습니다";
inline constexpr const char* kBoxPlotCancelLine = "Box-Plot 및 자료 작성이 취소되었습니다";
// Columns a box plot compares at the most.
inline constexpr std::size_t kMaxBoxColumns = 10;

struct BoxStatistics {
    std::size_t n = 0;
    double maximum = 0, minimum = 0, q3 = 0, q1 = 0, median = 0, iqr = 0;
};

// The statistics of one column's cell texts; texts that are empty or not numeric are skipped.
// None for a column without values.
std::optional<BoxStatistics> boxStatistics(const std::vector<std::string>& texts);

// The eight shown values of a column's table rows, from the sample size to the IQR.
std::vector<std::string> boxTableTexts(const BoxStatistics& s);

// The labels of the table's rows 1 to 8.
const std::vector<std::string>& boxTableLabels();

// Box width and stroke length of k boxes, in symbol-size units.
int boxWidth(std::size_t k);
int boxStrokeLength(std::size_t k);

}  // namespace tarvo::qcgraphs
