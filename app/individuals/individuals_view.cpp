#include "app/individuals/individuals_view.h"

#include <exception>

#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/ctlchart/selection_walk.h"
#include "app/individuals/individuals_compute.h"
#include "app/resultwin/result_window_protocol.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/selection_values.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"
#include "platform/numtext/numtext.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kTitle = QStringLiteral("자료 확인");
const QString kXmrOneColumnText =
    QStringLiteral("시료군의 크기가 1인 경우에만 x-MR 관리도를 그릴수 있습니다");
const QString kMrOneColumnText =
    QStringLiteral("시료군의 크기가 1인 경우에만 MR 관리도를 그릴수 있습니다");
const QString kNoValidText = QStringLiteral("유효한 자료가 없습니다");
const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");
const QString kMrCancelLine = QStringLiteral("MR 관리도 작성이 취소되었습니다");

// The MR chart alone has no point at the first value: its x axis starts just before the second.
// Under the x chart the moving ranges keep the x chart's range, each under its own point.
constexpr double kMovingRangeXMin = 1.95;
constexpr double kHeaderFontSize = 10;

void warn(const QString& text) { ui::messageBox(text, kTitle, ui::Icon::Warning, ui::Buttons::Ok); }

enum class ColumnReading { Accepted, Refused, NotOneColumn };

// The selection as one column. A block over several columns, or whole rows over several data
// columns, gets the command's own refusal text; the empty-sheet and block refusals are shown by
// the shared normalisation.
ColumnReading readSelectedColumn(TarvoMainMDI& main, const QString& refusalText) {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    rules.tooFewColumnsText = refusalText;
    rules.blockTakenWhole = true;
    if (!main.normaliseSelection(rules)) return ColumnReading::Refused;
    if (main.selection().colCount() != 1) {
        warn(refusalText);
        return ColumnReading::NotOneColumn;
    }
    return ColumnReading::Accepted;
}

// The column's cells in reading order; an empty or non-numeric cell is empty.
std::vector<std::optional<double>> readColumn(const grid::Sheet& sheet,
                                              const NormalisedSelection& sel) {
    return selectedColumnCells(sheet, sel, sel.SelColFrom);
}

void present(TarvoMainMDI& main, const IndividualsResult& result, const QString& caption,
             int xLabelAngle) {
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    ControlChartShow show = controlChartShowOf(result, caption, xLabelAngle);
    const bool lowerAlone = show.upper == nullptr;
    // One value has no moving range: the x axis keeps the span of the first point rather than
    // starting beyond its end.
    const bool hasMovingRange = result.valueCount >= 2;
    show.finish = [caption, lowerAlone, hasMovingRange](ControlChartWindow& w) {
        if (lowerAlone && hasMovingRange) w.chartTwo().Axes(1).Min.Fix(kMovingRangeXMin);
        if (lowerAlone) {
            // The MR chart alone carries the header the upper chart would have had.
            w.chartTwo().Header.Text = caption;
            w.chartTwo().Header.Font.Size = kHeaderFontSize;
        }
    };
    presentControlChart(main, show);
}

// No exception may leave a command: a column too large to hold in memory, or any other
// failure, ends the run with the refusal of an unsuitable chart.
template <typename Run>
void guarded(Run&& run) {
    try {
        run();
    } catch (const std::exception&) {
        warn(kNotSuitableText);
    }
}

void xrsRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (readSelectedColumn(main, kXmrOneColumnText) != ColumnReading::Accepted) return;
    IndividualsInput in;
    in.kind = IndividualsChartKind::XMR;
    in.cells = readColumn(doc->sheet(), main.selection());
    if (countValidCells(in.cells) == 0) {
        warn(kNoValidText);
        return;
    }
    if (!askXAxisLabels(main)) return;

    const ClassModule& state = main.state();
    if (state.UserLimitsFlag) {
        in.typedX = IndividualsLimits{leadingNumber(state.UserUCL1), leadingNumber(state.UserCL1),
                                      leadingNumber(state.UserLCL1)};
        in.typedMR = IndividualsLimits{leadingNumber(state.UserUCL2), leadingNumber(state.UserCL2),
                                       leadingNumber(state.UserLCL2)};
    }
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const IndividualsResult result = computeTaken(std::move(in), computeIndividuals);
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    present(main, result, controlToolCaption(main, QStringLiteral("mnuX-Rs"), "x-MR 관리도"),
            angle);
}

void mrRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const ColumnReading reading = readSelectedColumn(main, kMrOneColumnText);
    if (reading == ColumnReading::NotOneColumn) main.AppendSessionText(kMrCancelLine);
    if (reading != ColumnReading::Accepted) return;
    IndividualsInput in;
    in.kind = IndividualsChartKind::MRAlone;
    in.cells = readColumn(doc->sheet(), main.selection());
    const IndividualsResult result = computeTaken(std::move(in), computeIndividuals);
    present(main, result, controlToolCaption(main, QStringLiteral("mnuMR"), "MR 관리도"), 0);
}

}  // namespace

void XRsView(TarvoMainMDI& main) {
    guarded([&main] { xrsRun(main); });
}

void MRView(TarvoMainMDI& main) {
    guarded([&main] { mrRun(main); });
}

}  // namespace tarvo
