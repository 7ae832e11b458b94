#include "app/doe/doe_commands.h"

#include "app/document/window_store.h"
#include "app/doe/design_analyses.h"
#include "app/doe/design_dialogs.h"
#include "app/doe/design_numbers.h"
#include "app/doe/doe_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/gridio/grid_file.h"

namespace tarvo {

namespace {

// A design sheet is stored as its grid file (with its Tag) under its caption.
document::WindowStore designSheetStore() {
    document::WindowStore store;
    store.save = [](ChildWindow& window, QString* error) -> std::optional<std::vector<QByteArray>> {
        auto* doc = qobject_cast<DOEDoc*>(&window);
        if (!doc) {
            if (error) *error = QStringLiteral("the window is not a design sheet");
            return std::nullopt;
        }
        return std::vector<QByteArray>{gridio::saveSheetToBytes(doc->sheet())};
    };
    store.parse = [](const std::vector<QByteArray>& parts,
                     QString* error) -> std::optional<document::WindowBuilder> {
        if (parts.size() != 1) {
            if (error) *error = QStringLiteral("a design sheet member holds one grid file");
            return std::nullopt;
        }
        auto file = gridio::parseGridFile(parts.front(), error);
        if (!file) return std::nullopt;
        return document::WindowBuilder(
            [file = std::move(*file)](TarvoMainMDI& main, WindowKind kind, const QString& caption) {
                // A rebuilt sheet keeps its caption; no window number is used up.
                auto* doc = new DOEDoc(main);
                designState(main).CurrentDOESheet = doc;
                doc->setKind(kind);
                doc->setCaption(caption);
                gridio::applyGridFile(file, doc->sheet());
                main.addChildWindow(doc, true);
                return static_cast<ChildWindow*>(doc);
            });
    };
    return store;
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
