/*
 * Runs the histogram menu command. It checks the active worksheet's selection, computes the
 * histogram of the selected numbers and writes the result into a new result window holding a chart
 * and a table. A refusal from the selection check or from computeHistogram ends the command with a
 * warning, before anything is logged or created. writeTable fills the window's data sheet first,
 * and fillChart then reads the bar heights back from that sheet, so the two must run in that
 * order. Any std::exception after the start line discards the partly built window and shows a
 * warning in place of the done line.
 */
#include "app/qcgraphs/histogram_view.h"

#include <QColor>
#include <QString>
#include <exception>

#include "app/qcgraphs/histogram.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/normalise_selection.h"
#include "app/shell/selection_values.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using qcgraphs::HistogramResult;

const QColor kBarColour(0, 255, 255);
constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
// Bars as wide as their class, touching their neighbours.
constexpr double kBarClusterWidth = 100;
// The value axis leaves a quarter of the tallest bar free above it.
constexpr double kHeadroom = 1.25;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Modal warning under the shared data-check title, used for every refusal of this command.
void warn(const QString& text) {
    ui::messageBox(text, QString::fromUtf8(qcgraphs::kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Any block, whole columns, whole rows or the whole sheet; the shared selection fields keep
// what the last analysis left in them.
SelectionRules histogramRules() {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.noBlockText = QStringLiteral("자료를 선택하지 않았습니다");
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    // A block beyond the data reads no value; the count of values then refuses it.
    rules.beyondDataRefused = false;
    return rules;
}

void writeTable(grid::Sheet& sheet, const HistogramResult& r) {
    // The sheet is sized to one row per class and seven value columns. Row 0 and column 0 also get
    // text: the header and its row-number title.
    const int rows = static_cast<int>(r.rows.size());
    sheet.setMaxCols(7);
    sheet.setMaxRows(rows);
    // The eight header texts go to row 0 at columns 0 to 7, so the first one heads the row-number
    // column and the rest line up with the value columns.
    for (std::size_t c = 0; c < r.header.size(); ++c)
        sheet.setText(static_cast<int>(c), 0, r.header[c]);
    for (int row = 1; row <= rows; ++row) {
        const std::vector<std::string>& texts = r.rows[static_cast<std::size_t>(row - 1)];
        // Class j's seven texts go to row j + 1, columns 1 to 7, shifted right past the row-number
        // column.
        for (std::size_t c = 0; c < texts.size(); ++c)
            sheet.setText(static_cast<int>(c) + 1, row, texts[c]);
    }
    // The seven widths apply to columns 1 to 7, leaving column 0 at its own width.
    for (std::size_t c = 0; c < r.columnWidths.size(); ++c)
        sheet.setColWidth(static_cast<int>(c) + 1, r.columnWidths[c]);
    sheet.setTypeHAlign(grid::kAll, grid::kAll, grid::kAlignRight);
}

void fillChart(chart::Chart2D& chart, const grid::Sheet& sheet, const HistogramResult& r,
               const QString& caption) {
    // Chart series and points are numbered from 1, so point j shows class j − 1 of the result.
    const int k = static_cast<int>(r.classCount());
    chart::ChartGroup& bars = chart.ChartGroups(1);
    bars.ChartType = chart::kChartTypeBar;
    bars.Data.SetNumSeries(1);
    bars.Data.SetNumPoints(1, k);
    bars.ClusterWidth = kBarClusterWidth;
    bars.Styles(1).Fill.Pattern = chart::kFillSolid;
    bars.Styles(1).Fill.Color = kBarColour;
    double tallest = 0;
    for (int j = 1; j <= k; ++j) {
        // The bar shows the frequency as the table writes it.
        const double f = numtext::leadingNumber(sheet.text(4, j));
        bars.Data.SetY(1, j, f);
        bars.Data.SetX(1, j, r.midpoint(static_cast<std::size_t>(j - 1)));
        if (f > tallest) tallest = f;
    }
    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    chart.Border.Width = 0;
    // tallest is the largest frequency read back. With frequencies 1, 2, 2, 2, 2, 1 the value axis
    // ends at 2.5.
    chart.Axes(2).Max.Fix(kHeadroom * tallest);
    x.AnnotationMode = chart::kAnnotateValueLabels;
    chart.Header.Text = caption;
    chart.Header.Font.Size = kHeaderFontSize;
    // The axis is fixed half a class beyond the outer bounds, leaving room around the end bars.
    // With bounds 1.72 to 6.28 and width 0.76 it runs from 1.34 to 6.66.
    x.Max.Fix(r.bounds.back() + r.width / 2);
    x.Min.Fix(r.bounds.front() - r.width / 2);
    // Earlier labels are cleared, so only the class midpoints, in general form, label the axis.
    x.ClearValueLabels();
    for (int j = 0; j < k; ++j) {
        const double mid = r.midpoint(static_cast<std::size_t>(j));
        x.AddValueLabel(mid, qs(numtext::formatGeneral(mid)));
    }
}

}  // namespace

void HistogramView(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    // With no active worksheet the command ends without a warning.
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    const RawSelection raw = rawSelectionOf(sheet);
    const SelectionOutcome outcome = NormaliseSelection(raw, histogramRules());
    if (!outcome.accepted()) {
        // An empty refusal text means the check declined without a message, so no warning is
        // shown.
        if (!outcome.refusal.isEmpty()) warn(outcome.refusal);
        return;
    }
    const HistogramResult result =
        qcgraphs::computeHistogram(selectedNumbers(sheet, *outcome.selection));
    if (result.refusal) {
        warn(qs(*result.refusal));
        return;
    }
    // The start line is logged only after both checks pass, so a refused run leaves the session
    // log untouched.
    main.AppendSessionText(QString::fromUtf8(qcgraphs::kHistogramStartLine));
    // Declared outside the try, so the handler can tell whether a window was made before the
    // fault.
    DataChart* window = nullptr;
    try {
        QString caption =
            chartKindCaption(main, QStringLiteral("mnuBasicTool"), QStringLiteral("mnuHistogram"));
        // An empty menu caption falls back to the fixed histogram caption. The same caption titles
        // both the window and the chart.
        if (caption.isEmpty()) caption = QString::fromUtf8(qcgraphs::kHistogramCaption);
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        writeTable(window->dataSheet(), result);
        // fillChart reads the frequencies back from the sheet that writeTable has just filled, so
        // this order must hold.
        fillChart(window->DataChartView()->Chart(), window->dataSheet(), result, caption);
        showResultWindow(main, *window);
        // The done line is logged only when every step has succeeded.
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kHistogramDoneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        warn(QStringLiteral("히스토그램을 작성하지 못했습니다"));
    }
}

}  // namespace tarvo
