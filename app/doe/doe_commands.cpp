#include "app/doe/doe_commands.h"

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "app/document/window_store.h"
#include "app/doe/design_analyses.h"
#include "app/doe/design_dialogs.h"
#include "app/shell/tarvo_main_mdi.h"

namespace tarvo {

namespace {

// A design sheet is stored as its grid file (with its Tag) under its caption.
document::WindowStore designSheetStore() {
    return document::gridFileStore(
        QStringLiteral("design sheet"),
        [](ChildWindow& window) -> grid::Sheet* {
            auto* doc = qobject_cast<DOEDoc*>(&window);
            return doc ? &doc->sheet() : nullptr;
        },
        [](TarvoMainMDI& main) -> ChildWindow* {
            auto* doc = new DOEDoc(main);
            designState(main).CurrentDOESheet = doc;
            return doc;
        });
}

}  // namespace

void bindDoeCommands(TarvoMainMDI& main) {
    CommandTable& table = main.commands();
    table.bind("mnuOneDesign", [&main] { showDesignDialog(main, DesignKind::OneFactor); });
    table.bind("mnuTwoDesign", [&main] { showDesignDialog(main, DesignKind::TwoFactor); });
    table.bind("mnuFactorDesign", [&main] { showDesignDialog(main, DesignKind::Factorial); });
    document::registerWindowStore(WindowKind::DesignSheet, designSheetStore());
    registerDesignAnalysis(main, QString::fromUtf8(doe::kOneFactorCaption),
                           [&main] { DOEOnewayANOVA(main); });
    registerDesignAnalysis(main, QString::fromUtf8(doe::kTwoFactorCaption),
                           [&main] { DOETwowayANOVA(main); });
}

}  // namespace tarvo
