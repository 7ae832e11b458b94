#include "app/attribute/attribute_view.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "app/attribute/c_chart_compute.h"
#include "app/attribute/np_chart_compute.h"
#include "app/attribute/p_chart_compute.h"
#include "app/attribute/pn_sub_form.h"
#include "app/attribute/u_chart_compute.h"
#include "app/ctlchart/control_chart_presenter.h"
#include "app/ctlchart/control_chart_window.h"
#include "app/ctlchart/control_data_dialog.h"
#include "app/ctlchart/selection_walk.h"
#include "app/libbind/libbind_ui.h"
#include "app/libbind/stat_functions.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/selection_dialog.h"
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
const QString kCOneColumnText = QStringLiteral("c 관리도 작성에는 하나의 열만 필요합니다");
const QString kNoValidText = QStringLiteral("유효한 자료가 없습니다");
const QString kNotSuitableText = QStringLiteral("관리도를 작성하기에 적합하지 않습니다");

void warn(const QString& text) { ui::messageBox(text, kTitle, ui::Icon::Warning, ui::Buttons::Ok); }

// The attribute charts carry their caption as header and "Sample" under the x axis, both at
// size 12.
constexpr double kTitleFontSize = 12;
void captionAndSample(chart::Chart2D& chart, const QString& caption) {
    chart.Header.Text = caption;
    chart.Header.Font.Size = kTitleFontSize;
    chart.Footer.Text = QStringLiteral("Sample");
    chart.Footer.Font.Size = kTitleFontSize;
}

bool anyValidCell(const std::vector<std::optional<double>>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const auto& c) { return c.has_value(); });
}

// The selection as one column; the other refusals are shown by the shared normalisation.
bool readSelectedColumn(TarvoMainMDI& main, const QString& refusalText) {
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    rules.tooFewColumnsText = refusalText;
    rules.blockTakenWhole = true;
    if (!main.normaliseSelection(rules)) return false;
    if (main.selection().colCount() != 1) {
        warn(refusalText);
        return false;
    }
    return true;
}

// The column's cells in reading order; an empty or non-numeric cell is empty.
std::vector<std::optional<double>> readColumn(const grid::Sheet& sheet,
                                              const NormalisedSelection& sel) {
    return selectedColumnCells(sheet, sel, sel.SelColFrom);
}

// No exception may leave a command: a selection too large to hold in memory, or any other
// failure, ends the run with the refusal of an unsuitable chart.
template <typename Run>
void guarded(Run&& run) {
    try {
        run();
    } catch (const std::exception&) {
        warn(kNotSuitableText);
    }
}

void cRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!readSelectedColumn(main, kCOneColumnText)) return;
    if (!askXAxisLabels(main)) return;
    CChartInput in;
    in.cells = readColumn(doc->sheet(), main.selection());
    if (!anyValidCell(in.cells)) {
        warn(kNoValidText);
        return;
    }

    const ClassModule& state = main.state();
    if (state.UserLimitsFlag)
        in.typed = CChartLimits{leadingNumber(state.UserUCL1), leadingNumber(state.UserCL1),
                                leadingNumber(state.UserLCL1)};
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const CChartResult result = computeTaken(std::move(in), computeCChart);
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    const QString caption = controlToolCaption(main, QStringLiteral("mnuC"), "c 관리도");
    ControlChartShow show = controlChartShowOf(result, caption, angle);
    show.finish = [caption](ControlChartWindow& w) { captionAndSample(w.chartTwo(), caption); };
    presentControlChart(main, show);
}

const QString kNpOneColumnText = QStringLiteral("np 관리도 작성에는 하나의 열만 필요합니다");
constexpr const char* kNpStartLine = "np 관리도 작성이 시작되었습니다";

