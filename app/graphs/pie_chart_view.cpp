/*
 * Runs the pie chart from the worksheet. PieChartSelect checks the selection through pieEntry,
 * stores the accepted range in the main window's selection and opens the two-list dialog.
 * PieChartRun then reads the chosen item and quantity columns over that range, has computePie
 * build the table, and fills a new chart-and-table result window. Session log lines mark the
 * start, completion or cancellation.
 */
#include "app/graphs/pie_chart_view.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <exception>

#include "app/ctlchart/selection_walk.h"
#include "app/graphs/graph_window.h"
#include "app/graphs/pie_chart.h"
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

using graphs::PieResult;
using graphs::PieRow;

constexpr int kLegendBorderType = 2;
constexpr int kChartAreaBorderWidth = 7;
constexpr int kLabelBorderType = 1;
constexpr int kLabelBorderWidth = 5;
const QColor kLabelBackground(255, 235, 205);

QString qs(const std::string& text) { return QString::fromStdString(text); }

void writeTable(grid::Sheet& sheet, const PieResult& r) {
    const int rows = static_cast<int>(r.rows.size());
    // The sheet is sized to three data columns; the header loop also writes column 0, which gets
    // no row values.
    sheet.setMaxCols(3);
    sheet.setMaxRows(rows);
    sheet.setTypeHAlign(grid::kAll, grid::kAll, grid::kAlignRight);
    const char* header[] = {"번호", "항목", "수량", "점유율(%)"};
    for (int c = 0; c < 4; ++c) sheet.setText(c, 0, header[c]);
    for (int i = 0; i < rows; ++i) {
        const PieRow& row = r.rows[static_cast<std::size_t>(i)];
        sheet.setText(1, i + 1, row.item);
        sheet.setText(2, i + 1, numtext::formatGeneral(row.quantity));
        sheet.setText(3, i + 1, numtext::formatGeneral(row.share));
    }
    const double widths[] = {10, 10, 15};
    for (int c = 0; c < 3; ++c) sheet.setColWidth(c + 1, widths[c]);
}

void fillChart(chart::Chart2D& chart, const PieResult& r, const QString& caption) {
    const int n = static_cast<int>(r.rows.size());
    chart::ChartGroup& pie = chart.ChartGroups(1);
    pie.ChartType = chart::kChartTypePie;
    // There is one series per row, each with one point; computePie only returns rows when at least
    // one exists, so n is at least 1.
    pie.Data.SetNumSeries(n);
    pie.Data.SetNumPointsAll(1);
    graphs::setUpGraphChart(chart, caption, kLegendBorderType);
    chart.Border.Width = kChartAreaBorderWidth;
    chart.Legend.Text = QStringLiteral("항목 구분");
    // Both label lists are emptied before the loop, so series labels line up with series 1..n and
    // the chart labels are only this table's.
    pie.SeriesLabels.clear();
    chart.ChartLabels.clear();
    // Every slice is a series of one point whose y is its quantity, so that the value tooltip
    // and the property editor find each slice by its series.
    for (int i = 1; i <= n; ++i) {
        const PieRow& row = r.rows[static_cast<std::size_t>(i - 1)];
        pie.Data.SetY(i, 1, row.quantity);
        pie.SeriesLabels << qs(row.item);
        // Labels are named Label1 to Labeln and attached to group 1, series i, point 1, the same
        // slice the SetY call filled.
        chart::ChartLabel& label = chart.AddChartLabel(QStringLiteral("Label%1").arg(i));
        label.Text = qs(row.label);
        label.AttachDataIndex = chart::DataIndex{1, i, 1};
        label.Border.Type = kLabelBorderType;
        label.Border.Width = kLabelBorderWidth;
        label.BackgroundColor = kLabelBackground;
        // The offsets come from computePie: 5 for large slices, then 5, 20, 35 and so on for
        // successive small ones.
        label.Offset = row.labelOffset;
    }
}

}  // namespace

void PieChartSelect(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const graphs::PieEntry entry = graphs::pieEntry(rawSelectionOf(doc->sheet()));
    NormalisedSelection& sel = main.selection();
    // The steps are copied before the refusal check, so a refused block still leaves its direction
    // in the shared selection.
    if (entry.stepsSet) {
        sel.SelColStep = entry.sel.SelColStep;
        sel.SelRowStep = entry.sel.SelRowStep;
    }
    // The start line is logged even when the selection is then refused.
    if (entry.logStart) main.AppendSessionText(graphs::kPieStartLine);
    if (!entry.refusal.isEmpty()) {
        graphs::warn(entry.refusal);
        return;
    }
    // The range is copied only on acceptance; a refusal keeps the previous range.
    sel.SelColFrom = entry.sel.SelColFrom;
    sel.SelColTo = entry.sel.SelColTo;
    sel.SelRowFrom = entry.sel.SelRowFrom;
    sel.SelRowTo = entry.sel.SelRowTo;
    QStringList columns;
    for (int c : entry.columns) columns << QString::number(c);
    Selection& dialog = main.selectionDialog();
    dialog.setColumns(columns);
    dialog.setCaptions(QStringLiteral("항목"), QStringLiteral("수량"));
    ui::execModal(dialog);
}

void PieChartRun(TarvoMainMDI& main, bool fromDialog) {
    NormalisedSelection& sel = main.selection();
    // The row step is derived again from the stored range: from 10 to 3 gives -1, and equal ends
    // also give -1.
    sel.SelRowStep = sel.SelRowTo > sel.SelRowFrom ? 1 : -1;
    TarvoDoc* doc = main.activeWorkSheet();
    if (!fromDialog || !doc) {
        graphs::warn(QStringLiteral("자료를 먼저 선택하여 주십시요"));
        return;
    }
    const grid::Sheet& sheet = doc->sheet();
    // The dialog's chosen columns are read from the program-wide state, not from the selection.
    const int itemCol = static_cast<int>(main.state().SelectedCol1);
    const int quantityCol = static_cast<int>(main.state().SelectedCol2);
    std::vector<std::string> items, quantities;
    for (int row : selectionIndices(sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep)) {
        items.push_back(sheet.text(itemCol, row));
        quantities.push_back(sheet.text(quantityCol, row));
    }
    // A refusal here warns and logs the cancel line, and no window is created.
    const PieResult result = graphs::computePie(items, quantities);
    if (!result.refusal.isEmpty()) {
        graphs::warn(result.refusal);
        main.AppendSessionText(graphs::kPieCancelLine);
        return;
    }
    // The window stays null until creation succeeds, so the handler abandons only a window that
    // exists.
    DataChart* window = nullptr;
    try {
        const QString caption =
            graphs::graphCaption(main, QStringLiteral("mnuPie"), QStringLiteral("파이 챠트"));
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        writeTable(window->dataSheet(), result);
        fillChart(window->DataChartView()->Chart(), result, caption);
        showResultWindow(main, *window);
        main.AppendSessionText(graphs::kPieDoneLine);
    } catch (const std::exception&) {
        // Any std::exception from the caption lookup, creation, filling or showing lands here, and
        // the partly built window is abandoned.
        if (window) abandonResultWindow(main, window);
        graphs::warn(QStringLiteral("파이 챠트를 작성하지 못했습니다"));
        main.AppendSessionText(graphs::kPieCancelLine);
    }
}

}  // namespace tarvo
