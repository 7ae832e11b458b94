/*
 * Builds a box plot result window from the block selected on the active worksheet. BoxPlotView
 * checks the sheet and the selection and normalises the selection into main.selection() with its
 * drag direction. It then reads each selected column's texts into qcgraphs::boxStatistics and
 * cancels the whole run if any column has no numbers. A chart-and-table window follows: writeTable
 * fills the statistics table, and fillChart draws each column as a candle with three red strokes.
 * Start and cancel lines in the session log bracket the work.
 */
#include "app/qcgraphs/box_plot_view.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "app/qcgraphs/box_plot.h"
#include "app/qcgraphs/histogram.h"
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

using qcgraphs::BoxStatistics;

// Colour of the stroke group's fill, line and symbols.
const QColor kStrokeColour(255, 0, 0);
constexpr double kAxisFontSize = 9;
constexpr double kHeaderFontSize = 10;
constexpr double kLineWidth = 2;
constexpr double kRowHeight = 15;
constexpr double kLabelWidth = 15;
constexpr double kValueWidth = 10;
constexpr float kTableFontSize = 10;
// Rows 1 to 8, matching the eight labels and texts from qcgraphs.
constexpr int kTableRows = 8;
const char* const kCaption = "Box-plot";

void warn(const char* text) {
    ui::messageBox(QString::fromUtf8(text), QString::fromUtf8(qcgraphs::kCheckTitle),
                   ui::Icon::Warning, ui::Buttons::Ok);
}

// A limit at the data's extreme moves out by one unit of its last decimal place.
double margin(double limit) {
    // The fraction is cast to float and printed to 7 significant digits, and the count of digits
    // after the point sets the step. 12.25 prints "0.25", two decimals, a margin of 0.01; a whole
    // limit has no point and gets a margin of 1.
    const float fraction = static_cast<float>(limit - std::floor(limit));
    const std::string text = numtext::formatSignificant(fraction, 7);
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return std::pow(10.0, -decimals);
}

// Rounds to 15 significant digits so an axis limit and a data extreme that agree to that precision
// compare equal.
double sig15(double v) { return numtext::leadingNumber(numtext::formatSignificant(v, 15)); }

void fillChart(chart::Chart2D& chart, const std::vector<BoxStatistics>& boxes,
               const std::vector<QString>& titles, const QString& caption) {
    const int k = static_cast<int>(boxes.size());
    chart.Border.Width = 0;
    chart::Axis& x = chart.Axes(1);
    x.Font.Size = kAxisFontSize;
    x.Font.Bold = false;
    x.AxisShowing = true;
    x.AnnotationMode = chart::kAnnotateValueLabels;
    x.ClearValueLabels();
    chart.Axes(3).AxisShowing = false;
    chart.Axes(2).MajorGrid.Spacing.IsDefault = false;
    chart::ChartGroup& candles = chart.ChartGroups(1);
    chart::ChartGroup& strokes = chart.ChartGroups(2);
    candles.ChartType = chart::kChartTypeCandle;
    strokes.ChartType = chart::kChartTypeHiLoOpenClose;
    // Each candle point has four series: maximum, minimum, q3, q1. Each stroke point sets all four
    // series to one value, making a tick at it. Column j's strokes are points 3(j − 1) + 1 to 3j,
    // e.g. 4, 5, 6 for j = 2, at minimum, maximum and median.
    candles.Data.SetNumSeries(4);
    strokes.Data.SetNumSeries(4);
    candles.Styles(1).Fill.Pattern = chart::kFillNone;
    strokes.Styles(1).Fill.Color = kStrokeColour;
    strokes.Styles(1).Line.Color = kStrokeColour;
    strokes.Styles(1).SymBol.Color = kStrokeColour;
    chart.Header.Text = caption;
    chart.Header.Font.Size = kHeaderFontSize;
    candles.Data.SetNumPointsAll(k);
    strokes.Data.SetNumPointsAll(3 * k);
    for (int j = 1; j <= k; ++j) {
        const BoxStatistics& b = boxes[static_cast<std::size_t>(j - 1)];
        candles.Data.SetX(1, j, j);
        const double candle[] = {b.maximum, b.minimum, b.q3, b.q1};
        for (int s = 1; s <= 4; ++s) candles.Data.SetY(s, j, candle[s - 1]);
        x.AddValueLabel(j, titles[static_cast<std::size_t>(j - 1)]);
        const double marks[] = {b.minimum, b.maximum, b.median};
        for (int m = 0; m < 3; ++m) {
            const int p = 3 * (j - 1) + m + 1;
            strokes.Data.SetX(1, p, j);
            for (int s = 1; s <= 4; ++s) strokes.Data.SetY(s, p, marks[m]);
        }
    }
    // Both sizes come from the column count, e.g. 129 and 64 for three columns.
    candles.Styles(1).SymBol.Size = qcgraphs::boxWidth(boxes.size());
    strokes.Styles(1).SymBol.Size = qcgraphs::boxStrokeLength(boxes.size());
    candles.Styles(1).Line.Width = kLineWidth;
    strokes.Styles(1).Line.Width = kLineWidth;

    // Both value axes share one scale, with a margin where an extreme touches the data.
    double top = sig15(std::max(chart.AxisMax(2), chart.AxisMax(3)));
    double bottom = sig15(std::min(chart.AxisMin(2), chart.AxisMin(3)));
    // Only a limit that equals the data's extreme on axis 2 gets the margin; a scale already
    // beyond the data is kept.
    if (top == sig15(chart.AxisDataMax(2))) top += margin(top);
    if (bottom == sig15(chart.AxisDataMin(2))) bottom -= margin(bottom);
    for (int a : {2, 3}) {
        // Both value axes get the same top and bottom.
        chart.Axes(a).Max.Fix(top);
        chart.Axes(a).Min.Fix(bottom);
    }
}