// The state keeps the largest count as a whole number: rounded up so that no size below the
// exact count passes a check made with it; held within the range of the field.
void npRun(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!readSelectedColumn(main, kNpOneColumnText)) return;
    if (!askXAxisLabels(main)) return;
    NpChartInput in;
    in.cells = readColumn(doc->sheet(), main.selection());
    if (!anyValidCell(in.cells)) {
        warn(kNoValidText);
        return;
    }
    // The size is asked only of a column whose every cell holds a count of 0 or more; any other
    // column is refused by the data pass before that.
    bool allCounts = true;
    double largest = -std::numeric_limits<double>::infinity();
    for (const auto& c : in.cells) {
        allCounts = allCounts && c.has_value() && *c >= 0;
        if (c) largest = std::max(largest, *c);
    }

    ClassModule& state = main.state();
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    if (state.UserLimitsFlag)
        in.typed = CChartLimits{leadingNumber(state.UserUCL1), leadingNumber(state.UserCL1),
                                leadingNumber(state.UserLCL1)};
    // The size is asked only once the column has been read whole and limits are to be computed.
    bool startLineWritten = false;
    if (allCounts) {
        state.PnDataCount = largest;
        if (!in.typed) {
            main.AppendSessionText(QString::fromUtf8(kNpStartLine));
            startLineWritten = true;
            PnSubForm form(main, largest, &main);
            ui::execModal(form);
            if (form.cancelled()) return;
            in.subgroupSize = form.sampleSize();
        }
    }
    CChartResult result = computeTaken(std::move(in), computeNpChart);
    if (startLineWritten) {
        std::vector<std::string>* lines =
            result.refusal ? &result.refusal->logBeforeMessage : &result.logLines;
        std::erase(*lines, std::string(kNpStartLine));
    }
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    const QString caption = controlToolCaption(main, QStringLiteral("mnuPn"), "np 관리도");
    ControlChartShow show = controlChartShowOf(result, caption, angle);
    show.finish = [caption](ControlChartWindow& w) { captionAndSample(w.chartOne(), caption); };
    presentControlChart(main, show);
}

const QString kPTwoColumnsText = QStringLiteral("p 관리도는 두 열 이상의 선택이 필요합니다");
const QString kNotSelectedText = QStringLiteral("자료를 먼저 선택하여 주십시요");
// The entry of the charts of a sample-size column and a count column: the block checked, its
// columns offered in the two-list dialog.
void selectSizeAndCount(TarvoMainMDI& main, const QString& twoColumnsText,
                        const QString& countCaption) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    if (sheet.DataRowCnt() == 0 && sheet.DataColCnt() == 0) {
        warn(QStringLiteral("유효한 자료를 입력하세요"));
        return;
    }
    SelectionRules rules;
    rules.columnsNeeded = 2;
    rules.tooFewColumnsText = twoColumnsText;
    rules.dialogEntry = true;
    rules.wholeSheetColumnsCounted = true;
    // Whole columns right of the data and whole rows below it hold no sample either.
    rules.beyondDataTestedFirst = true;
    if (!main.normaliseSelection(rules)) return;
    const NormalisedSelection& sel = main.selection();
    QStringList entries;
    for (int c = sel.colMin(); c <= sel.colMax(); ++c) entries << QString::number(c);
    Selection& dialog = main.selectionDialog();
    dialog.setColumns(entries);
    dialog.setCaptions(QStringLiteral("시료 크기"), countCaption);
    ui::execModal(dialog);
}

// The samples of the chosen size and count columns, in reading order.
std::vector<PChartSample> readSamples(TarvoMainMDI& main, const grid::Sheet& sheet) {
    const ClassModule& state = main.state();
    const NormalisedSelection& sel = main.selection();
    const int sizeCol = static_cast<int>(state.SelectedCol1);
    const int countCol = static_cast<int>(state.SelectedCol2);
    const std::vector<std::optional<double>> sizes = selectedColumnCells(sheet, sel, sizeCol);
    const std::vector<std::optional<double>> counts = selectedColumnCells(sheet, sel, countCol);
    std::vector<PChartSample> samples(sizes.size());
    for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = {sizes[k], counts[k]};
    return samples;
}

