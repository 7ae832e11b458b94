#pragma once

// The descriptive statistics of the selected cells: thirteen statistics of the pooled values
// and the table that shows them.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/capability/capability_common.h"

namespace tarvo::capability {

inline constexpr const char* kBasicStatCaption = "기초통계량";
inline constexpr int kBasicStatWindowKind = 0;  // table only
inline constexpr const char* kBasicStatStartLine = "기초통계량 계산이 시작되었습니다";
inline constexpr const char* kBasicStatDoneLine = "기초통계량 계산이 완료되었습니다";
inline constexpr const char* kBasicStatCancelLine = "기초통계량 계산이 취소되었습니다";

struct BasicStatistics {
    std::size_t n = 0;
    double mean = 0;           // 12 decimals
    double variance = 0;       // 12 decimals
    double stddev = 0;         // 12 decimals
    std::optional<double> cv;  // percent, 10 decimals; none when the mean is 0
    double median = 0;
    double max = 0;
    double min = 0;
    double range = 0;
    // None for fewer than three values.
    std::optional<double> q1;
    std::optional<double> q3;
    std::optional<double> iqr;
    double total = 0;
};

// A notice that does not stop the run.
struct Notice {
    std::string message;
    std::string title;
};

// Column widths, row height and font of the table (in the grid's units); column 1 is left-,
// column 2 right-aligned, the row-header column hidden.
struct BasicStatLayout {
    int columnWidth = 15;
    int rowHeight = 15;
    int fontSize = 10;
};

struct BasicStatResult {
    // Set when the data are refused; nothing below is filled then.
    std::optional<Refusal> refusal;
    BasicStatistics stats;
    std::array<std::string, 2> header{"기초통계량", "계산결과"};
    std::vector<TableRow> rows;  // 13 rows
    BasicStatLayout layout;
    // The caution about three or fewer values, shown before the window.
    std::optional<Notice> caution;
    std::string caption = kBasicStatCaption;
    int windowKind = kBasicStatWindowKind;
    std::string completionLine = kBasicStatDoneLine;
};

// Quantile of sorted values at position p (1-based, 1 ≤ p ≤ n): x(⌊p⌋) plus the fraction of p
// times the step to the next value.
double quantileAt(const std::vector<double>& sorted, double p);

// The statistics of the selection's numbers (in reading order).
BasicStatResult computeBasicStatistics(std::vector<double> values);

}  // namespace tarvo::capability
