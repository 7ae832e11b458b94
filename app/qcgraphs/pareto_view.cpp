/*
 * Builds a Pareto chart and table from two worksheet columns, in two steps that share the main
 * window's stored selection. ParetoSelect passes the sheet's block selection to
 * qcgraphs::paretoEntry and logs the start line when told to. It then either warns or stores the
 * normalised bounds and opens the selection dialog with the block's columns. ParetoSelectView
 * reads the chosen item and quantity columns over the stored rows, has qcgraphs::computePareto
 * rank them, and fills a new chart-and-table window. A refusal or exception ends in a warning,
 * plus the cancel line where asked.
 */
#include "app/qcgraphs/pareto_view.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <exception>

#include "app/qcgraphs/histogram.h"
#include "app/qcgraphs/pareto.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/selection_dialog.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using qcgraphs::ParetoResult;

const QColor kBarColour(128, 128, 255);
const QColor kLineColour(0, 0, 255);
const QColor kSymbolColour(255, 0, 0);
constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
// Bars one x unit wide and touching, so that the line's corners fall on their right edges.
constexpr double kBarClusterWidth = 100;
// Top of the right-hand axis, since cumulative shares are percentages; the last share, 100 in the
// dialog test, reaches it.
constexpr double kFullShare = 100;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Each refusal in this file shows a warning box with only an OK button, titled with the check
// title from the histogram header.
void warn(const std::string& text) {
    ui::messageBox(qs(text), QString::fromUtf8(qcgraphs::kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Row 0 holds the six headers; only columns 1 to 5 get data: item, quantity, share, cumulative
// quantity, cumulative share. Result row i goes to sheet row i + 1, and setMaxRows gets the row
// count without the header, so four items give MaxRows 4.
void writeTable(grid::Sheet& sheet, const ParetoResult& r) {
    const int rows = static_cast<int>(r.rows.size());
    sheet.setMaxCols(5);
    sheet.setMaxRows(rows);
    sheet.setTypeHAlign(grid::kAll, grid::kAll, grid::kAlignRight);
    const char* header[] = {"번호", "항목", "수량", "점유율(%)", "누적수량", "누적 점유율(%)"};
    for (int c = 0; c < 6; ++c) sheet.setText(c, 0, header[c]);
    for (int i = 0; i < rows; ++i) {
        const qcgraphs::ParetoRow& row = r.rows[static_cast<std::size_t>(i)];
        sheet.setText(1, i + 1, row.item);
        sheet.setText(2, i + 1, numtext::formatGeneral(row.quantity));
        sheet.setText(3, i + 1, numtext::formatGeneral(row.share));
        sheet.setText(4, i + 1, numtext::formatGeneral(row.cumulative));
        sheet.setText(5, i + 1, numtext::formatGeneral(row.cumulativeShare));
    }
    // Widths for data columns 1 to 5 only; column 0 keeps its own width.
    const double widths[] = {10, 10, 15, 10, 15};
    for (int c = 0; c < 5; ++c) sheet.setColWidth(c + 1, widths[c]);
}

// Ranked quantities become bars in group 1 and cumulative shares a line in group 2; bar i stands
// at x = i.
void fillChart(chart::Chart2D& chart, const ParetoResult& r, const QString& caption) {
    const int n = static_cast<int>(r.rows.size());
    chart::ChartGroup& bars = chart.ChartGroups(1);
    bars.ChartType = chart::kChartTypeBar;
    bars.Data.SetNumSeries(1);
    bars.Data.SetNumPoints(1, n);
    bars.ClusterWidth = kBarClusterWidth;
    bars.Styles(1).Fill.Pattern = chart::kFillSolid;
    bars.Styles(1).Fill.Color = kBarColour;
    // The line has n + 1 points: it starts at the left edge of bar 1 and point i + 1 sits at the
    // right edge of bar i. With quantities 5, 5, 3, 3 (total 16), the second point is (1.5,
    // 31.25).
    chart::ChartGroup& line = chart.ChartGroups(2);
    line.ChartType = chart::kChartTypePlot;
    line.Data.SetNumSeries(1);
    line.Data.SetNumPoints(1, n + 1);
    line.Styles(1).Line.Color = kLineColour;
    line.Styles(1).SymBol.Color = kSymbolColour;
    line.Data.SetX(1, 1, 0.5);
    line.Data.SetY(1, 1, 0);
    for (int i = 1; i <= n; ++i) {
        const qcgraphs::ParetoRow& row = r.rows[static_cast<std::size_t>(i - 1)];
        bars.Data.SetX(1, i, i);
        bars.Data.SetY(1, i, row.quantity);
        line.Data.SetX(1, i + 1, i + 0.5);
        line.Data.SetY(1, i + 1, row.cumulativeShare);
    }
    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    x.AnnotationMode = chart::kAnnotateValueLabels;
    // The bars stand from half a unit before the first to half a unit after the last.
    x.Min.Fix(0.5);
    x.Max.Fix(n + 0.5);
    // The left axis runs from 0 to the total and the right from 0 to 100, so a cumulative quantity
    // and its share stand at the same height. With a total of 16, the first bar of 5 is as tall as
    // the line's 31.25.
    chart.Axes(2).AxisShowing = true;
    chart.Axes(2).Min.Fix(0);
    chart.Axes(2).Max.Fix(r.total);
    chart.Axes(2).Title.Text = QStringLiteral("수량");
    chart.Axes(3).AxisShowing = true;
    chart.Axes(3).Min.Fix(0);
    chart.Axes(3).Max.Fix(kFullShare);
    chart.Axes(3).Title.Text = QStringLiteral("누적점유율(%)");
    chart.Border.Width = 0;
    chart.Header.Text = caption;
    chart.Header.Font.Size = kHeaderFontSize;
    // Old labels are cleared first; then each bar gets its item name at x = i.
    x.ClearValueLabels();
    for (int i = 1; i <= n; ++i)
        x.AddValueLabel(i, qs(r.rows[static_cast<std::size_t>(i - 1)].item));
}

}  // namespace

// Does nothing without an active worksheet. The start line is logged before a refusal is checked,
// so a refused one-column block still leaves it in the log.
void ParetoSelect(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    qcgraphs::ParetoRawSelection raw;
    raw.DataRowCnt = sheet.DataRowCnt();
    raw.DataColCnt = sheet.DataColCnt();
    raw.IsBlockSelected = sheet.IsBlockSelected();
    raw.SelBlockCol = sheet.SelBlockCol();
    raw.SelBlockRow = sheet.SelBlockRow();
    raw.SelBlockCol2 = sheet.SelBlockCol2();
    raw.SelBlockRow2 = sheet.SelBlockRow2();
    const qcgraphs::ParetoEntry entry = qcgraphs::paretoEntry(raw);
    if (entry.logStart) main.AppendSessionText(QString::fromUtf8(qcgraphs::kParetoStartLine));
    if (entry.refusal) {
        warn(*entry.refusal);
        return;
    }
    // The bounds and steps stored here are what ParetoSelectView walks after the dialog closes.
    // The dialog lists the entry's column numbers as text.
    NormalisedSelection& sel = main.selection();
    sel.SelColFrom = entry.SelColFrom;
    sel.SelColTo = entry.SelColTo;
    sel.SelColStep = entry.SelColStep;
    sel.SelRowFrom = entry.SelRowFrom;
    sel.SelRowTo = entry.SelRowTo;
    sel.SelRowStep = entry.SelRowStep;
    QStringList columns;
    for (int c : entry.columns) columns << QString::number(c);
    Selection& dialog = main.selectionDialog();
    dialog.setColumns(columns);
    dialog.setCaptions(QStringLiteral("항목"), QStringLiteral("수량"));
    ui::execModal(dialog);
}

// Reads the stored selection rather than the sheet's current block, so ParetoSelect must have
// stored it first.
void ParetoSelectView(TarvoMainMDI& main, bool paramFromDialog) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    NormalisedSelection& sel = main.selection();
    // Set before the refusal below, so it changes the selection even when the call is refused. It
    // is 1 when SelRowTo is greater than SelRowFrom, otherwise -1; with From == To the walk still
    // stops after one row.
    sel.SelRowStep = sel.SelRowTo > sel.SelRowFrom ? 1 : -1;
    if (!paramFromDialog) {
        warn("자료를 먼저 선택하여 주십시요");
        return;
    }
    const grid::Sheet& sheet = doc->sheet();
    // The two columns come from the main window's state, not from the stored selection.
    const int itemCol = static_cast<int>(main.state().SelectedCol1);
    const int quantityCol = static_cast<int>(main.state().SelectedCol2);
    std::vector<std::string> items, quantities;
    // Walks inclusively toward SelRowTo and stops on reaching it. Rows under 1 are passed over
    // unread, so the walk still arrives. From 4 to 1 the step is -1, and rows 4, 3, 2, 1 are read
    // in that order.
    for (int row = sel.SelRowFrom;; row += sel.SelRowStep) {
        if (row >= 1) {
            items.push_back(sheet.text(itemCol, row));
            quantities.push_back(sheet.text(quantityCol, row));
        }
        if (row == sel.SelRowTo) break;
    }
    // No start line is logged here; a refusal adds the cancel line only when the result asks for
    // it.
    const ParetoResult result = qcgraphs::computePareto(items, quantities);
    if (result.refusal) {
        warn(*result.refusal);
        if (result.logCancel)
            main.AppendSessionText(QString::fromUtf8(qcgraphs::kParetoCancelLine));
        return;
    }
    // Stays null until createDataChart returns, so the handler abandons only a window that exists.
    DataChart* window = nullptr;
    try {
        // Uses the menu caption of mnuPareto under mnuBasicTool, else kParetoCaption; the same
        // text titles the window and heads the chart.
        QString caption =
            chartKindCaption(main, QStringLiteral("mnuBasicTool"), QStringLiteral("mnuPareto"));
        if (caption.isEmpty()) caption = QString::fromUtf8(qcgraphs::kParetoCaption);
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        writeTable(window->dataSheet(), result);
        fillChart(window->DataChartView()->Chart(), result, caption);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kParetoDoneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        warn("파레토도를 작성하지 못했습니다");
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kParetoCancelLine));
    }
}

}  // namespace tarvo