void presentRateChart(TarvoMainMDI& main, const RateChartResult& result, const QString& tool,
                      const std::string& fallbackCaption, bool startLineWritten) {
    if (result.refusal) {
        presentRefusal(main, *result.refusal);
        return;
    }
    const ClassModule& state = main.state();
    const int angle = state.SelectedCol3 >= 1 ? state.XLabelAngle : 0;
    const QString caption = controlToolCaption(main, tool, fallbackCaption);
    ControlChartShow show = controlChartShowOf(result, caption, angle);
    if (startLineWritten) show.logLines.clear();
    show.finish = [&result, caption](ControlChartWindow& w) {
        chart::Chart2D& chart = w.chartTwo();
        fillLimitSteps(chart, result.steps);
        captionAndSample(chart, caption);
        // The x axis spans the limit steps exactly, so the first and the last step are whole.
        if (!result.steps.x.empty()) {
            chart.Axes(1).Min.Fix(result.steps.x.front());
            chart.Axes(1).Max.Fix(result.steps.x.back());
        }
    };
    presentControlChart(main, show);
}

void uSelectViewRun(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) {
        warn(kNotSelectedText);
        return;
    }
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!askXAxisLabels(main)) return;
    UChartInput in;
    in.samples = readSamples(main, doc->sheet());
    in.xLabelTexts = xLabelTextsOfAnswer(main);
    const RateChartResult result = computeTaken(std::move(in), computeUChart);
    presentRateChart(main, result, QStringLiteral("mnuU"), "u 관리도", false);
}

// A p-chart limit from the bound library; nothing once a call could not be bound.
PLimitFunction boundLimit(const StatFunctions& lib,
                          const std::function<double(double, double)>& limit) {
    return [lib, limit](double pbar, double n) -> std::optional<double> {
        const double v = limit(pbar, n);
        if (lib.bindingFailed()) return std::nullopt;
        return v;
    };
}

void pSelectViewRun(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) {
        warn(kNotSelectedText);
        return;
    }
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return;
    if (!askXAxisLabels(main)) return;
    PChartInput in;
    in.samples = readSamples(main, doc->sheet());
    const StatFunctions lib = bindStatFunctions();
    in.upperLimit = boundLimit(lib, lib.PChart);
    in.lowerLimit = boundLimit(lib, lib.PChart2);
    in.xLabelTexts = xLabelTextsOfAnswer(main);

    main.AppendSessionText(QString::fromUtf8(kPChartStartLine));
    const PChartResult result = computeTaken(std::move(in), computePChart);
    if (result.bindingFailed) {
        libbind::reportBindingFailure();
        main.AppendSessionText(QString::fromUtf8(kPChartCancelLine));
        return;
    }
    presentRateChart(main, result, QStringLiteral("mnuP"), "p 관리도", true);
}

}  // namespace

void PSelect(TarvoMainMDI& main) {
    guarded([&main] { selectSizeAndCount(main, kPTwoColumnsText, QStringLiteral("부적합품수")); });
}

void USelect(TarvoMainMDI& main) {
    guarded([&main] {
        selectSizeAndCount(main, QStringLiteral("u 관리도는 두 열 이상의 선택이 필요합니다"),
                           QStringLiteral("부적합수"));
    });
}

void USelectView(TarvoMainMDI& main, bool fromDialog) {
    guarded([&main, fromDialog] { uSelectViewRun(main, fromDialog); });
}

void PSelectView(TarvoMainMDI& main, bool fromDialog) {
    guarded([&main, fromDialog] { pSelectViewRun(main, fromDialog); });
}

void PnView(TarvoMainMDI& main) {
    guarded([&main] { npRun(main); });
}

void CView(TarvoMainMDI& main) {
    guarded([&main] { cRun(main); });
}

}  // namespace tarvo
