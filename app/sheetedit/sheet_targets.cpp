/*
 * Looks up command targets: the main window's child whose handle matches the recorded active
 * handle, and the sheet of a window's named grid view.
 */
#include "app/sheetedit/sheet_targets.h"

#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet_view.h"

namespace tarvo {

TarvoDoc* targetWorkSheet(TarvoMainMDI& main) {
    for (ChildWindow* w : main.childWindows()) {
        if (w->hwnd() != main.state().ActiveDocHwnd) continue;
        // A matching child of another type is skipped and the search goes on.
        if (auto* doc = qobject_cast<TarvoDoc*>(w)) return doc;
    }
    return nullptr;
}

grid::Sheet* designSheetGrid(ChildWindow& window) {
    auto* view = window.findChild<grid::SheetView*>(QStringLiteral("DOESheet"));
    return view ? &view->sheet() : nullptr;
}

}  // namespace tarvo
