/*
 * Fills a result window with a normal probability plot and a small W table. fillChart puts the n
 * points as series 1 and the three-point reference line as series 2 on one shared x row. It fixes
 * percent axes 2 and 3 to kPlotBottom..kPlotTop, so the line runs from end to end. fillTable
 * writes the title, W and the verdict. ProbabilityTexts supplies the titles and the first column
 * width, which lets the normality test and the regression residuals share this layout.
 */
#include "app/regression/probability_window.h"

#include <QColor>
#include <QString>

#include "app/resultwin/data_chart.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

using namespace regression;

constexpr double kPointSize = 10;
constexpr double kAxisFontSize = 9;
constexpr double kTitleFontSize = 12;
constexpr float kTableFontSize = 10;
constexpr double kTitleRowHeight = 18;
constexpr double kRowHeight = 15;
constexpr double kVerdictColumnWidth = 40;

void fillChart(chart::Chart2D& c, const ProbabilityPlot& plot, const ProbabilityTexts& texts) {
    // plot.y is read at the same n indexes and plot.lineX at three, so those sizes are assumed.
    const int n = static_cast<int>(plot.x.size());
    c.ChartGroups(2).ChartType = chart::kChartTypePlot;
    chart::ChartGroup& g = c.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    g.Data.SetNumSeries(2);
    // The n data points come first, then three line points: with n = 3 the data sit at 1..3 and
    // the line at 4..6.
    g.Data.SetNumPointsAll(n + 3);
    // One row of x values for both series; each series leaves the other's points as holes.
    for (int i = 1; i <= n; ++i) {
        g.Data.SetX(1, i, plot.x[static_cast<std::size_t>(i - 1)]);
        g.Data.SetY(1, i, plot.y[static_cast<std::size_t>(i - 1)]);
    }
    for (int k = 0; k < 3; ++k) {
        g.Data.SetX(1, n + 1 + k, plot.lineX[static_cast<std::size_t>(k)]);
        // Series 1 never gets a y at the line's points, and series 2 never gets one at the data
        // points. This leaves the holes that each series skips.
        g.Data.SetY(2, n + 1 + k, ProbabilityPlot::lineY[static_cast<std::size_t>(k)]);
    }
    chart::ChartStyle& points = g.Styles(1);
    points.SymBol.Shape = chart::kSymbolFillCircle;
    points.SymBol.Color = QColor(255, 0, 0);
    points.SymBol.Size = kPointSize;
    points.Line.Pattern = chart::kLineNone;
    chart::ChartStyle& line = g.Styles(2);
    line.SymBol.Shape = chart::kSymbolNone;
    line.Line.Pattern = chart::kLineSolid;
    line.Line.Color = QColor(0, 0, 255);

    chart::Axis& x = c.Axes(1);
    x.AnnotationMode = chart::kAnnotateValues;
    x.Title.Text = QStringLiteral("x");
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    chart::Axis& y = c.Axes(2);
    y.Title.Text = QString::fromUtf8(texts.yTitle);
    // The second y axis mirrors the percent scale rather than showing the plot's raw units.
    for (int a : {2, 3}) {
        chart::Axis& percent = c.Axes(a);
        percent.AnnotationMode = chart::kAnnotateValueLabels;
        percent.ClearValueLabels();
        for (const PercentLabel& label : kPercentLabels)
            percent.AddValueLabel(label.position, QString::fromUtf8(label.text));
    }
    for (int a : {1, 2}) {
        c.Axes(a).AxisShowing = true;
        c.Axes(a).MajorGrid.Spacing.IsDefault = false;
        c.Axes(a).MajorGrid.IsShowing = false;
    }
    // Fixing both percent axes to the same range keeps axis 3's labels level with axis 2's labels
    // and with the line's end points.
    for (int a : {2, 3}) {
        c.Axes(a).Min.Fix(kPlotBottom);
        c.Axes(a).Max.Fix(kPlotTop);
    }
    c.Header.Text = QString::fromUtf8(texts.header);
    c.Header.Font.Size = kTitleFontSize;
    c.Footer.Font.Size = kTitleFontSize;
    c.Border.Width = 0;
}

// Column 1 holds the test title above W, and column 2 holds the verdict label above the verdict.
// The third row only receives a height.
void fillTable(grid::Sheet& s, const WStatistic& w, const ProbabilityTexts& texts) {
    s.setMaxCols(2);
    s.setMaxRows(3);
    s.setText(1, 1, texts.testTitle);
    s.setText(1, 2, w.wText());
    s.setText(2, 1, "판 정 결 과");
    s.setText(2, 2, w.verdict());
    for (int col : {1, 2}) {
        s.setTypeHAlign(col, grid::kAll, grid::kAlignLeft);
        s.setFontSize(col, grid::kAll, kTableFontSize);
    }
    s.setRowHeight(1, kTitleRowHeight);
    for (int row : {2, 3}) s.setRowHeight(row, kRowHeight);
    // The width comes from the texts: 26 for the normality title, 30 for the longer residual
    // title.
    s.setColWidth(1, texts.firstColumnWidth);
    s.setColWidth(2, kVerdictColumnWidth);
    s.setColHidden(grid::kHeaderCol, true);
    // A zero-height row 0 together with the hidden header column leaves only the table's own cells
    // visible.
    s.setRowHeight(0, 0);
    s.setBackColor(grid::kAll, grid::kAll, grid::kWhite);
}

}  // namespace

// Chart and table are filled independently from the same call, the chart first.
void fillProbabilityWindow(DataChart& window, const ProbabilityPlot& plot, const WStatistic& w,
                           const ProbabilityTexts& texts) {
    fillChart(window.DataChartView()->Chart(), plot, texts);
    fillTable(window.dataSheet(), w, texts);
}

}  // namespace tarvo
