#include "app/xbar_r/xbar_r_view.h"

#include <utility>

#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/xbar_r/xbar_r_compute.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kNoBlockText = QStringLiteral("유효한 자료를 선택하세요");
const QString kOneColumnText =
    QStringLiteral("시료군의 크기가 1인 경우에는 x-MR 관리도를 그려야 합니다");

const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");

constexpr double kHeaderFontSize = 10;
constexpr double kFooterFontSize = 12;

// The x̄-R chart needs two observation columns; the charts alone take one column too (the x̄
// chart then refuses it as unsuitable, the R chart as too small a subgroup).
SelectionRules selectionRules(int columnsNeeded) {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.noBlockText = kNoBlockText;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = columnsNeeded;
    rules.tooFewColumnsText = kOneColumnText;
    return rules;
}

TypedLimits typedLimits(const QString& ucl, const QString& cl, const QString& lcl) {
    return TypedLimits{leadingNumber(ucl), leadingNumber(cl), leadingNumber(lcl)};
}

void present(TarvoMainMDI& main, const XbarRResult& result, const QString& caption,
             int xLabelAngle) {
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    ControlChartShow show = controlChartShowOf(result, caption, xLabelAngle);
    if (show.kind == WindowKind::UpperChart) {
        // The x̄ chart alone carries the footer the lower chart would have had.
        show.finish = [](ControlChartWindow& w) {
            w.chartOne().Footer.Text = QStringLiteral("Sample");
            w.chartOne().Footer.Font.Size = kFooterFontSize;
        };
    } else if (show.kind == WindowKind::LowerChart) {
        // The R chart alone carries the header the upper chart would have had.
        show.finish = [caption](ControlChartWindow& w) {
            w.chartTwo().Header.Text = caption;
            w.chartTwo().Header.Font.Size = kHeaderFontSize;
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

// The chart alone: no dialog, limits from the data, labels by order.
void chartAlone(TarvoMainMDI& main, XbarRChartKind kind, const QString& toolName) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!main.normaliseSelection(selectionRules(1))) return;
    XbarRInput in;
    in.kind = kind;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    const XbarRResult result = computeTaken(std::move(in), computeXbarR);
    present(main, result, controlToolCaption(main, toolName, result.caption), 0);
}

// The x̄-R chart: the x-axis dialog first, then limits typed or from the data.
void xbarRRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!main.normaliseSelection(selectionRules(2))) return;
    if (!askXAxisLabels(main)) return;

    const ClassModule& state = main.state();
    XbarRInput in;
    in.kind = XbarRChartKind::XbarR;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    if (state.UserLimitsFlag) {
        in.limitMode = LimitMode::Typed;
        in.xbarLimits = typedLimits(state.UserUCL1, state.UserCL1, state.UserLCL1);
        in.rangeLimits = typedLimits(state.UserUCL2, state.UserCL2, state.UserLCL2);
    }
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const XbarRResult result = computeTaken(std::move(in), computeXbarR);
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    present(main, result, controlToolCaption(main, QStringLiteral("mnuBarX-R"), result.caption), angle);
}

}  // namespace

void XbarRView(TarvoMainMDI& main) {
    guarded([&main] { xbarRRun(main); });
}

void XbarView(TarvoMainMDI& main) {
    guarded([&main] { chartAlone(main, XbarRChartKind::XbarAlone, QStringLiteral("mnuBarX")); });
}

void RView(TarvoMainMDI& main) {
    guarded([&main] { chartAlone(main, XbarRChartKind::RAlone, QStringLiteral("mnuR")); });
}

}  // namespace tarvo
