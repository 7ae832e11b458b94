#pragma once

// The shared look of the control charts: a blue data line with dots, red limit lines, dotted 2σ
// lines, blue rings on run-rule points, red dots in red rings beyond a limit, white background
// without grid lines. Styles only: no data, point counts, axis limits or value labels.

#include <QString>

namespace tarvo::chart {
class Chart2D;
}

namespace tarvo {

// The upper chart: 11 series in the control-chart roles, the window caption as its header.
void FormatChartOne(chart::Chart2D& chart, const QString& windowCaption);

// The lower chart: the same series styles, except that the LCL line is hidden when `lcl` is
// exactly 0; the footer "Sample" and no header.
void FormatChartTwo(chart::Chart2D& chart, double lcl);

}  // namespace tarvo
