/*
 * Runs the CV chart menu command. It checks that the worksheet selection has at least two columns
 * and is not a one-column block right of the data. It then reads the block into subgroup CVs and
 * refuses on a bad reading or on fewer than kCvLeastValues values. The limits come from typed text
 * in the shared state or, otherwise, from the population CV dialog and FindCVLimits. The x labels
 * are added to the input, and the chart result is shown as a window or presented as a refusal.
 */
#include "app/timeweighted/cv_chart_view.h"

#include <cmath>
#include <cstdlib>

#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/chart_command.h"
#include "app/timeweighted/cv_chart.h"
#include "app/timeweighted/find_cv_limits.h"
#include "app/timeweighted/parameter_checks.h"
#include "app/timeweighted/parameter_forms.h"
#include "app/timeweighted/time_weighted_input.h"
#include "platform/chart/chart2d.h"
#include "platform/grid/sheet.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kOneColumnText =
    QStringLiteral("시료군의 크기가 2개 이상이어야 합니다. 두 행 이상 선택하세요");
const QString kTwoColumnsRightOfDataText = QStringLiteral("두 열 이상 선택하세요");
constexpr double kFooterFontSize = 12;

// The message constants are UTF-8 narrow strings, so they are converted to QString before being
// passed to warnData.
void warn(const char* text) { warnData(QString::fromUtf8(text)); }

// The population CV the limits are computed for: estimated or typed in CVEstimation. Empty when
// the dialog was cancelled.
std::optional<double> askPopulationCv(TarvoMainMDI& main, const std::vector<double>& cvs) {
    CVEstimation dialog(main, &main);
    const int answer = ui::execModal(dialog);
    // After the dialog closes it leaves its answer in DlgParam1: the cancel sentinel, the estimate
    // sentinel, or the CV that was typed in.
    const double choice = main.state().DlgParam1;
    if (answer != QDialog::Accepted || choice == kDialogCancelled) return std::nullopt;
    if (choice == kEstimateSigma) return estimateCv(cvs);
    return choice;
}

void run(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc || !selectBlockAndXLabels(main)) return;
    const NormalisedSelection& sel = main.selection();
    // A one-column selection has equal ends, so the difference is 0. A block such as {"1"},{"2"}
    // is refused here.
    if (std::abs(sel.SelColTo - sel.SelColFrom) < 1) {
        warnData(kOneColumnText);
        return;
    }
    // A block one column wide gets here only when it lies right of the data, where its range
    // spans the columns back to the data's last.
    const grid::Sheet& sheet = doc->sheet();
    if (sheet.SelBlockRow() > 0 && sheet.SelBlockRow2() > 0 &&
        sheet.SelBlockCol() == sheet.SelBlockCol2()) {
        warnData(kTwoColumnsRightOfDataText);
        return;
    }

    // Invalid, empty-column and zero-mean refusals come before the count check, so they take
    // priority over the too-few notice.
    const CvReading reading = readCvSubgroups(readSelectedBlock(doc->sheet(), sel));
    if (reading.refusal) {
        warn(reading.refusal->c_str());
        return;
    }
    // Nine values in a 3 × 3 block end here with an information box rather than a warning.
    if (reading.valueCount < kCvLeastValues) {
        ui::messageBox(QString::fromUtf8(kMsgCvTooFew), QStringLiteral("자료 주의"),
                       ui::Icon::Information, ui::Buttons::Ok);
        return;
    }

    const ClassModule& state = main.state();
    CvChartInput in;
    in.cvs = reading.cvs;
    // Typed limits leave computedLimits false, so computeCvChart skips its limit-order check and
    // no CV dialog opens.
    if (state.UserLimitsFlag) {
        in.ucl = leadingNumber(state.UserUCL1);
        in.cl = leadingNumber(state.UserCL1);
        in.lcl = leadingNumber(state.UserLCL1);
    } else {
        const std::optional<double> gamma = askPopulationCv(main, reading.cvs);
        if (!gamma) return;
        // The tables start at 0.01: a smaller CV has no row to start a search from.
        if (!(*gamma > 0 && *gamma <= 1) || CVTableRow(*gamma) < 0) {
            warn(kMsgCvUnfit);
            return;
        }
        const CvLimits limits = FindCVLimits(reading.subgroupSize, *gamma, bindStatFunctions());
        switch (limits.status) {
            case CvLimitStatus::Found:
                break;
            case CvLimitStatus::LibraryMissing:
                // The report names the library file that could not be bound.
                libbind::reportBindingFailure();
                return;
            case CvLimitStatus::OutsideTables:
                warn(kMsgCvUnfit);
                return;
            case CvLimitStatus::NotFinite:
            // A non-finite integral and a search that never reaches its target both give the same
            // message.
            case CvLimitStatus::NotReached:
                warn(kMsgCvNoLimits);
                return;
        }
        in.ucl = limits.ucl;
        in.lcl = limits.lcl;
        // The centre line is γ itself, the typed or estimated population CV, not a value
        // recomputed from the limits.
        in.cl = *gamma;
        in.computedLimits = true;
    }
    in.xLabelTexts = xLabelTextsOfAnswer(main);

    const CvChartResult result = computeTaken(std::move(in), computeCvChart);
    // A refusal from the computation may come after the window was created, and presentRefusal
    // receives that whole refusal.
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    // The label angle is used only when SelectedCol3 is at least 1; otherwise labels are drawn
    // level.
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    ControlChartShow show = controlChartShowOf(
        result, controlToolCaption(main, QStringLiteral("mnuCV"), "CV 관리도"), angle);
    show.finish = [](ControlChartWindow& w) {
        w.chartOne().Footer.Text = QStringLiteral("Sample");
        w.chartOne().Footer.Font.Size = kFooterFontSize;
    };
    presentControlChart(main, show);
}

}  // namespace

void CVChartView(TarvoMainMDI& main) {
    runChartCommand([&main] { run(main); });
}

}  // namespace tarvo
