// Writes the seeds of the program's own formats with the program's current
// writers, so that a change of a format cannot leave its seeds behind:
//   write_fuzz_seeds <folder>
// makes <folder>/<reader>/ for each reader below, emptied first. The build
// runs it whenever a writer changes; the seed tests and `make fuzz` read
// these folders beside the committed ones (fuzz/corpus), which keep only
// files written by other programs or by hand.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/design_sheet/design_numbers.h"
#include "app/document/document_file.h"
#include "app/document/member_name.h"
#include "app/doe/design_layout.h"
#include "app/shell/window_kind.h"
#include "fuzz/document_recipe.h"
#include "fuzz/own_format.h"
#include "platform/chart/chart_codes.h"
#include "platform/chart/chart_file.h"
#include "platform/grid/sheet.h"
#include "platform/gridio/access_protocol.h"
#include "platform/gridio/cell_table.h"
#include "platform/gridio/grid_file.h"
#include "platform/gridio/xls_writer.h"

namespace {

using namespace tarvo;
using chart::Chart2D;
using chart::ChartGroup;

// Subgroup means of an X-bar chart around 10 with its limits as value labels:
// the upper chart of a control-chart window and the lines of the plot seed.
void fillMeans(ChartGroup& group, chart::Axis& axis) {
    // Twelve points in four series: series 1 holds the means and series 2 to 4 hold the flat lines
    // at 12.5, 10 and 7.5 that the value labels below name.
    constexpr int kPoints = 12;
    group.ChartType = chart::kChartTypePlot;
    group.Data.SetNumSeries(4);
    group.Data.SetNumPointsAll(kPoints);
    for (int p = 1; p <= kPoints; ++p) {
        // The sine keeps each mean within 10 ± 1.5, between the lines at 7.5 and 12.5; for
        // example, point 1 gives 10 + 0.841 × 1.5 ≈ 11.26.
        group.Data.SetY(1, p, 10.0 + std::sin(p) * 1.5);
        group.Data.SetY(2, p, 12.5);
        group.Data.SetY(3, p, 10.0);
        group.Data.SetY(4, p, 7.5);
    }
    // This runs after the loop so that it overwrites the mean the loop put at point 5; moved
    // before the loop, it would be overwritten.
    group.Data.SetY(1, 5, chart::kHoleValue);
    // 13.1 lies above the 12.5 line. The label that plotAndBars adds carries this same value as
    // its text.
    group.Data.SetY(1, 9, 13.1);  // out of control
    // The labels follow the series order, 1 to 4.
    group.SeriesLabels << "X-bar"
                       << "UCL"
                       << "CL"
                       << "LCL";
    // Styles are indexed from 1, like the series. Only the UCL and LCL series (2 and 4) get line
    // pattern 2; CL keeps its default.
    group.Styles(1).SymBol.Shape = 1;
    group.Styles(2).Line.Pattern = 2;
    group.Styles(4).Line.Pattern = 2;
    axis.AddValueLabel(12.5, QStringLiteral("UCL= 12.5"));
    axis.AddValueLabel(10.0, QStringLiteral("CL= 10"));
    axis.AddValueLabel(7.5, QStringLiteral("LCL= 7.5"));
}

// Both groups go into one chart. Group 1 is the means on axis 2. Group 2 is bars whose series have
// point counts of their own.
Chart2D plotAndBars() {
    Chart2D chart;
    fillMeans(chart.ChartGroups(1), chart.Axes(2));
    ChartGroup& bars = chart.ChartGroups(2);
    bars.ChartType = chart::kChartTypeBar;
    bars.ClusterWidth = 60.0;
    bars.Data.SetNumSeries(2);
    // The second group's series carry x values of their own.
    bars.Data.SetLayout(chart::kDataLayoutGeneral);
    // Each series gets its own count under the general layout: series 1 has four points and series
    // 2 has three.
    bars.Data.SetNumPoints(1, 4);
    bars.Data.SetNumPoints(2, 3);
    for (int p = 1; p <= 4; ++p) {
        // Series 1 has x = 2.5, 5, 7.5, 10 and y = 1, 4, 9, 16.
        bars.Data.SetX(1, p, p * 2.5);
        bars.Data.SetY(1, p, p * p);
    }
    // Series 2 gets only y values (−1, −2, −3), so the seed mixes negative bars with series that
    // set no x.
    for (int p = 1; p <= 3; ++p) bars.Data.SetY(2, p, -p);
    bars.Styles(1).Fill.Pattern = 1;
    bars.Styles(1).Fill.Color = QColor(255, 235, 205);
    chart.Header.Text = QStringLiteral("xbar-R 관리도");
    chart.Footer.Text = QStringLiteral("부분군");
    chart.Legend.IsShowing = true;
    chart.Axes(1).AnnotationMode = 1;
    chart.Axes(1).Title.Text = QStringLiteral("부분군 번호");
    chart.Axes(2).MajorGrid.IsShowing = true;
    // Axis 2's minimum is fixed at 5, below the LCL line at 7.5.
    chart.Axes(2).Min.Fix(5.0);
    chart.Axes(3).AxisShowing = true;
    chart::ChartLabel& label = chart.AddChartLabel(QStringLiteral("Label1"));
    label.Text = QStringLiteral("13.1");
    // The label's text repeats the out-of-control value set at point 9 of series 1 in fillMeans.
    label.AttachDataIndex = chart::DataIndex{1, 9, 1};
    label.Anchor = chart::kAnchorAboveLeft;
    chart.Marker(QStringLiteral("X")).IsShowing = true;
    return chart;
}

// Five series of one point each make the five slices.
Chart2D pie() {
    Chart2D chart;
    ChartGroup& group = chart.ChartGroups(1);
    group.ChartType = chart::kChartTypePie;
    group.Data.SetNumSeries(5);
    group.Data.SetNumPointsAll(1);
    // The shares add up to 100, and only slice 1 gets an offset (10).
    const double shares[] = {42, 23, 17, 12, 6};
    for (int s = 1; s <= 5; ++s) {
        group.Data.SetY(s, 1, shares[s - 1]);
        group.Styles(s).Slice.Offset = s == 1 ? 10 : 0;
        group.SeriesLabels << QStringLiteral("불량 %1").arg(s);
    }
    chart.Header.Text = QStringLiteral("파이 차트");
    chart.Legend.IsShowing = true;
    return chart;
}

// Two series over six points. Series 1 gives 4, 5, 3, 4, 5, 3 (3 + p % 3), and series 2 gives 5,
// 4, 3, 6, 5, 4 (6 − p % 4).
Chart2D radar() {
    Chart2D chart;
    ChartGroup& group = chart.ChartGroups(1);
    group.ChartType = chart::kChartTypeRadar;
    group.Data.SetNumSeries(2);
    group.Data.SetNumPointsAll(6);
    for (int p = 1; p <= 6; ++p) {
        group.Data.SetY(1, p, 3 + p % 3);
        group.Data.SetY(2, p, 6 - p % 4);
        group.PointLabels << QStringLiteral("항목 %1").arg(p);
    }
    group.SeriesLabels << "A"
                       << "B";
    chart.Header.Text = QStringLiteral("레이더 차트");
    return chart;
}

// High, low, open and close of each day, as candles.
Chart2D candle() {
    Chart2D chart;
    ChartGroup& group = chart.ChartGroups(1);
    group.ChartType = chart::kChartTypeCandle;
    group.Data.SetNumSeries(4);
    group.Data.SetNumPointsAll(8);
    // The series are high, low, open and close in that order. Odd days rise and even days fall: p
    // = 1 gives open 21, close 23.5, high 24.5 and low 20; p = 2 gives open 22, close 20.5, high
    // 23 and low 19.5.
    for (int p = 1; p <= 8; ++p) {
        const double open = 20 + p;
        const double close = open + (p % 2 ? 2.5 : -1.5);
        group.Data.SetY(1, p, std::max(open, close) + 1);
        group.Data.SetY(2, p, std::min(open, close) - 1);
        group.Data.SetY(3, p, open);
        group.Data.SetY(4, p, close);
    }
    chart.Header.Text = QStringLiteral("캔들 차트");
    return chart;
}

// A worksheet's data with header texts, formats, sizes and cell types.
void fillWorksheet(grid::Sheet& s) {
    // The sheet is 10 × 60, but the data fills only rows 1 to 50, plus one text at row 40 of
    // column 3.
    s.setMaxCols(10);
    s.setMaxRows(60);
    s.setText(1, grid::kHeaderRow2, "두께");
    s.setText(2, grid::kHeaderRow2, "측정값");
    for (int r = 1; r <= 50; ++r) {
        // std::to_string writes six decimals, so the thickness texts run from "10.000000" to
        // "11.500000".
        s.setText(1, r, std::to_string(10 + (r % 7) * 0.25));
        // When r is a multiple of 5 (10 of the 50 rows), the text replaces the number, so the
        // number column holds non-numeric cells.
        s.setText(2, r, r % 5 ? std::to_string(r * 1.5) : "누락");
    }
    s.setText(3, 40, "far down");
    s.setFont(grid::kAll, grid::kAll, "NanumGothic");
    s.setFontSize(grid::kAll, grid::kAll, 9.0f);
    s.setFontBold(2, 1, true);
    s.setForeColor(2, 1, grid::rgbColor(255, 0, 0));
    s.setColWidth(2, 15.0);
    s.setRowHeight(3, 30.0);
    s.setColHidden(4, true);
    s.setRowHidden(7, true);
    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    number.DecPlaces = 2;
    s.setCellType(1, grid::kAll, 1, grid::kAll, number);
}

// The table of a result window: a few statistics by name.
void fillResultTable(grid::Sheet& s) {
    // Two columns by four rows. The first column is a header column that holds the statistic
    // names.
    s.setMaxCols(2);
    s.setMaxRows(4);
    s.setHeaderColumnCount(1);
    const char* rows[][2] = {{"평균", "10.02"}, {"표준편차", "0.51"}, {"N", "50"}, {"Cpk", "1.3"}};
    for (int r = 1; r <= 4; ++r) {
        s.setText(1, r, rows[r - 1][0]);
        s.setText(2, r, rows[r - 1][1]);
    }
    s.setMergeAcross(grid::kHeaderRow1, true);
    s.setTag(" 1; 2");
}

// A two-factor design sheet as its layout makes it, then given what no user
// can set: a default row height of 7.09e-308 over a million rows, which the
// reader must hold to a usable height instead of laying out.
QByteArray tinyRowHeightDesignSheet() {
    grid::Sheet sheet;
    layOutTwoFactorSheet(sheet, 2, 2, 2);
    // The sheet is captured into the file form first, so the two fields changed below reach the
    // saved bytes without going through the Sheet's setters.
    gridio::GridFile file = gridio::captureGridFile(sheet);
    file.defaultRowHeight = 7.09e-308;
    file.maxRows = 1'000'000;
    return gridio::saveGridFile(file);
}

// On failure this throws, and main turns the throw into exit code 1; on success only the bytes are
// kept.
QByteArray document(const std::vector<document::StoredWindow>& windows) {
    QString error;
    const auto built = document::buildDocumentFromParts(windows, &error);
    if (!built) throw std::runtime_error(error.toStdString());
    return built->bytes;
}

// The recipe of a one-member document (fuzz_document.cpp): the member's name,
// then the payload of each part.
QByteArray recipe(WindowKind kind, const QString& caption, const std::vector<QByteArray>& parts) {
    // fuzz_document.cpp reads the kind back from the name's first character as a digit. It names
    // its inner parts with the same ABCD1234 and .tmp tail.
    QByteArray bytes = document::memberName(static_cast<int>(kind), caption,
                                            QStringLiteral("ABCD1234"), QStringLiteral(".tmp"))
                           .toUtf8();
    // Each part loses its header here. fuzz_document.cpp puts a fresh header, with a matching
    // CRC-32, back in front when it reads the recipe.
    for (const QByteArray& part : parts) bytes += fuzz::kRecipeSeparator + fuzz::payloadOf(part);
    return bytes;
}

// The helper's reply as its writer writes it to its standard output.
QByteArray reply(const std::function<void(gridio::access::ReplyWriter&)>& write) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // open_memstream gives a growing buffer. buffer and size hold the final bytes only after the
    // stream is closed.
    std::FILE* out = open_memstream(&buffer, &size);
    if (!out) throw std::runtime_error("no memory stream");
    gridio::access::ReplyWriter writer(out);
    write(writer);
    // The stream is closed before its bytes are copied, so the copy has everything the writer
    // wrote.
    std::fclose(out);
    QByteArray bytes(buffer, static_cast<qsizetype>(size));
    std::free(buffer);
    // The buffer is copied and freed before this check, so a throw here leaks nothing.
    if (!writer.ok()) throw std::runtime_error("the reply was not written");
    return bytes;
}

