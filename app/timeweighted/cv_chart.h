#pragma once

// The computation of the CV chart: each subgroup's coefficient of variation (standard deviation
// over mean), the estimate of the population CV, and the window's table, series and labels for
// typed limits or the probability limits.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/subgroup_stats.h"

namespace tarvo {

struct CvReading {
    std::vector<double> cvs;  // one per subgroup, in reading order, 12 decimals
    int subgroupSize = 0;     // n, the same for every subgroup
    std::size_t valueCount = 0;
    std::optional<std::string> refusal;
};

// Every cell of the block must hold a number; a subgroup whose mean is 0 has no CV.
CvReading readCvSubgroups(const CellBlock& block);

// The mean of the subgroup CVs to 6 decimals.
double estimateCv(const std::vector<double>& cvs);

struct CvChartInput {
    std::vector<double> cvs;
    double ucl = 0;
    double cl = 0;
    double lcl = 0;
    // Limits found from the data are checked to lie on both sides of their midpoint.
    bool computedLimits = false;
    // The x labels read from the chosen label column, one per subgroup; empty: by order.
    std::vector<std::string> xLabelTexts;
};

struct CvChartResult {
    std::optional<Refusal> refusal;

    int windowKind = 6;
    ResultGrid grid;
    ControlChartPanel upper;
    ControlChartPanel lower;  // never shown
    std::vector<std::string> logLines;
    std::string completionLine;
};

CvChartResult computeCvChart(const CvChartInput& input);

// At least this many values are needed for a CV chart.
inline constexpr std::size_t kCvLeastValues = 10;

inline constexpr const char* kMsgCvInvalidCell =
    "유효하지 않은 자료가 포함되어 있습니다. 자료를 확인하세요";
inline constexpr const char* kMsgCvEmptyColumn = "유효한 자료가 없는 열이 있습니다";
inline constexpr const char* kMsgCvZeroMean = "평균이 0인 시료군이 있어 CV값을 구할 수 없습니다";
inline constexpr const char* kMsgCvTooFew = "관리도는 최소한 10개 이상의 데이터를 요구됩니다. ";
inline constexpr const char* kMsgCvUnfit = "관리도를 작성하기에 CV값이 적합하지 않습니다";
inline constexpr const char* kMsgCvNoLimits =
    "선택된 자료의 CV값과 시료군의 크기로는 관리한계를 구할 수 없습니다";
inline constexpr const char* kCvStartLine = "CV 관리도 작성이 시작되었습니다";
inline constexpr const char* kCvCompletionLine = "CV 관리도 작성이 완료되었습니다";
inline constexpr const char* kCvCancelLine = "CV 관리도 작성이 취소되었습니다";

}  // namespace tarvo
