/*
 * Holds the window-side helpers the general graphs share: warnings and notices as modal message
 * boxes with OK only, the caption lookup with its fallback, and the chart setup the pie chart
 * applies before adding its own border and legend text.
 */
#include "app/graphs/graph_window.h"

#include "app/graphs/graph_selection.h"
#include "app/resultwin/result_window_protocol.h"
#include "platform/chart/chart2d.h"
#include "platform/ui/ui.h"

namespace tarvo::graphs {

namespace {

constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
constexpr double kLegendFontSize = 10;
constexpr int kLegendBorderWidth = 7;

}  // namespace

void warn(const QString& text) {
    // The title is always kCheckTitle, so every warning shares one caption.
    ui::messageBox(text, kCheckTitle, ui::Icon::Warning, ui::Buttons::Ok);
}

void notice(const QString& text, const QString& title) {
    ui::messageBox(text, title, ui::Icon::Information, ui::Buttons::Ok);
}

QString graphCaption(TarvoMainMDI& main, const QString& tool, const QString& storedCaption) {
    const QString caption = chartKindCaption(main, QStringLiteral("mnuControl"), tool);
    return caption.isEmpty() ? storedCaption : caption;
}

void setUpGraphChart(chart::Chart2D& chart, const QString& caption, int legendBorderType) {
    // Only axis 1 gets the font; axis 2 is just made visible, so its font stays as the chart had
    // it.
    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    chart.Axes(2).AxisShowing = true;
    chart.Header.Text = caption;
    chart.Header.Font.Size = kHeaderFontSize;
    chart.Legend.IsShowing = true;
    chart.Legend.Font.Name = QStringLiteral("굴림");
    chart.Legend.Font.Size = kLegendFontSize;
    chart.Legend.Border.Width = kLegendBorderWidth;
    chart.Legend.Border.Type = legendBorderType;
}

}  // namespace tarvo::graphs
