/*
 * Registers the regression tools' commands with the main window: the normality test, the
 * correlation two-sample dialog checked by checkRho0, and the dialog-run correlation and
 * regression analyses.
 */
#include "app/regression/regression_commands.h"

#include "app/analysis_common/two_column_select.h"
#include "app/regression/correlation_view.h"
#include "app/regression/normality_view.h"
#include "app/regression/regression_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindRegressionCommands(TarvoMainMDI& main) {
    // Each handler captures main by reference, so main must outlive its command table.
    main.commands().bind("mnuNormalTest", [&main] { NormalTestView(main); });
    main.commands().bind("mnuCorrelation", [&main] { TwoSampleSelect(main, &checkRho0); });
    main.commands().bindDialogAnalysis(
        akCorrelation, [&main](bool fromDialog) { CorrelationAnalysis(main, fromDialog); });
    main.commands().bindDialogAnalysis(
        akRegression, [&main](bool fromDialog) { RegressionView(main, fromDialog); });
}

}  // namespace tarvo
