/*
 * Registers the document stores of the worksheet, the result windows and the design sheet. The
 * design-sheet store saves a DOEDoc's grid under the label "design sheet" and yields no grid for
 * any other window. On reopening it creates a DOEDoc and makes it the current design sheet in the
 * main window's design state.
 */
#include "app/window_stores.h"

#include "app/design_sheet/doe_doc.h"
#include "app/document/result_window_stores.h"
#include "app/document/window_store.h"
#include "app/shell/window_kind.h"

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

void registerWindowStores() {
    document::registerWindowStore(WindowKind::WorkSheet, document::worksheetStore());
    document::registerResultWindowStores();
    document::registerWindowStore(WindowKind::DesignSheet, designSheetStore());
}

}  // namespace tarvo
