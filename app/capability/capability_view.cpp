/*
 * Runs two commands, the capability study and the basic statistics, from the active worksheet's
 * selected block to a result window. Both read the block's numbers with readBlock, log a start
 * line and compute. They then either show the refusal, or create a DataChart, fill its sheet (and,
 * for the capability study, its chart), show it and log the completion line. The capability study
 * first asks for the limits and subgroups in the modal CpkForm, whose callback hands a
 * CapabilityInput to CpkResultView. A std::exception thrown during either run goes to
 * endFailedRun, which also removes any window already created.
 */
#include "app/capability/capability_view.h"

#include <QString>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/capability/capability_chart.h"
#include "app/capability/cpk_form.h"
#include "app/capability/descriptive_stats.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/selection_values.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using capability::BasicStatResult;
using capability::CapabilityResult;
using capability::Refusal;
using capability::TableRow;

// The capability table shows no header row: its height is 0.
constexpr double kHiddenRowHeight = 0;

QString qs(const std::string& text) { return QString::fromStdString(text); }

void warn(const std::string& text, const std::string& title) {
    ui::messageBox(qs(text), qs(title), ui::Icon::Warning, ui::Buttons::Ok);
}

// The message is shown first; only refusals that carry a log line add it to the session text.
void refuse(TarvoMainMDI& main, const Refusal& refusal) {
    warn(refusal.message, refusal.title);
    if (refusal.logLine) main.AppendSessionText(qs(*refusal.logLine));
}

// Both commands take any selected block, whole columns (one is enough) and whole rows.
SelectionRules blockRules() {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    return rules;
}

// The numbers of the active worksheet's block in reading order; none when the worksheet is empty
// or holds no block (the refusal has been shown then).
std::optional<std::vector<double>> readBlock(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return std::nullopt;
    if (!main.normaliseSelection(blockRules())) return std::nullopt;
    return selectedNumbers(doc->sheet(), main.selection());
}

// The caption comes from the menu entry named by band and tool; an empty one falls back to the
// built-in text, such as kCapabilityCaption.
QString toolCaption(TarvoMainMDI& main, const QString& band, const QString& tool,
                    const char* fallback) {
    const QString caption = chartKindCaption(main, band, tool);
    return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
}

// Result row i goes to sheet row i + 1, leaving row 0 for a header; labels picks the label texts
// for column 1 or the value texts for column 2.
void writeValues(grid::Sheet& sheet, int col, const std::vector<TableRow>& rows, bool labels) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        sheet.setText(col, static_cast<int>(i) + 1, labels ? rows[i].label : rows[i].text);
}

void writeCapabilityTable(grid::Sheet& sheet, const CapabilityResult& result) {
    const int rows = static_cast<int>(result.table.size());
    const capability::CapabilityTableLayout& layout = result.layout;
    sheet.setMaxCols(2);
    sheet.setMaxRows(rows);
    writeValues(sheet, 1, result.table, true);
    writeValues(sheet, 2, result.table, false);
    // Row 0, the header row, gets height 0, so the table starts at its first result row; the
    // header column is hidden as well.
    sheet.setRowHeight(0, kHiddenRowHeight);
    sheet.setColHidden(grid::kHeaderCol, true);
    sheet.setColWidth(1, layout.labelColumnWidth);
    sheet.setColWidth(2, layout.valueColumnWidth);
    // The loop starts at 1, so row 0 keeps its 0 height from above.
    for (int row = 1; row <= rows; ++row) sheet.setRowHeight(row, layout.rowHeight);
    sheet.setTypeHAlign(2, grid::kAll, grid::kAlignRight);
    sheet.setFontSize(1, grid::kAll, static_cast<float>(layout.fontSize));
    sheet.setFontSize(2, grid::kAll, static_cast<float>(layout.fontSize));
    sheet.setBackColor(2, grid::kAll, grid::kWhite);
}

void writeBasicStatTable(grid::Sheet& sheet, const BasicStatResult& result) {
    const int rows = static_cast<int>(result.rows.size());
    const capability::BasicStatLayout& layout = result.layout;
    sheet.setMaxCols(2);
    sheet.setMaxRows(rows);
    // Unlike the capability table, this one shows a header in row 0, so its height loop below
    // starts at row 0.
    sheet.setText(1, 0, result.header[0]);
    sheet.setText(2, 0, result.header[1]);
    writeValues(sheet, 2, result.rows, false);
    writeValues(sheet, 1, result.rows, true);
    for (int row = 0; row <= rows; ++row) sheet.setRowHeight(row, layout.rowHeight);
    sheet.setColWidth(1, layout.columnWidth);
    sheet.setColWidth(2, layout.columnWidth);
    sheet.setColHidden(grid::kHeaderCol, true);
    sheet.setTypeHAlign(1, grid::kAll, grid::kAlignLeft);
    sheet.setTypeHAlign(2, grid::kAll, grid::kAlignRight);
    sheet.setFontSize(1, grid::kAll, static_cast<float>(layout.fontSize));
    sheet.setFontSize(2, grid::kAll, static_cast<float>(layout.fontSize));
    // Only the header cell of column 1 gets the white background.
    sheet.setBackColor(1, 0, grid::kWhite);
}

