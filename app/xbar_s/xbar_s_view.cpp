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
#include "platform/chart/chart_codes.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kNoBlockText = QStringLiteral("유효한 자료를 선택하세요");
const QString kOneColumnText =
    QStringLiteral("시료군의 크기가 1인경우에는 x-MR 관리도를 그려야 합니다");
const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");

constexpr double kHeaderFontSize = 10;
// The chart group of the limit steps, plotted against the second y axis.
constexpr int kStepGroup = 2;
// Step series 1 and 2 are control limits (short dashes), 3 and 4 the 2σ lines (dots).
constexpr int kStepLimitSeries = 2;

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
    return SChartTypedLines{leadingNumber(ucl), leadingNumber(cl), leadingNumber(lcl)};
}

// The limit steps of varying subgroup sizes in chart group 2, red, without symbols.
void fillSteps(chart::Chart2D& chart, const LimitSteps& steps) {
    if (steps.empty()) return;
    chart::ChartGroup& group = chart.ChartGroups(kStepGroup);
    chart::ChartData& data = group.Data;
    const int seriesCount = static_cast<int>(steps.series.size());
    const int points = static_cast<int>(steps.x.size());
    data.SetNumSeries(seriesCount);
    data.SetNumPointsAll(points);
    for (int p = 1; p <= points; ++p) data.SetX(1, p, steps.x[static_cast<std::size_t>(p - 1)]);
    for (int s = 1; s <= seriesCount; ++s) {
        const std::vector<double>& ys = steps.series[static_cast<std::size_t>(s - 1)];
        for (int p = 1; p <= points && p <= static_cast<int>(ys.size()); ++p)
            data.SetY(s, p, ys[static_cast<std::size_t>(p - 1)]);
        chart::ChartStyle& style = group.Styles(s);
        style.Line.Pattern = s <= kStepLimitSeries ? chart::kLineShortDash : chart::kLineDot;
        style.Line.Color = QColor(255, 0, 0);
        style.SymBol.Shape = chart::kSymbolNone;
    }
}

void present(TarvoMainMDI& main, const XbarSResult& result, const QString& caption,
             int xLabelAngle) {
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
            fillSteps(w.chartOne(), result.upperSteps);
            fillSteps(w.chartTwo(), result.lowerSteps);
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
    if (!main.normaliseSelection(selectionRules())) return;
    if (!askXAxisLabels(main)) return;

    const ClassModule& state = main.state();
    XbarSInput in;
    in.kind = XbarSChartKind::XbarS;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    if (state.UserLimitsFlag) {
        in.typedLimits = true;
        in.xbarLimits = typedLines(state.UserUCL1, state.UserCL1, state.UserLCL1);
        in.sLimits = typedLines(state.UserUCL2, state.UserCL2, state.UserLCL2);
    }
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const XbarSResult result = computeXbarS(in);
    // Varying sizes draw the x axis as plain subgroup numbers.
    const int angle = state.SelectedCol3 >= 1 && !result.varyingSizes ? state.XLabelAngle : 0;
    present(main, result, controlToolCaption(main, QStringLiteral("mnuBarXS"), result.caption), angle);
}

void sRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!main.normaliseSelection(selectionRules())) return;
    XbarSInput in;
    in.kind = XbarSChartKind::SAlone;
    in.block = readSelectedBlock(doc->sheet(), main.selection());
    const XbarSResult result = computeXbarS(in);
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
