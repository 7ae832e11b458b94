#include "app/inference/table_command.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>

#include "app/libbind/libbind.h"
#include "app/libbind/libbind_ui.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using inference::Outcome;
using inference::ResultTable;
using inference::StatFunctions;

constexpr grid::ColorRef kGrey = grid::rgbColor(240, 240, 240);
constexpr const char* kUnexpectedFailure = "선택된 자료로는 분석을 수행할 수 없습니다";

QString lineOf(const QString& subject, const char* ending) {
    return subject + QString::fromUtf8(ending);
}

void warn(const QString& text) {
    ui::messageBox(text, QString::fromUtf8(inference::kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// The library's functions for the computations. A call that cannot be bound returns NaN and is
// remembered, so that the command reports the missing library instead of its result.
StatFunctions boundLibrary(const std::shared_ptr<bool>& failed) {
    const auto value = [failed](std::optional<double> v) {
        if (!v) *failed = true;
        return v.value_or(std::numeric_limits<double>::quiet_NaN());
    };
    StatFunctions f;
    f.Estt = [value](double c, double l) { return value(libbind::Estt(c, l)); };
    f.EstChi = [value](double c, double l) { return value(libbind::EstChi(c, l)); };
    f.EstinvChi = [value](double c, double l) { return value(libbind::EstinvChi(c, l)); };
    f.EstF = [value](double a, double b, double l) { return value(libbind::EstF(a, b, l)); };
    f.GetDFNormal = [value](double x, double m, double s) {
        return value(libbind::GetDFNormal(x, m, s));
    };
    f.GetDFT = [value](double t, double df) { return value(libbind::GetDFT(t, df)); };
    f.GetDFChisq = [value](double x, double df) { return value(libbind::GetDFChisq(x, df)); };
    f.GetDFF = [value](double x, double a, double b) { return value(libbind::GetDFF(x, a, b)); };
    return f;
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
    for (int row = table.heightFirstRow; row <= table.heightLastRow; ++row)
        sheet.setRowHeight(row, table.rowHeight);
    for (std::size_t i = 0; i < table.colWidths.size(); ++i)
        sheet.setColWidth(static_cast<int>(i) + 1, table.colWidths[i]);
    // No text stands in the row-header column, nor in the header row of a report.
    sheet.setColHidden(grid::kHeaderCol, true);
    if (table.headerRowHidden) sheet.setRowHeight(0, 0);
}

bool runTableCommand(TarvoMainMDI& main, const TableCommand& command,
                     const std::function<Outcome(const StatFunctions&)>& compute) {
    const QString cancelLine = lineOf(command.subject, "이 취소되었습니다");
    if (command.startBeforeChecks)
        main.AppendSessionText(lineOf(command.subject, "이 시작되었습니다"));

    auto failed = std::make_shared<bool>(false);
    Outcome outcome;
    try {
        outcome = compute(boundLibrary(failed));
    } catch (const std::exception&) {
        warn(QString::fromUtf8(kUnexpectedFailure));
        main.AppendSessionText(cancelLine);
        return false;
    }
    if (*failed) {
        libbind::reportBindingFailure();
        main.AppendSessionText(cancelLine);
        return false;
    }
    if (outcome.refusal) {
        warn(QString::fromStdString(outcome.refusal->message));
        if (outcome.refusal->logLine)
            main.AppendSessionText(QString::fromStdString(*outcome.refusal->logLine));
        return false;
    }

    if (!command.startBeforeChecks)
        main.AppendSessionText(lineOf(command.subject, "이 시작되었습니다"));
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
