/*
 * Binds menu commands to the graph tools. The dot-graph and bar-graph menu items both open
 * GraphSelect, while radar and pie each open their own selector. The pie analysis kind is also
 * bound as a dialog analysis, so PieChartRun receives the dialog flag it is called with.
 */
#include "app/graphs/graph_commands.h"

#include "app/graphs/graph_views.h"
#include "app/graphs/pie_chart_view.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindGraphCommands(TarvoMainMDI& main) {
    main.commands().bind("mnuDotGraphPlot", [&main] { GraphSelect(main); });
    main.commands().bind("mnuBarGraph", [&main] { GraphSelect(main); });
    main.commands().bind("mnuRader", [&main] { RaderChartSelect(main); });
    main.commands().bind("mnuPie", [&main] { PieChartSelect(main); });
    main.commands().bindDialogAnalysis(akPieChart,
                                       [&main](bool fromDialog) { PieChartRun(main, fromDialog); });
}

}  // namespace tarvo
