/*
 * Runs the normality test on the selected block: selection check, parameter dialog, computation,
 * then one chart-and-table window. A refused selection stops before the dialog and logs nothing.
 * Once the dialog answers anything but cancel, the start line is logged, and the run ends with
 * either the done line or the cancel line.
 */
#include "app/regression/normality_view.h"

#include <QString>
#include <exception>

#include "app/analysis_common/parameter_dialog.h"
#include "app/analysis_common/sheet_columns.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/regression/normality.h"
#include "app/regression/normality_variable.h"
#include "app/regression/probability_window.h"
#include "app/resultwin/data_chart.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using namespace regression;

void warn(const std::string& text) {
    ui::messageBox(QString::fromStdString(text), QString::fromUtf8(kCheckTitle), ui::Icon::Warning,
                   ui::Buttons::Ok);
}

// Shared ending for refusals and unforeseen exceptions: the warning first, then the cancel line.
void cancel(TarvoMainMDI& main, const std::string& message) {
    warn(message);
    main.AppendSessionText(QString::fromUtf8(kNormalityCancelLine));
}

}  // namespace

void NormalTestView(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    // normaliseSelection reports its own refusal, such as an empty column or a single cell, so
    // this return writes no log line.
    if (!main.normaliseSelection(rules)) return;
    ShowNormalityVariable(main);
    const ClassModule& state = main.state();
    if (state.DlgParam1 == kCancelMarker) return;  // the dialog logged its own line
    // Stays empty when estimating. A typed mean 10 and sd 2 become {10, 2}, which moves only the
    // reference line, not W.
    std::optional<std::array<double, 2>> typed;
    if (state.DlgParam1 != kEstimateBothMarker)
        typed = std::array<double, 2>{state.DlgParam0, state.DlgParam1};
    main.AppendSessionText(QString::fromUtf8(kNormalityStartLine));
    DataChart* window = nullptr;
    try {
        const StatFunctions bound = bindStatFunctions();
        const NormalityResult result =
            testNormality(readBlockNumbers(doc->sheet(), main.selection()), typed, bound);
        // Checked before the result's refusal, so a failed binding ends with its own report and
        // the cancel line whatever the result holds.
        if (bound.bindingFailed()) {
            libbind::reportBindingFailure();
            main.AppendSessionText(QString::fromUtf8(kNormalityCancelLine));
            return;
        }
        if (result.refusal) return cancel(main, *result.refusal);
        // The caption configured for the menu item is used, or kNormalityCaption when that lookup
        // comes back empty.
        QString caption = chartKindCaption(main, QStringLiteral("mnuAnalysisMenu"),
                                           QStringLiteral("mnuNormalTest"));
        if (caption.isEmpty()) caption = QString::fromUtf8(kNormalityCaption);
        // window is set before filling, so the catch below can abandon a half-filled window.
        window = createDataChart(main, WindowKind::ChartAndTable, caption);
        fillProbabilityWindow(*window, result.plot, result.w, kNormalityTexts);
        showResultWindow(main, *window);
        main.AppendSessionText(QString::fromUtf8(kNormalityDoneLine));
    } catch (const std::exception&) {
        // A fault no check foresaw (memory) takes the half-filled window with it.
        if (window) abandonResultWindow(main, window);
        cancel(main, "선택한 자료로는 분석을 수행할 수 없습니다");
    }
}

}  // namespace tarvo