// reader names the subfolder, one per fuzz target, and name names the file within it.
struct Seed {
    const char* reader;
    const char* name;
    QByteArray bytes;
};

// The worksheet, result table and charts are saved once. The same bytes feed the chart, grid_file
// and document seeds, so the windows documents and the recipes carry identical parts.
std::vector<Seed> seeds() {
    grid::Sheet data;
    fillWorksheet(data);
    grid::Sheet results;
    fillResultTable(results);
    const QByteArray sheet = gridio::saveSheetToBytes(data);
    const QByteArray table = gridio::saveSheetToBytes(results);
    // The means chart alone, as the upper chart of a control-chart window.
    const QByteArray means = [] {
        Chart2D chart;
        fillMeans(chart.ChartGroups(1), chart.Axes(2));
        chart.Header.Text = QStringLiteral("X-bar 관리도");
        return chart::SaveChartToBytes(chart);
    }();
    const QByteArray linesAndBars = chart::SaveChartToBytes(plotAndBars());
    const QByteArray pieChart = chart::SaveChartToBytes(pie());
    const QString worksheetCaption = QStringLiteral("WorkSheet 1");
    const QString controlCaption = QStringLiteral("관리도");
    const QString pieCaption = QStringLiteral("파이 차트");

    gridio::CellTable cells = gridio::readDataCells(data);
    // A cell beyond the data rows whose text is 314 bytes in UTF-8: 12 bytes for the four Hangul
    // syllables, 2 spaces and 300 x's.
    cells.cells.push_back({60, 3, "긴 텍스트 " + std::string(300, 'x')});
    const auto workbook = gridio::buildExcelWorkbook(cells, QStringLiteral("Sheet1"));
    if (!workbook) throw std::runtime_error("the workbook was not written");

    using document::StoredWindow;
    // Each recipe seed mirrors a window of windows.tvo, with the same kind, caption and parts.
    return {
        {"chart", "plot_and_bars.bin", fuzz::payloadOf(linesAndBars)},
        {"chart", "pie.bin", fuzz::payloadOf(pieChart)},
        {"chart", "radar.bin", fuzz::payloadOf(chart::SaveChartToBytes(radar()))},
        {"chart", "candle.bin", fuzz::payloadOf(chart::SaveChartToBytes(candle()))},
        {"grid_file", "sheet.bin", fuzz::payloadOf(sheet)},
        {"grid_file", "empty.bin", fuzz::payloadOf(gridio::saveSheetToBytes(grid::Sheet()))},
        {"document", "windows.tvo",
         document(
             {StoredWindow{WindowKind::WorkSheet, worksheetCaption, {sheet}},
              StoredWindow{WindowKind::BothCharts, controlCaption, {means, linesAndBars, table}},
              StoredWindow{WindowKind::ChartAndTable, pieCaption, {table, pieChart}}})},
        {"document", "design_sheet_tiny_row_height.tvo",
         document({StoredWindow{WindowKind::DesignSheet,
                                QString::fromUtf8(doe::kTwoFactorCaption),
                                {tinyRowHeightDesignSheet()}},
                   StoredWindow{WindowKind::WorkSheet, worksheetCaption, {sheet}}})},
        {"document", "recipe_worksheet.bin",
         recipe(WindowKind::WorkSheet, worksheetCaption, {sheet})},
        {"document", "recipe_both_charts.bin",
         recipe(WindowKind::BothCharts, controlCaption, {means, linesAndBars, table})},
        {"document", "recipe_chart_and_table.bin",
         recipe(WindowKind::ChartAndTable, pieCaption, {table, pieChart})},
        {"access_reply", "list.bin", reply([](gridio::access::ReplyWriter& w) {
             // A list reply: a count of 2, then one text per table name.
             w.begin(gridio::access::kList);
             w.count(2);
             w.text("측정");
             w.text("Orders");
         })},
        {"access_reply", "table.bin", reply([](gridio::access::ReplyWriter& w) {
             // A table reply: a count of 2 and the column names, then kRow before each row's
             // texts, and kEnd after the last row. The second row's value is empty.
             w.begin(gridio::access::kTable);
             w.count(2);
             w.text("ID");
             w.text("값");
             const std::array<std::array<const char*, 2>, 2> rows = {{{"1", "10.5"}, {"2", ""}}};
             for (const auto& row : rows) {
                 w.mark(gridio::access::kRow);
                 w.text(row[0]);
                 w.text(row[1]);
             }
             w.mark(gridio::access::kEnd);
         })},
        {"access_reply", "failure.bin", reply([](gridio::access::ReplyWriter& w) {
             // A failure reply carries a single text.
             w.begin(gridio::access::kFailure);
             w.text("the database cannot be opened");
         })},
        {"xls", "export.xls", *workbook},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // A wrong argument count exits with 2, unlike write failures, which exit with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_fuzz_seeds <folder>\n");
        return 2;
    }
    try {
        // Every seed is built before any folder is removed, so a builder that throws leaves the
        // existing folders as they were.
        const std::vector<Seed> all = seeds();
        const QDir root(QString::fromLocal8Bit(argv[1]));
        // Seeds no longer written must not linger.
        for (const Seed& seed : all)
            QDir(root.filePath(QLatin1String(seed.reader))).removeRecursively();
        // Writing runs as a separate pass because several seeds share a reader folder. Removing
        // inside this loop would delete the seeds just written to that folder.
        for (const Seed& seed : all) {
            const QString folder = root.filePath(QLatin1String(seed.reader));
            QFile file(QDir(folder).filePath(QLatin1String(seed.name)));
            // A short write counts as a failure. The first failure ends the run, so the folders
            // after it stay emptied.
            if (!root.mkpath(folder) || !file.open(QIODevice::WriteOnly) ||
                file.write(seed.bytes) != seed.bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        // Throws from document(), reply() and the workbook check end here with code 1.
        std::fprintf(stderr, "a seed cannot be written: %s\n", e.what());
        return 1;
    }
    return 0;
}
