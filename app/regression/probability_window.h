#pragma once

// The normal probability plot window: the plot on the percent scale with the reference line,
// and the two-column table with W and the verdict. The normality test and the residual window
// of the regression fill it with their own texts.

#include "app/regression/normality.h"

namespace tarvo {

class DataChart;

struct ProbabilityTexts {
    const char* yTitle;
    const char* header;
    const char* testTitle;
    double firstColumnWidth;
};

inline constexpr ProbabilityTexts kNormalityTexts{"백분율", "정규분포확률도", " Shapiro-Wilk 검정",
                                                  26};
inline constexpr ProbabilityTexts kResidualTexts{"Percent(%)", "잔차 정규분포 확률도",
                                                 " Shapiro-Wilk 검정(잔차 정규성 검정)", 30};

void fillProbabilityWindow(DataChart& window, const regression::ProbabilityPlot& plot,
                           const regression::WStatistic& w, const ProbabilityTexts& texts);

}  // namespace tarvo
