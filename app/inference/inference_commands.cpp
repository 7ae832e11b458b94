/*
 * Ties each menu command of the estimation and test tools to the view that runs it. Tools that
 * need two columns share one of two selection entries, TwoMeanSelect or TwoSampleSelect. Each
 * analysis kind those selections can lead to is bound through bindDialogAnalysis to a view that
 * receives the flag the dialog supplies. Every lambda captures `main` by reference, so the main
 * window must outlive the command table.
 */
#include "app/inference/inference_commands.h"

#include "app/analysis_common/two_column_select.h"
#include "app/inference/inference_views.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindInferenceCommands(TarvoMainMDI& main) {
    CommandTable& commands = main.commands();
    commands.bind("mnuMeanEst", [&main] { MeanEstView(main); });
    commands.bind("mnuVarianceEst", [&main] { VarianceEstView(main); });
    commands.bind("mnuRatioEst", [&main] { RatioEstView(main); });
    commands.bind("mnuRatioProEst", [&main] { RatioProEstView(main); });
    commands.bind("mnuMeanHypoth", [&main] { MeanHypothView(main); });
    commands.bind("mnuVarianceHypoth", [&main] { VarianceHypothView(main); });
    commands.bind("mnuRatioHypoth", [&main] { RatioHypothView(main); });
    commands.bind("mnuRatioDiffHypoth", [&main] { RatioDiffHypothView(main); });

    // The same selection entry serves every tool named in each list.
    for (const char* tool : {"mnuTwoMean", "mnuPaired"})
        commands.bind(tool, [&main] { TwoMeanSelect(main); });
    for (const char* tool :
         {"mnuRatioVarEst", "mnuVarDiffHypoth", "mnuIndependent", "mnuHypoPaired"})
        commands.bind(tool, [&main] { TwoSampleSelect(main); });

    // The bool is handed to the view unchanged.
    commands.bindDialogAnalysis(akTwoMeanCI, [&main](bool f) { DiffMeanView(main, f); });
    commands.bindDialogAnalysis(akPairedMeanCI, [&main](bool f) { PairedDiffMean(main, f); });
    commands.bindDialogAnalysis(akVarRatioCI, [&main](bool f) { RatioVariance(main, f); });
    commands.bindDialogAnalysis(akVarRatioTest, [&main](bool f) { TwoHypothVariance(main, f); });
    commands.bindDialogAnalysis(akTwoMeanTest, [&main](bool f) { TwoHypothMean(main, f); });
    commands.bindDialogAnalysis(akPairedMeanTest,
                                [&main](bool f) { TwoHypothPairedMean(main, f); });
}

}  // namespace tarvo