// A fault no check foresaw (memory, a table out of range) ends the run like a refused one and
// takes the half-filled window with it.
void endFailedRun(TarvoMainMDI& main, DataChart*& window, const char* message,
                  const char* cancelLine) {
    if (window) abandonResultWindow(main, window);
    warn(message, capability::kCheckTitle);
    main.AppendSessionText(QString::fromUtf8(cancelLine));
}

// The same text serves for unexpected failures in both commands.
constexpr const char* kUnexpectedFailure = "선택된 자료로는 분석을 수행할 수 없습니다";

}  // namespace

void CapabilitySelect(TarvoMainMDI& main) {
    // A rejected selection returns before the start line is logged.
    const std::optional<std::vector<double>> values = readBlock(main);
    if (!values) return;
    main.AppendSessionText(QString::fromUtf8(capability::kCapabilityStartLine));
    // The form is told how many values were read. The callback captures values by reference; it
    // stays alive because values and the form are both locals of this function and execModal
    // returns only when the form closes.
    CpkForm form(main, values->size(),
                 [&main, &values](const capability::CpkFormDecision& decision) {
                     capability::CapabilityInput input;
                     input.values = *values;
                     input.limits = decision.limits;
                     input.hasSubgroups = decision.hasSubgroups;
                     input.subgroupSize = decision.subgroupSize;
                     CpkResultView(main, std::move(input));
                 });
    ui::execModal(form);
}

void CpkResultView(TarvoMainMDI& main, capability::CapabilityInput input) {
    const StatFunctions lib = bindStatFunctions();
    // The normal distribution function is bound here, so the expected ppm comes from the library's
    // GetDFNormal.
    input.normalCdf = lib.GetDFNormal;
    DataChart* window = nullptr;
    try {
        const CapabilityResult result = capability::computeCapability(input);
        // Binding failure is checked after the computation and before the refusal, so even a
        // refused study then ends with the binding report and the cancel line.
        if (lib.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(capability::kCapabilityCancelLine));
            return;
        }
        if (result.refusal) {
            refuse(main, *result.refusal);
            return;
        }
        const QString caption =
            toolCaption(main, QStringLiteral("mnuBasicTool"), QStringLiteral("mnuPCR"),
                        capability::kCapabilityCaption);
        // window is set before the sheet and chart are written, so a throw while filling lets the
        // catch abandon the half-built window.
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        writeCapabilityTable(window->dataSheet(), result);
        FillCapabilityChart(window->DataChartView()->Chart(), result.chart, caption);
        showResultWindow(main, *window);
        main.AppendSessionText(qs(result.completionLine));
    } catch (const std::exception&) {
        endFailedRun(main, window, kUnexpectedFailure, capability::kCapabilityCancelLine);
    }
}

void BasicStatView(TarvoMainMDI& main) {
    std::optional<std::vector<double>> values = readBlock(main);
    if (!values) return;
    main.AppendSessionText(QString::fromUtf8(capability::kBasicStatStartLine));
    DataChart* window = nullptr;
    try {
        // The values are moved into the computation and not used here again.
        const BasicStatResult result = capability::computeBasicStatistics(std::move(*values));
        if (result.refusal) {
            refuse(main, *result.refusal);
            return;
        }
        const QString caption =
            toolCaption(main, QStringLiteral("mnuAnalysisMenu"), QStringLiteral("mnuBasicStat"),
                        capability::kBasicStatCaption);
        window = createDataChart(main, WindowKind::TableOnly, caption);
        writeBasicStatTable(window->dataSheet(), result);
        // A caution does not stop the run: it is shown as a warning before the window appears.
        if (result.caution) warn(result.caution->message, result.caution->title);
        showResultWindow(main, *window);
        main.AppendSessionText(qs(result.completionLine));
    } catch (const std::exception&) {
        endFailedRun(main, window, kUnexpectedFailure, capability::kBasicStatCancelLine);
    }
}

}  // namespace tarvo
