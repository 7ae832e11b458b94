/*
 * Draws the scatter plot of the two columns chosen in the selection dialog. ScatterSelectView logs
 * the start line and reads the X and Y cell texts over the stored selection rows. It has
 * qcgraphs::computeScatter fit the line, then writes the table and points into a new window whose
 * header carries the equation. Refusals warn and add the cancel line only when the result asks; an
 * exception removes the half-built window.
 */
#include "app/qcgraphs/scatter_view.h"

#include <QColor>
#include <QString>
#include <exception>

#include "app/qcgraphs/histogram.h"
#include "app/qcgraphs/scatter.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using qcgraphs::ScatterResult;

const QColor kSymbolColour(0, 0, 255);
constexpr double kSymbolSize = 9;
constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
// Height for header row 0 and the totals row.
constexpr double kFixedRowHeight = 15;
const grid::ColorRef kTotalsColour = grid::rgbColor(0, 0, 128);

QString qs(const std::string& text) { return QString::fromStdString(text); }

void warn(const std::string& text) {
    ui::messageBox(qs(text), QString::fromUtf8(qcgraphs::kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Row 0 holds the headers and rows 1 to n the table, the last of them the totals. With five pairs
// the table has six rows, so the totals land in row 6.
void writeTable(grid::Sheet& sheet, const ScatterResult& r) {
    const int rows = static_cast<int>(r.table.size());
    sheet.setMaxCols(6);
    sheet.setMaxRows(rows);
    const char* header[] = {"X(i)",
                            "Y(i)",
                            "X(i) - X 평균",
                            "Y(i) - Y 평균",
                            "(X(i) - X 평균) * (Y(i) - Y 평균)",
                            "(X(i) - X 평균)의 제곱"};
    const double widths[] = {10, 10, 17, 17, 18, 15};
    for (int c = 1; c <= 6; ++c) {
        sheet.setText(c, 0, header[c - 1]);
        sheet.setColWidth(c, widths[c - 1]);
    }
    for (int k = 1; k <= rows; ++k)
        for (int c = 1; c <= 6; ++c)
            sheet.setText(
                c, k,
                numtext::formatGeneral(
                    r.table[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)]));
    sheet.setText(0, rows, "합계");
    sheet.setRowHeight(0, kFixedRowHeight);
    sheet.setRowHeight(rows, kFixedRowHeight);
    // The whole totals row is drawn in the totals colour.
    sheet.setForeColor(grid::kAll, rows, kTotalsColour);
    sheet.setTypeHAlign(grid::kAll, grid::kAll, grid::kAlignRight);
}

// The pairs go into series 1 of a plot group and series 2 gets no points. Circles with no
// connecting line make it a scatter.
void fillChart(chart::Chart2D& chart, const ScatterResult& r, const QString& caption,
               const QString& xTitle, const QString& yTitle) {
    const int n = static_cast<int>(r.x.size());
    chart::ChartGroup& g = chart.ChartGroups(1);
    g.ChartType = chart::kChartTypePlot;
    g.Data.SetNumSeries(2);
    g.Data.SetNumPoints(1, n);
    g.Data.SetNumPoints(2, 0);
    for (int k = 1; k <= n; ++k) {
        g.Data.SetX(1, k, r.x[static_cast<std::size_t>(k - 1)]);
        g.Data.SetY(1, k, r.y[static_cast<std::size_t>(k - 1)]);
    }
    chart::ChartStyle& style = g.Styles(1);
    style.SymBol.Shape = chart::kSymbolCircle;
    style.SymBol.Color = kSymbolColour;
    style.SymBol.Size = kSymbolSize;
    style.Line.Pattern = chart::kLineNone;
    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    x.AnnotationMode = chart::kAnnotateValues;
    x.Title.Text = xTitle;
    chart.Axes(2).Title.Text = yTitle;
    // Major grid lines are switched off on both value axes.
    for (int a : {1, 2}) {
        chart.Axes(a).MajorGrid.Spacing.IsDefault = false;
        chart.Axes(a).MajorGrid.IsShowing = false;
    }
    chart.Border.Width = 0;
    chart.Header.Text = caption + qs(r.equation());
    chart.Header.Font.Size = kHeaderFontSize;
}

// Used for the axis titles when a column has no title of its own.
QString titleOr(const QString& title, const char* fallback) {
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

}  // namespace

// The start line comes before the confirmed check, so an unconfirmed call leaves it with no cancel
// line.
void ScatterSelectView(TarvoMainMDI& main, bool confirmed) {
    main.AppendSessionText(QString::fromUtf8(qcgraphs::kScatterStartLine));
    if (!confirmed) {
        warn("자료를 먼저 선택하여 주십시요");
        return;
    }
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    const NormalisedSelection& sel = main.selection();
    const int xCol = static_cast<int>(main.state().SelectedCol1);
    const int yCol = static_cast<int>(main.state().SelectedCol2);
    std::vector<std::string> xs, ys;
    // Only the sign of SelRowStep is used. The walk covers SelRowFrom to SelRowTo inclusive in
    // that direction: From 5, To 1 with a negative step reads rows 5 down to 1.
    const int step = sel.SelRowStep < 0 ? -1 : 1;
    for (int row = sel.SelRowFrom; step > 0 ? row <= sel.SelRowTo : row >= sel.SelRowTo;
         row += step) {
        xs.push_back(sheet.text(xCol, row));
        ys.push_back(sheet.text(yCol, row));
    }
    const ScatterResult result = qcgraphs::computeScatter(xs, ys);
    if (result.refusal) {
        warn(*result.refusal);
        if (result.logCancel)
            main.AppendSessionText(QString::fromUtf8(qcgraphs::kScatterCancelLine));
        return;
    }
    // Checked only after a successful fit; without a block on the sheet the call warns and returns
    // with no cancel line.
    if (!sheet.IsBlockSelected()) {
        warn("자료를 선택하지 않았습니다");
        return;
    }
    // Stays null until createDataChart returns, so the handler abandons only a window that exists.
    DataChart* window = nullptr;
    try {
        // Uses the menu caption of mnuDotplot under mnuBasicTool, else kScatterCaption; equation()
        // is appended to it in the header.
        QString caption =
            chartKindCaption(main, QStringLiteral("mnuBasicTool"), QStringLiteral("mnuDotplot"));
        if (caption.isEmpty()) caption = QString::fromUtf8(qcgraphs::kScatterCaption);
        window = createDataChart(main, WindowKind::ChartOnly, caption);
        writeTable(window->dataSheet(), result);
        fillChart(window->DataChartView()->Chart(), result, caption,
                  titleOr(main.columnTitle(xCol), "X"), titleOr(main.columnTitle(yCol), "Y"));
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kScatterDoneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        warn("산점도를 작성하지 못했습니다");
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kScatterCancelLine));
    }
}

}  // namespace tarvo
