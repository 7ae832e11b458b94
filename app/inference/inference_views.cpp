/*
 * Runs the analysis menu's interval and test commands against the main window. Each command may
 * first normalise the worksheet selection, then shows its parameter dialog, then reads the numbers
 * the dialog left in the shared `ClassModule` state (`DlgParam0`…`DlgParam4`, `HypothValue`,
 * `SelectedCol1/2`). It then passes `runTableCommand` a `TableCommand` (band, menu name, subject)
 * and a lambda that computes an `Outcome` with the given `StatFunctions`. The worksheet values are
 * read inside that lambda, not before it. The two-column commands do nothing unless called with
 * `fromDialog`, and they take their level and columns from state without showing a dialog here.
 */
#include "app/inference/inference_views.h"

#include <QDialog>
#include <optional>
#include <vector>

#include "app/inference/one_sample.h"
#include "app/inference/proportion_dialogs.h"
#include "app/inference/proportions.h"
#include "app/inference/sigma_dialogs.h"
#include "app/inference/table_command.h"
#include "app/inference/two_sample.h"
#include "app/inference/worksheet_values.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using inference::Outcome;

// The band is the first field of each `TableCommand` below: `kDiffMeanBand` for the two
// mean-difference intervals, `kHypothesesBand` for the two mean-difference tests, and
// `kAnalysisBand` for every other command.
const QString kAnalysisBand = QStringLiteral("mnuAnalysisMenu");
const QString kDiffMeanBand = QStringLiteral("mnuDiffMeanSub");
const QString kHypothesesBand = QStringLiteral("mnuHypotheses");

// The one-sample commands take a selected block, whole columns or whole rows.
bool normaliseOneSample(TarvoMainMDI& main) {
    // Without an active worksheet the command stops here, before its dialog is shown.
    if (!main.activeWorkSheet()) return false;
    // Requires a block of at least one column and also accepts whole rows; `normaliseSelection`
    // applies these rules to the main window's selection.
    SelectionRules rules;
    rules.blockRequired = true;
    rules.wholeRowsAccepted = true;
    rules.columnsNeeded = 1;
    // A block beyond the data holds no data cell: the command's own count refuses it, after its
    // start line, with its cancel line.
    rules.beyondDataRefused = false;
    rules.beyondDataKeepsOtherDirection = true;
    // A false result ends the calling command with no dialog and no result window.
    return main.normaliseSelection(rules);
}

// Shows a parameter dialog; true when the user confirmed it.
bool confirmed(QDialog& dialog) { return ui::execModal(dialog) == QDialog::Accepted; }

// σ from a dialog's `DlgParam1`: none when it is to be estimated.
std::optional<double> typedSigma(double slot) {
    // The comparison is an exact equality with the marker, so any other typed number, including 0,
    // passes through as a typed σ.
    if (slot == kEstimateMarker) return std::nullopt;
    return slot;
}

// The test commands take the level in percent from their dialog and keep it as a fraction.
double takeAlpha(TarvoMainMDI& main) {
    // Divides the state slot in place, so 5 becomes 0.05 and stays 0.05 in state. A second call
    // for the same dialog would give 0.0005, which is why each command calls this once. The call
    // must also come after every other read of `DlgParam3`.
    main.state().DlgParam3 /= 100;
    return main.state().DlgParam3;
}

// With no active worksheet this returns an empty vector, and the one-sample computations refuse it
// with their no-data message.
std::vector<double> blockOfActiveSheet(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return {};
    return inference::blockValues(doc->sheet(), main.selection());
}

// The two chosen columns of the active worksheet over the selection's rows.
struct TwoColumns {
    std::vector<double> first;
    std::vector<double> second;
};

// Both vectors stay empty when there is no active worksheet. Each column is read separately over
// the same selection rows, so the two vectors may differ in length.
TwoColumns chosenColumns(TarvoMainMDI& main) {
    TwoColumns out;
    if (TarvoDoc* doc = main.activeWorkSheet()) {
        const ClassModule& s = main.state();
        out.first = inference::columnValues(doc->sheet(), s.SelectedCol1, main.selection());
        out.second = inference::columnValues(doc->sheet(), s.SelectedCol2, main.selection());
    }
    return out;
}

// Unlike `chosenColumns`, this returns rows pairing both columns, for the paired interval and
// paired test.
std::vector<inference::PairedRow> chosenPairs(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    if (!doc) return {};
    const ClassModule& s = main.state();
    return inference::pairedRows(doc->sheet(), s.SelectedCol1, s.SelectedCol2, main.selection());
}

// The two column captions that the independent t tests and the variance-ratio test write into
// their reports.
inference::ColumnNames chosenColumnNames(TarvoMainMDI& main) {
    return {inference::plainText(main.state().SelectedCol1),
            inference::plainText(main.state().SelectedCol2)};
}

}  // namespace

// --- One sample ----------------------------------------------------------------------------------

