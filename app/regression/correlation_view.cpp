/*
 * Connects the correlation dialog to the computation and the result window. CorrelationAnalysis
 * reads the two selected columns and the dialog parameters from the shared ClassModule, binds the
 * library functions and calls analyseCorrelation. On success it opens a table-only DataChart and
 * writes the report into it. Every way out appends either the done line or the cancel line to the
 * session text, and an exception also abandons a window already created. checkRho0 validates the
 * typed rho0 for the dialog.
 */
#include "app/regression/correlation_view.h"

#include <QString>
#include <QStringList>
#include <exception>

#include "app/analysis_common/sheet_columns.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/regression/correlation.h"
#include "app/regression/normality.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/selection_dialog.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using namespace regression;

// These match the result table's 16 rows by 7 columns, which are indexed from 1.
constexpr int kColumns = 7;
constexpr int kRows = 16;
constexpr float kFontSize = 11;
constexpr double kRowHeight = 15;

void warn(const std::string& text) {
    ui::messageBox(QString::fromStdString(text), QString::fromUtf8(kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Copies only non-empty cells. The table is indexed row first, while setText takes the column
// first.
void writeTable(grid::Sheet& s, const CorrelationResult& r) {
    s.setMaxCols(kColumns);
    s.setMaxRows(kRows);
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= kColumns; ++col) {
            const std::string& text =
                r.table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            if (!text.empty()) s.setText(col, row, text);
        }
    s.setTypeHAlign(1, grid::kAll, grid::kAlignLeft);
    for (int col : {1, 2, 3, 6, 7}) s.setFontSize(col, grid::kAll, kFontSize);
    for (int col : {2, 3, 6, 7}) s.setTypeHAlign(col, grid::kAll, grid::kAlignCenter);
    s.setBackColor(grid::kAll, grid::kAll, grid::kWhite);
    for (int row = 1; row <= kRows; ++row) s.setRowHeight(row, kRowHeight);
    s.setColWidth(1, 15);
    s.setColWidth(2, 24);
    for (int col : {3, 6, 7}) s.setColWidth(col, 22);
    // Hides the header column and collapses header row 0 to zero height, then hides columns 4 and
    // 5, which the report leaves empty.
    s.setColHidden(grid::kHeaderCol, true);
    s.setRowHeight(0, 0);
    for (int col : {4, 5}) s.setColHidden(col, true);
}

}  // namespace

// rho0 must lie strictly between -1 and 1: the Fisher transformation has no value at the ends.
QString checkRho0(const QString& text) {
    // An empty return accepts the value. Both ends, ±1, are excluded, and anything that fails to
    // parse is refused.
    const auto v = parseNumber(text);
    if (v && *v > -1 && *v < 1) return {};
    return QStringLiteral("상관계수는 -1과 1 사이의 숫자를 입력하세요");
}

void CorrelationAnalysis(TarvoMainMDI& main, bool fromDialog) {
    // Only a call that comes from the dialog's OK proceeds; any other call just tells the user to
    // select data first.
    if (!fromDialog) return warn("자료를 먼저 선택하여 주십시요");
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    ClassModule& state = main.state();
    CorrelationInput in;
    in.xColumn = static_cast<int>(state.SelectedCol1);
    in.yColumn = static_cast<int>(state.SelectedCol2);
    // Both columns are read with the same selection, so entries at the same index come from the
    // same sheet row, which the pairing relies on.
    in.x = readColumn(doc->sheet(), in.xColumn, main.selection());
    in.y = readColumn(doc->sheet(), in.yColumn, main.selection());
    if (state.HypothGiven) in.rho0 = state.HypothValue;
    in.alphaPercent = state.DlgParam3;
    DataChart* window = nullptr;
    try {
        const StatFunctions bound = bindStatFunctions();
        const CorrelationResult result = analyseCorrelation(in, bound);
        // A binding failure is checked after the computation has run, and it overrides the result,
        // including any refusal.
        if (bound.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(kCorrelationCancelLine));
            return;
        }
        if (result.refusal) {
            warn(*result.refusal);
            main.AppendSessionText(QString::fromUtf8(kCorrelationCancelLine));
            return;
        }
        // Only on success is the shared DlgParam3 set to the fraction, so 5 is stored as 0.05.
        state.DlgParam3 = in.alphaPercent / 100;
        QString caption =
            chartKindCaption(main, QStringLiteral("mnuAutoReg"), QStringLiteral("mnuCorrelation"));
        if (caption.isEmpty()) caption = QStringLiteral("상관분석");
        window = createDataChart(main, WindowKind::TableOnly, caption);
        writeTable(window->dataSheet(), result);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kCorrelationDoneLine));
    } catch (const std::exception&) {
        if (window) abandonResultWindow(main, window);
        warn("선택한 자료로는 분석을 수행할 수 없습니다");
        main.AppendSessionText(QString::fromUtf8(kCorrelationCancelLine));
    }
}

}  // namespace tarvo
