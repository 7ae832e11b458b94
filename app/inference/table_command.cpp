/*
 * Puts a command's `Outcome` on screen. `runTableCommand` binds the statistics library, runs the
 * computation, and then either shows the refusal or builds a table-only window whose grid
 * `writeResultTable` fills. Exceptions, a failed binding, a refusal and success each leave their
 * own session lines and return value.
 */
#include "app/inference/table_command.h"

#include <cmath>
#include <exception>

#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using inference::Outcome;
using inference::ResultTable;

constexpr grid::ColorRef kGrey = grid::rgbColor(240, 240, 240);
constexpr const char* kUnexpectedFailure = "선택된 자료로는 분석을 수행할 수 없습니다";

QString lineOf(const QString& subject, const char* ending) {
    return subject + QString::fromUtf8(ending);
}

void warn(const QString& text) {
    ui::messageBox(text, QString::fromUtf8(inference::kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

}  // namespace

void writeResultTable(grid::Sheet& sheet, const ResultTable& table) {
    sheet.setMaxCols(table.cols);
    sheet.setMaxRows(table.rows);
    for (const inference::TableCell& cell : table.cells)
        sheet.setText(cell.col, cell.row, cell.text);
    for (const inference::CellStyle& style : table.styles) {
        if (style.align) sheet.setTypeHAlign(style.col, style.row, *style.align);
        if (style.fontSize) sheet.setFontSize(style.col, style.row, *style.fontSize);
        if (style.grey) sheet.setBackColor(style.col, style.row, kGrey);
    }
    // The range is inclusive. With `heightFirstRow` and `heightLastRow` both left at 0, only row 0
    // gets `rowHeight`.
    for (int row = table.heightFirstRow; row <= table.heightLastRow; ++row)
        sheet.setRowHeight(row, table.rowHeight);
    // Entry 0 of `colWidths` sets column 1. Column 0, the row-header column, is hidden just below.
    for (std::size_t i = 0; i < table.colWidths.size(); ++i)
        sheet.setColWidth(static_cast<int>(i) + 1, table.colWidths[i]);
    // No text stands in the row-header column, nor in the header row of a report.
    sheet.setColHidden(grid::kHeaderCol, true);
    // A height of 0 hides row 0 while rows 1 to n keep the numbers the table wrote them under.
    if (table.headerRowHidden) sheet.setRowHeight(0, 0);
}

bool runTableCommand(TarvoMainMDI& main, const TableCommand& command,
                     const std::function<Outcome(const StatFunctions&)>& compute) {
    const QString cancelLine = lineOf(command.subject, "이 취소되었습니다");
    if (command.startBeforeChecks)
        main.AppendSessionText(lineOf(command.subject, "이 시작되었습니다"));

    // `compute` receives the library even if binding failed. `bindingFailed` is checked only
    // afterwards, and it outranks any table or refusal the computation returned.
    const StatFunctions lib = bindStatFunctions();
    Outcome outcome;
    try {
        outcome = compute(lib);
    } catch (const std::exception&) {
        warn(QString::fromUtf8(kUnexpectedFailure));
        main.AppendSessionText(cancelLine);
        return false;
    }
    if (lib.bindingFailed()) {
        libbind::reportBindingFailure();
        main.AppendSessionText(cancelLine);
        return false;
    }
    // A refusal writes no cancel line of its own. Only the refusal's `logLine`, when present,
    // reaches the session.
    if (outcome.refusal) {
        warn(QString::fromStdString(outcome.refusal->message));
        if (outcome.refusal->logLine)
            main.AppendSessionText(QString::fromStdString(*outcome.refusal->logLine));
        return false;
    }

    if (!command.startBeforeChecks)
        main.AppendSessionText(lineOf(command.subject, "이 시작되었습니다"));
    // Declared outside the try so that a throw after `createDataChart` has succeeded can hand the
    // half-built window to `abandonResultWindow`.
    DataChart* window = nullptr;
    try {
        window = createDataChart(main, WindowKind::TableOnly,
                                 chartKindCaption(main, command.band, command.tool));
        writeResultTable(window->dataSheet(), outcome.table);
        showResultWindow(main, *window);
    } catch (const std::exception&) {
        if (window) abandonResultWindow(main, window);
        warn(QString::fromUtf8(kUnexpectedFailure));
        main.AppendSessionText(cancelLine);
        return false;
    }
    main.AppendSessionText(lineOf(command.subject, "이 완료되었습니다"));
    return true;
}

}  // namespace tarvo