void MeanEstView(TarvoMainMDI& main) {
    // The selection is normalised before the dialog, so a refused selection never shows it.
    if (!normaliseOneSample(main)) return;
    Estimation dialog(main);
    if (!confirmed(dialog)) return;
    // Read only after the dialog is confirmed, because the dialog writes `DlgParam1`.
    const std::optional<double> sigma = typedSigma(main.state().DlgParam1);
    // `sigma` is captured by reference and `main` is read again inside the lambda, so the block is
    // taken from the active sheet when the computation runs.
    runTableCommand(main,
                    {kAnalysisBand, QStringLiteral("mnuMeanEst"), QStringLiteral("모평균의 추정")},
                    [&](const StatFunctions& lib) {
                        return inference::meanInterval(blockOfActiveSheet(main), sigma, lib);
                    });
}

// No dialog: the variance interval needs nothing beyond the selected block.
void VarianceEstView(TarvoMainMDI& main) {
    if (!normaliseOneSample(main)) return;
    runTableCommand(
        main, {kAnalysisBand, QStringLiteral("mnuVarianceEst"), QStringLiteral("모분산의 추정")},
        [&](const StatFunctions& lib) {
            return inference::varianceInterval(blockOfActiveSheet(main), lib);
        });
}

void MeanHypothView(TarvoMainMDI& main) {
    if (!normaliseOneSample(main)) return;
    MeanHypoth dialog(main);
    if (!confirmed(dialog)) return;
    inference::MeanTestInput input;
    input.sigma = typedSigma(main.state().DlgParam1);
    input.mu0 = main.state().DlgParam2;
    // Taken last, after the other slots are read; it turns the level in `DlgParam3` into a
    // fraction.
    input.alpha = takeAlpha(main);
    runTableCommand(
        main, {kAnalysisBand, QStringLiteral("mnuMeanHypoth"), QStringLiteral("모평균의 검정")},
        [&](const StatFunctions& lib) {
            return inference::meanTest(blockOfActiveSheet(main), input, lib);
        });
}

void VarianceHypothView(TarvoMainMDI& main) {
    if (!normaliseOneSample(main)) return;
    MeanHypoth dialog(main);
    // The same dialog is shown in variance mode; its `DlgParam2` is then read as the hypothesised
    // variance σ0².
    dialog.setVarianceMode();
    if (!confirmed(dialog)) return;
    inference::VarianceTestInput input;
    input.sigma0Squared = main.state().DlgParam2;
    input.alpha = takeAlpha(main);
    runTableCommand(
        main, {kAnalysisBand, QStringLiteral("mnuVarianceHypoth"), QStringLiteral("모분산의 검정")},
        [&](const StatFunctions& lib) {
            return inference::varianceTest(blockOfActiveSheet(main), input, lib);
        });
}

// --- Proportions ---------------------------------------------------------------------------------

void RatioEstView(TarvoMainMDI& main) {
    // No worksheet or selection is involved: the interval comes from the sample size and
    // proportion typed in the dialog.
    Proportions dialog(main);
    if (!confirmed(dialog)) return;
    // `n` is in `DlgParam0` and the proportion in `DlgParam1`; `RatioHypothView` uses the same
    // slots in a different order.
    const double n = main.state().DlgParam0;
    const double pHat = main.state().DlgParam1;
    runTableCommand(main,
                    {kAnalysisBand, QStringLiteral("mnuRatioEst"), QStringLiteral("모비율의 추정")},
                    [&](const StatFunctions&) { return inference::proportionInterval(n, pHat); });
}

void RatioHypothView(TarvoMainMDI& main) {
    HypothProportion dialog(main);
    if (!confirmed(dialog)) return;
    inference::ProportionTestInput input;
    // Here `DlgParam0` is p0, `DlgParam1` the sample size and `DlgParam2` the count.
    input.p0 = main.state().DlgParam0;
    input.n = main.state().DlgParam1;
    input.d = main.state().DlgParam2;
    input.alpha = takeAlpha(main);
    runTableCommand(
        main, {kAnalysisBand, QStringLiteral("mnuRatioHypoth"), QStringLiteral("모비율의 검정")},
        [&](const StatFunctions& lib) { return inference::proportionTest(input, lib); });
}

void RatioProEstView(TarvoMainMDI& main) {
    TwoProportions dialog(main);
    if (!confirmed(dialog)) return;
    const ClassModule& s = main.state();
    // The four slots fill the struct's fields by position, in its declared order.
    const inference::TwoProportionIntervalInput input{s.DlgParam0, s.DlgParam1, s.DlgParam2,
                                                      s.DlgParam3};
    runTableCommand(
        main, {kAnalysisBand, QStringLiteral("mnuRatioProEst"), QStringLiteral("모비율차의 추정")},
        [&](const StatFunctions&) { return inference::twoProportionInterval(input); });
}

