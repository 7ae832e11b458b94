/*
 * Binds the CUSUM, EWMA and moving-average menu commands to their views, and registers the CV
 * chart as a dialog analysis whose bool argument is ignored.
 */
#include "app/timeweighted/time_weighted_commands.h"

#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/cv_chart_view.h"
#include "app/timeweighted/time_weighted_view.h"

namespace tarvo {

void bindTimeWeightedCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuCUSUM", [&main] { CUSUMView(main); });
    main.commands().bind("mnuEWMA", [&main] { EWMAView(main); });
    main.commands().bind("mnuMA", [&main] { MAView(main); });
    main.commands().bindDialogAnalysis(akCVChart, [&main](bool) { CVChartView(main); });
}

}  // namespace tarvo
