#pragma once

// The computation of the p chart (fraction nonconforming): one sample per row with its size and
// its count, the centre line, the limits and 2σ lines of every sample from its own size (drawn
// as steps), the result grid, the lower chart's series and labels, and the refusals.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ctlchart/control_chart_result.h"
#include "app/ctlchart/run_rules.h"

namespace tarvo {

struct PChartSample {
    std::optional<double> size;  // empty: the cell is empty or not numeric
    std::optional<double> count;
};

// The upper and lower 3σ limit of a sample of size n around p̄; empty when the statistics
// library cannot give it.
using PLimitFunction = std::function<std::optional<double>(double pbar, double n)>;

struct PChartInput {
    std::vector<PChartSample> samples;  // in reading order
    PLimitFunction upperLimit;
    PLimitFunction lowerLimit;
    // The x labels read from the chosen label column, one per sample; empty: by order.
    std::vector<std::string> xLabelTexts;
};

// The limit steps of the samples: UCL, LCL, upper 2σ, lower 2σ.
using PLimitSteps = LimitSteps;

// The per-sample values of a chart whose limits follow the sample size, as the table shows them.
struct RateChartValues {
    std::vector<double> statistic;
    std::vector<double> ucl, lcl, u2, l2;
    double centre = 0;       // the centre line the chart and the run rules use
    double shownCentre = 0;  // as the table and the label show it
    std::string yTitle;
};

struct RateChartResult {
    std::optional<Refusal> refusal;
    // The statistics library could not give a limit: the run ends as cancelled.
    bool bindingFailed = false;

    int windowKind = 7;
    ResultGrid grid;
    ControlChartPanel upper;  // never shown
    ControlChartPanel lower;
    PLimitSteps steps;
    double centre = 0;       // p̄ or ū
    ControlLines lastLines;  // the limits of the last sample, which the run rules use
    std::vector<std::string> logLines;
    std::string completionLine;
};

inline constexpr const char* kPChartStartLine = "p 관리도 작성이 시작되었습니다";
inline constexpr const char* kPChartCancelLine = "p 관리도 작성이 취소되었습니다";

using PChartResult = RateChartResult;

PChartResult computePChart(const PChartInput& input);

void fillRateChart(const RateChartValues& values, const std::vector<std::string>& xLabelTexts,
                   RateChartResult& out);

}  // namespace tarvo
