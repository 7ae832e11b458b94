#pragma once

// What the analyses of variance share: the 95% t value from the library's t table and the
// verdict rule of the table.

#include <string>
#include <vector>

#include "app/libbind/stat_functions.h"

namespace tarvo::anova {

inline constexpr const char* kCheckTitle = "자료 확인";
inline constexpr const char* kNotComputable = "본 자료로는 분석을 수행할 수 없습니다";
inline constexpr const char* kUnequalReplication = "자료의 실험 반복수가 일치하지 않습니다";
inline constexpr const char* kTwoColumnsUnusable = "두 자료를 이용하여 분석을 수행할 수 없습니다";
inline constexpr const char* kInvalidFactor = "유효하지 않은 인자변수가 포함되어 있습니다";
inline constexpr const char* kNotConfirmed = "자료를 먼저 선택하여 주십시요";

// The column of the library's t table for `df` degrees of freedom: df itself up to 30, then the
// next larger tabulated df (40, 50, 60, 80, 100, 120, 1000, infinity).
int tTableColumn(long long df);
// The two-sided 95% t value for `df` (the table's upper-tail 0.025 row).
double t95(long long df, const StatFunctions& lib);

// The verdicts at 5% and 1% from an unrounded p: significant when p is at or below the level.
struct Verdicts {
    std::string at5, at1;
};
Verdicts verdicts(double p, const std::string& difference, const std::string& noDifference);

// A report written into a result grid: texts by row and column, both from 1; an empty text
// leaves its cell empty.
class ReportTable {
public:
    explicit ReportTable(int columns) : columns_(columns) {}
    int columns() const { return columns_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    // Grows the table to reach (row, col).
    std::string& at(int row, int col);
    const std::string& text(int row, int col) const;
    void setRowCount(int rows);

private:
    int columns_;
    std::vector<std::vector<std::string>> rows_;
};

// A number as the report writes it: rounded to `decimals`, in the general text form.
std::string number(double value, int decimals);

// The common y range of the level-mean chart: both y axes start from the chart's automatic
// limits; an extreme that a mean or an interval limit reaches is widened away from the data by
// a step of its last decimal (or 1% of its size for a whole number), so that no mark sits on
// the frame and none is cut off.
struct MeanAxisInput {
    double autoMax2, autoMax3, autoMin2, autoMin3;  // the two y axes' automatic limits
    double dataMax2;                                // the largest mean
    double dataMin2, dataMin3;                      // the smallest mean and interval limit
};
struct AxisRange {
    double min, max;
};
AxisRange fitMeanAxis(const MeanAxisInput& in);
// The decimals of a value's fractional part as a single-precision number shows it
// (0.25 -> 2); -1 for a whole number.
int decimalCount(double v);

}  // namespace tarvo::anova
