#pragma once

// The computations of the CUSUM, EWMA and moving-average charts of subgroup means against a
// target: the statistic, its limits and decisions, the result grid, the chart's series and
// labels, and the header with the chart's parameters.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/timeweighted/time_weighted_input.h"

namespace tarvo {

struct TimeWeightedInput {
    Subgroups subgroups;
    double target = 0;
    // σ of single values, typed or estimated; never divided by √n.
    double sigma = 1;
    bool sigmaTyped = true;
    // k (CUSUM), λ (EWMA) or the span w (moving average).
    double weight = 0;
    // h (CUSUM) or L (EWMA).
    double width = 0;
    // The x labels read from the chosen label column, one per subgroup; empty: by order.
    std::vector<std::string> xLabelTexts;
    std::string caption;
};

// The result table as numbers, each as its cell shows it: the texts are written straight into
// the window's grid when it is filled, so a long chart keeps no second copy of them.
struct TimeWeightedTable {
    int columnCount = 0;
    std::vector<std::string> headers;  // columns 1 … columnCount
    std::vector<int> columnWidths;     // columns 0 … columnCount
    std::vector<int> hiddenColumns;
    // (grid column, one value per subgroup); right-aligned number cells.
    std::vector<std::pair<int, std::vector<double>>> numbers;
    // (grid column, the value of every row).
    std::vector<std::pair<int, double>> constants;
    int decisionColumn = 0;
    bool boldDecision = false;
    std::vector<bool> marked;  // subgroups beyond a limit: "* " in red

    std::size_t rowCount() const { return marked.size(); }
};

struct TimeWeightedResult {
    std::optional<Refusal> refusal;

    int windowKind = 7;
    TimeWeightedTable table;
    // The table's header, widths and hidden columns; its rows are written from `table`.
    ResultGrid grid;
    ControlChartPanel upper;
    ControlChartPanel lower;
    std::string header;
    std::vector<std::string> logLines;
    std::string completionLine;

    // CUSUM: −C⁻ at the subgroups whose lower sum lies beyond H, else holes (series 12 to 14).
    std::vector<double> lowerSumMarks;
};

// Tabular CUSUM: C⁺ and C⁻ with their run lengths against H = hσ (12 decimals), K = kσ.
TimeWeightedResult computeCusum(const TimeWeightedInput& input);

// EWMA from z₀ = T with the exact limits T ± Lσ√(λ/(2 − λ)·(1 − (1 − λ)^2k)) as steps.
TimeWeightedResult computeEwma(const TimeWeightedInput& input);

// Mean of the last min(i, w) subgroup means with the limits T ± 3σ/√min(i, w) as steps; fewer
// than three subgroups are refused once the window exists.
TimeWeightedResult computeMovingAverage(const TimeWeightedInput& input);

// The value labels of the CUSUM chart's first y axis on the range [axisMin, axisMax]: every
// second multiple of the numbering interval the chart chooses for the data extent, magnitudes
// below 0 without a sign, and "0" at 0. A flat extent (no interval) falls back on a nice
// interval of the range, and the labels stay few whatever the interval.
std::vector<ValueLabel> cusumAxisLabels(double dataMin, double dataMax, double axisMin,
                                        double axisMax);

inline constexpr const char* kMsgTooFewSubgroups = "유효한 자료의 개수가 부족합니다";

}  // namespace tarvo