void RatioDiffHypothView(TarvoMainMDI& main) {
    TwoHypothProportion dialog(main);
    if (!confirmed(dialog)) return;
    const ClassModule& s = main.state();
    inference::TwoProportionTestInput input;
    input.nA = s.DlgParam0;
    input.nB = s.DlgParam1;
    input.dA = s.DlgParam2;
    // The second count comes from `DlgParam4` because `DlgParam3` holds the percent level that
    // `takeAlpha` converts below.
    input.dB = s.DlgParam4;
    // The hypothesised difference comes from `HypothValue`, not from a dialog slot.
    input.d0 = s.HypothValue;
    input.alpha = takeAlpha(main);
    runTableCommand(
        main,
        {kAnalysisBand, QStringLiteral("mnuRatioDiffHypoth"), QStringLiteral("모비율차의 검정")},
        [&](const StatFunctions& lib) { return inference::twoProportionTest(input, lib); });
}

// --- Two columns ---------------------------------------------------------------------------------

void DiffMeanView(TarvoMainMDI& main, bool fromDialog) {
    // Without `fromDialog` this analysis does nothing at all, not even a session line.
    if (!fromDialog) return;
    TwoEstimation dialog(main);
    if (!confirmed(dialog)) return;
    const ClassModule& s = main.state();
    std::optional<inference::TypedSigmas> sigmas;
    // Only `DlgParam1` is compared with the marker. When it is typed, both `DlgParam0` and
    // `DlgParam1` are taken as the two σ values; otherwise `sigmas` stays empty and both are
    // estimated.
    if (s.DlgParam1 != kEstimateMarker) sigmas = inference::TypedSigmas{s.DlgParam0, s.DlgParam1};
    runTableCommand(main,
                    {kDiffMeanBand, QStringLiteral("mnuTwoMean"),
                     QStringLiteral("모평균차의 추정(독립비교)"), false},
                    [&](const StatFunctions& lib) {
                        // The columns are read inside the computation, from whatever worksheet is
                        // active when it runs.
                        const TwoColumns columns = chosenColumns(main);
                        return inference::twoMeanInterval(columns.first, columns.second, sigmas,
                                                          lib);
                    });
}

void PairedDiffMean(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) return;
    runTableCommand(main,
                    {kDiffMeanBand, QStringLiteral("mnuPaired"),
                     QStringLiteral("모평균차의 추정(대응비교)"), false},
                    [&](const StatFunctions& lib) {
                        return inference::pairedMeanInterval(chosenPairs(main), lib);
                    });
}

void TwoHypothMean(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) return;
    // The level is taken before the computation and captured by reference, so the lambda sees the
    // fraction.
    const double alpha = takeAlpha(main);
    runTableCommand(main,
                    {kHypothesesBand, QStringLiteral("mnuIndependent"),
                     QStringLiteral("모평균차의 검정"), false},
                    [&](const StatFunctions& lib) {
                        const TwoColumns columns = chosenColumns(main);
                        return inference::twoSampleTTests(columns.first, columns.second,
                                                          chosenColumnNames(main), alpha, lib);
                    });
}

void TwoHypothPairedMean(TarvoMainMDI& main, bool fromDialog) {
    // Built before the `fromDialog` check so the start line and the run use the same subject text.
    const TableCommand command{kHypothesesBand, QStringLiteral("mnuHypoPaired"),
                               QStringLiteral("모평균차의 검정")};
    if (!fromDialog) {
        // The start line of this test is written before anything is checked.
        main.AppendSessionText(command.subject + QStringLiteral("이 시작되었습니다"));
        return;
    }
    const double alpha = takeAlpha(main);
    // `HypothValue` is held in a `float` here before `pairedTTest` receives it as μD.
    const float muD = main.state().HypothValue;
    runTableCommand(main, command, [&](const StatFunctions& lib) {
        return inference::pairedTTest(chosenPairs(main), muD, alpha, lib);
    });
}

// No level is taken: this is an interval, computed from the two chosen columns only.
void RatioVariance(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) return;
    runTableCommand(
        main,
        {kAnalysisBand, QStringLiteral("mnuRatioVarEst"), QStringLiteral("모분산비의 추정"), false},
        [&](const StatFunctions& lib) {
            const TwoColumns columns = chosenColumns(main);
            return inference::varianceRatioInterval(columns.first, columns.second, lib);
        });
}

void TwoHypothVariance(TarvoMainMDI& main, bool fromDialog) {
    if (!fromDialog) return;
    // As in `TwoHypothMean`, the level is taken once, outside the computation, and captured by
    // reference.
    const double alpha = takeAlpha(main);
    runTableCommand(main,
                    {kAnalysisBand, QStringLiteral("mnuVarDiffHypoth"),
                     QStringLiteral("모분산비의 검정"), false},
                    [&](const StatFunctions& lib) {
                        const TwoColumns columns = chosenColumns(main);
                        return inference::varianceRatioTest(columns.first, columns.second,
                                                            chosenColumnNames(main), alpha, lib);
                    });
}

}  // namespace tarvo
