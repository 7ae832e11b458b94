/*
 * Runs the x̄-s and s-alone chart commands on the active worksheet's selected block. Each public
 * entry wraps a private run in `guarded`, so any std::exception becomes the warning box. A run
 * needs a worksheet and a selection that passes the shared rules, reads the block into an
 * XbarSInput, computes it, and hands the result to `present`. `present` shows either the refusal
 * or the chart window together with its finish step. Only the x̄-s run asks for x-axis labels
 * first and carries the limits typed into the main state.
 */
#include "app/xbar_s/xbar_s_view.h"

#include <exception>

#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_s/xbar_s_compute.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kNoBlockText = QStringLiteral("유효한 자료를 선택하세요");
const QString kOneColumnText =
    QStringLiteral("시료군의 크기가 1인경우에는 x-MR 관리도를 그려야 합니다");
const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");

constexpr double kHeaderFontSize = 10;

// Both commands use these rules: a block is required, whole rows are accepted, and a one-column
// block is refused with the text pointing to the x-MR chart.
SelectionRules selectionRules() {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.noBlockText = kNoBlockText;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 2;
    rules.tooFewColumnsText = kOneColumnText;
    return rules;
}

SChartTypedLines typedLines(const QString& ucl, const QString& cl, const QString& lcl) {
    // The three texts become the struct's fields in upper, centre, lower order, so callers must
    // pass them in that order.
    return SChartTypedLines{leadingNumber(ucl), leadingNumber(cl), leadingNumber(lcl)};
}

void present(TarvoMainMDI& main, const XbarSResult& result, const QString& caption,
             int xLabelAngle) {
    // A refusal is shown in place of the chart, and no window is built.
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    ControlChartShow show = controlChartShowOf(result, caption, xLabelAngle);
    if (show.kind == WindowKind::LowerChart) {
        // The s chart alone carries the header the upper chart would have had.
        show.finish = [caption](ControlChartWindow& w) {
            w.chartTwo().Header.Text = caption;
            w.chartTwo().Header.Font.Size = kHeaderFontSize;
        };
    } else if (result.varyingSizes) {
        show.finish = [&result](ControlChartWindow& w) {
            fillLimitSteps(w.chartOne(), result.upperSteps);
            fillLimitSteps(w.chartTwo(), result.lowerSteps);
        };
    }
    presentControlChart(main, show);
}

// No exception may leave a command: a block too large to hold in memory, or any other failure,
// ends the run with the refusal of an unsuitable chart; a window already made is closed as the
// failure unwinds.
template <typename Run>
void guarded(Run&& run) {
    try {
        run();
    } catch (const std::exception&) {
        ui::messageBox(kNotSuitableText, QStringLiteral("자료 확인"), ui::Icon::Warning,
                       ui::Buttons::Ok);
    }
}

void barXSRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    // The selection is checked before the label dialog is shown, so a bad block never asks for
    // labels.
    if (!main.normaliseSelection(selectionRules())) return;
    if (!askXAxisLabels(main)) return;

    const ClassModule& state = main.state();
    XbarSInput in;
    in.kind = XbarSChartKind::XbarS;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    // Typed limits are used only when the state flag is set; otherwise computeXbarS takes its
    // limits from the data.
    if (state.UserLimitsFlag) {
        in.typedLimits = true;
        in.xbarLimits = typedLines(state.UserUCL1, state.UserCL1, state.UserLCL1);
        in.sLimits = typedLines(state.UserUCL2, state.UserCL2, state.UserLCL2);
    }
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    // The input is moved into the computation, so `in` is not read again.
    const XbarSResult result = computeTaken(std::move(in), computeXbarS);
    // Varying sizes draw the x axis as plain subgroup numbers.
    const int angle = state.SelectedCol3 >= 1 && !result.varyingSizes ? state.XLabelAngle : 0;
    present(main, result, controlToolCaption(main, QStringLiteral("mnuBarXS"), result.caption), angle);
}

void sRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!main.normaliseSelection(selectionRules())) return;
    XbarSInput in;
    // The s-alone run skips the label question and typed limits, and its x axis is never angled.
    in.kind = XbarSChartKind::SAlone;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    const XbarSResult result = computeTaken(std::move(in), computeXbarS);
    present(main, result, controlToolCaption(main, QStringLiteral("mnuS"), result.caption), 0);
}

}  // namespace

void BarXSView(TarvoMainMDI& main) {
    guarded([&main] { barXSRun(main); });
}

void SView(TarvoMainMDI& main) {
    guarded([&main] { sRun(main); });
}

}  // namespace tarvo