// Column 1 holds the eight row labels, and columns 2 to k + 1 hold one box each, numbered in row
// 0. The header column is hidden.
void writeTable(grid::Sheet& sheet, const std::vector<BoxStatistics>& boxes) {
    const int k = static_cast<int>(boxes.size());
    sheet.setMaxCols(k + 1);
    sheet.setMaxRows(kTableRows);
    for (int j = 1; j <= k; ++j) {
        const int col = j + 1;
        sheet.setText(col, 0, "챠트 " + std::to_string(j));
        sheet.setColWidth(col, kValueWidth);
        const std::vector<std::string> texts =
            qcgraphs::boxTableTexts(boxes[static_cast<std::size_t>(j - 1)]);
        for (int r = 1; r <= kTableRows; ++r)
            sheet.setText(col, r, texts[static_cast<std::size_t>(r - 1)]);
        sheet.setTypeHAlign(col, grid::kAll, grid::kAlignRight);
        sheet.setFontSize(col, grid::kAll, kTableFontSize);
    }
    for (int r = 0; r <= kTableRows; ++r) sheet.setRowHeight(r, kRowHeight);
    sheet.setColWidth(1, kLabelWidth);
    sheet.setColHidden(grid::kHeaderCol, true);
    const std::vector<std::string>& labels = qcgraphs::boxTableLabels();
    for (int r = 1; r <= kTableRows; ++r)
        sheet.setText(1, r, labels[static_cast<std::size_t>(r - 1)]);
    sheet.setTypeHAlign(1, grid::kAll, grid::kAlignLeft);
    sheet.setFontSize(1, grid::kAll, kTableFontSize);
    sheet.setBackColor(1, grid::kAll, grid::kWhite);
}

}  // namespace

