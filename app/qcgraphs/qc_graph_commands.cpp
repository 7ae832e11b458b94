/*
 * Registers the QC graph tools in the main window's command table. Histogram, box plot and the
 * Pareto menu run directly on their command names; the Pareto and scatter charts hang on analysis
 * kinds and take the flag their binding passes. Each lambda holds main by reference.
 */
#include "app/qcgraphs/qc_graph_commands.h"

#include "app/qcgraphs/box_plot_view.h"
#include "app/qcgraphs/histogram_view.h"
#include "app/qcgraphs/pareto_view.h"
#include "app/qcgraphs/scatter_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindQcGraphCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuHistogram", [&main] { HistogramView(main); });
    main.commands().bindDialogAnalysis(
        akScatter, [&main](bool fromDialog) { ScatterSelectView(main, fromDialog); });
    main.commands().bind("mnuBoxPlot", [&main] { BoxPlotView(main); });
    main.commands().bind("mnuPareto", [&main] { ParetoSelect(main); });
    main.commands().bindDialogAnalysis(
        akPareto, [&main](bool fromDialog) { ParetoSelectView(main, fromDialog); });
}

}  // namespace tarvo
