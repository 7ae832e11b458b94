// The pending analysis that a command's dialog or entry reads when it runs.
#pragma once

namespace tarvo {

enum AnalysisKindCode : int {
    akScatter = 1,
    akPareto = 2,
    akPChart = 3,
    akUChart = 4,
    akTwoMeanCI = 5,
    akPairedMeanCI = 6,
    akVarRatioCI = 7,
    akVarRatioTest = 8,
    akTwoMeanTest = 9,
    akPairedMeanTest = 10,
    akCorrelation = 11,
    akRegression = 12,
    akOneWayANOVA = 13,
    // Two-way ANOVA is read only through Selection2 and the line graph only
    // through GraphSelection, so the shared value never meets itself.
    akTwoWayANOVA = 14,
    akLineGraph = 14,
    akBarGraph = 15,
    akPieChart = 16,
    akNpChart = 20,
    akCChart = 21,
    akCVChart = 22,
    akXbarR = 23,
    akXMR = 24,
    akXbarS = 25,
    akRadar = 26,
    akQuitting = 100,
};

}  // namespace tarvo
