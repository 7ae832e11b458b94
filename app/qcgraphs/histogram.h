#pragma once

// The frequency histogram of a block: classes, counts, the frequency table and the bars.
// Plain computation; the window side writes what this returns.

#include <optional>
#include <string>
#include <vector>

namespace tarvo::qcgraphs {

inline constexpr const char* kCheckTitle = "자료 확인";
inline constexpr const char* kHistogramCaption = "히스토그램";
inline constexpr const char* kHistogramStartLine = "히스토그램 및 자료 작성이 시작되었습니다";
inline constexpr const char* kHistogramDoneLine = "히스토그램 및 자료 작성이 완료되었습니다";

struct HistogramResult {
    // Warning text when the values cannot make a histogram; nothing else is set then.
    std::optional<std::string> refusal;
    std::size_t n = 0;
    int decimals = 1;
    double width = 0;
    // B(1) … B(k+1), each computed from B(1).
    std::vector<double> bounds;
    std::vector<std::size_t> frequencies;
    // Header texts of the table, the row-number column first.
    std::vector<std::string> header;
    // Seven texts per class row.
    std::vector<std::vector<std::string>> rows;
    // Grid widths of columns 1 … 7.
    std::vector<double> columnWidths;

    std::size_t classCount() const { return frequencies.size(); }
    double midpoint(std::size_t i) const { return (bounds.at(i) + bounds.at(i + 1)) / 2; }
};

// The histogram of the numbers of a block in reading order.
HistogramResult computeHistogram(const std::vector<double>& values);

}  // namespace tarvo::qcgraphs
