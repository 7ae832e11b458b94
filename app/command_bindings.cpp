/*
 * Registers the window stores, then hands the one main window to each subsystem's bind function so
 * that it attaches its own command names to the window's dispatcher. The store registration runs
 * first, before any subsystem binds its commands. Each bind call takes the same window by
 * reference, and the lambdas they bind capture that reference, so the window must outlive its
 * dispatcher's bindings.
 */
#include "app/command_bindings.h"

#include "app/anova/anova_commands.h"
#include "app/attribute/attribute_commands.h"
#include "app/capability/capability_commands.h"
#include "app/chartprop/chartprop_commands.h"
#include "app/ctlchart/control_chart_commands.h"
#include "app/distcalc/distribution_commands.h"
#include "app/document/document_commands.h"
#include "app/graphs/graph_commands.h"
#include "app/doe/doe_commands.h"
#include "app/factorial/factorial_view.h"
#include "app/individuals/individuals_commands.h"
#include "app/inference/inference_commands.h"
#include "app/msa/msa_commands.h"
#include "app/qcgraphs/qc_graph_commands.h"
#include "app/regression/regression_commands.h"
#include "app/resultwin/result_commands.h"
#include "app/sheetedit/sheet_edit_commands.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/time_weighted_commands.h"
#include "app/window_stores.h"
#include "app/xbar_r/xbar_r_commands.h"
#include "app/xbar_s/xbar_s_commands.h"

namespace tarvo {

void bindCommands(TarvoMainMDI& main) {
    // The frame's own commands are bound by the main window itself; each
    // subsystem binds its tools and the analyses its dialogs run. Documents
    // learn every window kind they keep from one place.
    registerWindowStores();
    // Each subsystem binds only its own names. The control chart binding, for one, attaches
    // "mnuBarX-R", "mnuBarXS" and "mnuX-Rs" to the two-limit dialog and "mnuPn", "mnuC" and
    // "mnuCV" to the one-limit dialog. That dialog is built afresh on every call.
    bindResultWindowCommands(main);
    bindSheetEditCommands(main);
    bindDocumentCommands(main);
    bindControlChartCommands(main);
    bindXbarRCommands(main);
    bindXbarSCommands(main);
    bindIndividualsCommands(main);
    bindCapabilityCommands(main);
    bindAttributeCommands(main);
    bindQcGraphCommands(main);
    bindRegressionCommands(main);
    bindAnovaCommands(main);
    bindGraphCommands(main);
    bindDistributionCommands(main);
    bindInferenceCommands(main);
    bindDoeCommands(main);
    bindFactorialCommands(main);
    bindTimeWeightedCommands(main);
    bindMsaCommands(main);
    // Adding a subsystem means one more include above and one more call in this list, which is the
    // only place that names them all.
    bindChartPropertyCommands(main);
}

}  // namespace tarvo
