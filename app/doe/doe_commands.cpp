/*
 * Binds the three design menu commands to their dialogs, and registers the one-way and two-way
 * analyses under the captions the one- and two-factor sheets are created with. No analysis is
 * registered here for the factorial caption. Each lambda holds main by reference, so main must
 * outlive the command table.
 */
#include "app/doe/doe_commands.h"

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "app/doe/design_analyses.h"
#include "app/doe/design_dialogs.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

void bindDoeCommands(TarvoMainMDI& main) {
    CommandTable& table = main.commands();
    table.bind("mnuOneDesign", [&main] { showDesignDialog(main, DesignKind::OneFactor); });
    table.bind("mnuTwoDesign", [&main] { showDesignDialog(main, DesignKind::TwoFactor); });
    table.bind("mnuFactorDesign", [&main] { showDesignDialog(main, DesignKind::Factorial); });
    registerDesignAnalysis(main, QString::fromUtf8(doe::kOneFactorCaption),
                           [&main] { DOEOnewayANOVA(main); });
    registerDesignAnalysis(main, QString::fromUtf8(doe::kTwoFactorCaption),
                           [&main] { DOETwowayANOVA(main); });
}

}  // namespace tarvo
