// What the general graphs share on the window side: the message boxes of their style and
// their result window's chart settings.
#pragma once

#include <QString>

namespace tarvo::chart {
class Chart2D;
}

namespace tarvo {

class TarvoMainMDI;

namespace graphs {

// A refusal: warning icon, "자료 확인".
void warn(const QString& text);
// A notice: information icon with the given title.
void notice(const QString& text, const QString& title);

// The caption of the tool in the band "mnuControl", the result window's chart-kind key; the
// stored menu layout's caption when the layout lacks the tool.
QString graphCaption(TarvoMainMDI& main, const QString& tool, const QString& storedCaption);

// The settings every general graph gives its chart: x-axis font 9 not bold, both axes shown,
// the header with the caption at size 10, the legend shown in "굴림" 10 with its border.
void setUpGraphChart(chart::Chart2D& chart, const QString& caption, int legendBorderType);

}  // namespace graphs
}  // namespace tarvo
