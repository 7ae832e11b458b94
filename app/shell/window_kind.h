// The kind code every document and result window carries; it decides how a
// window is stored in a document and rebuilt on open.
#pragma once

namespace tarvo {

enum class WindowKind : int {
    Abandoned = -1,  // an analysis window that failed; never saved
    TableOnly = 0,
    ChartOnly = 1,
    ChartAndTable = 2,
    WorkSheet = 4,
    BothCharts = 5,
    UpperChart = 6,
    LowerChart = 7,
    DesignSheet = 8,
};

}  // namespace tarvo