void BoxPlotView(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    const int DR = sheet.DataRowCnt(), DC = sheet.DataColCnt();
    // An empty sheet, with no data rows and no data columns, is refused before the selection is
    // looked at.
    if (DR == 0 && DC == 0) {
        warn("유효한 자료를 입력하세요");
        return;
    }
    NormalisedSelection& sel = main.selection();
    const int C1 = sheet.SelBlockCol(), C2 = sheet.SelBlockCol2();
    const int R1 = sheet.SelBlockRow(), R2 = sheet.SelBlockRow2();
    // The drag directions are stored before the block check, so they are set even when the
    // selection is then refused.
    sel.SelColStep = C2 >= C1 ? 1 : -1;
    sel.SelRowStep = R2 >= R1 ? 1 : -1;
    if (!sheet.IsBlockSelected()) {
        warn("유효한 자료를 선택하세요");
        return;
    }
    // The selected columns and rows, each in drag order. A -1 pair spans the data; whole
    // columns or rows are kept as selected (an empty one is refused as it is read); a block
    // keeps only what it shares with the data, so no row or column outside it is ever read.
    const bool block = C1 != -1 && C2 != -1 && R1 != -1 && R2 != -1;
    // A block dragged from column 7 back to 3 on data of 5 columns gives lo 3 and hi 5, and being
    // leftward, runs from 5 to 3. A block wholly outside the data gives lo > hi and is refused.
    const auto span = [block](int first, int second, int extent, int& from, int& to) {
        if (first == -1 && second == -1) {
            from = 1, to = extent;
            return extent >= 1;
        }
        const int lo = block ? std::max(std::min(first, second), 1) : std::min(first, second);
        const int hi = block ? std::min(std::max(first, second), extent) : std::max(first, second);
        if (lo > hi) return false;
        from = second >= first ? lo : hi;
        to = second >= first ? hi : lo;
        return true;
    };
    if (!span(C1, C2, DC, sel.SelColFrom, sel.SelColTo) ||
        !span(R1, R2, DR, sel.SelRowFrom, sel.SelRowTo)) {
        warn("유효한 자료를 입력하세요");
        return;
    }
    // From column 12 to 3 is 10 columns and passes; 11 are refused before the start line is
    // logged.
    if (static_cast<std::size_t>(std::abs(sel.SelColFrom - sel.SelColTo)) + 1 >
        qcgraphs::kMaxBoxColumns) {
        warn("최대 10열까지만 Box-plot을 그릴 수 있습니다");
        return;
    }
    main.AppendSessionText(QString::fromUtf8(qcgraphs::kBoxPlotStartLine));
    std::vector<BoxStatistics> boxes;
    std::vector<QString> titles;
    const int colStep = sel.SelColTo >= sel.SelColFrom ? 1 : -1;
    const int rowStep = sel.SelRowTo >= sel.SelRowFrom ? 1 : -1;
    // Walks from SelColFrom to SelColTo in either direction and breaks after the end column, so
    // both ends are read.
    for (int c = sel.SelColFrom;; c += colStep) {
        std::vector<std::string> texts;
        for (int r = sel.SelRowFrom;; r += rowStep) {
            // Rows below 1 are not data rows and are skipped.
            if (r >= 1) texts.push_back(sheet.text(c, r));
            if (r == sel.SelRowTo) break;
        }
        const std::optional<BoxStatistics> s = qcgraphs::boxStatistics(texts);
        // One column without numbers cancels the whole plot; the start line is already logged, so
        // the cancel line follows it.
        if (!s) {
            warn("유효한 자료가 없습니다");
            main.AppendSessionText(QString::fromUtf8(qcgraphs::kBoxPlotCancelLine));
            return;
        }
        boxes.push_back(*s);
        const std::string& title = sheet.text(c, grid::kHeaderRow2);
        // A column with no title in header row 2 is named by its number, e.g. " 3".
        titles.push_back(title.empty() ? QStringLiteral(" %1").arg(c)
                                       : QString::fromStdString(title));
        if (c == sel.SelColTo) break;
    }
    DataChart* window = nullptr;
    try {
        // The caption comes from the menu entry; an empty one falls back to kCaption.
        QString caption =
            chartKindCaption(main, QStringLiteral("mnuBasicTool"), QStringLiteral("mnuBoxPlot"));
        if (caption.isEmpty()) caption = QString::fromUtf8(kCaption);
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        // The table is written and the chart filled before the window is shown.
        writeTable(window->dataSheet(), boxes);
        fillChart(window->DataChartView()->Chart(), boxes, titles, caption);
        showResultWindow(main, *window);
        main.AppendSessionText(QStringLiteral("Box-Plot 및 자료 작성이 완료되었습니다"));
    } catch (const std::exception&) {
        // window stays null if createDataChart itself threw, so only a created window is
        // abandoned.
        if (window) abandonResultWindow(main, window);
        warn("Box-plot을 작성하지 못했습니다");
        main.AppendSessionText(QString::fromUtf8(qcgraphs::kBoxPlotCancelLine));
    }
}

}  // namespace tarvo
