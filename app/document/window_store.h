// How each kind of window is stored in a document and rebuilt from it.
//
// The layout of every kind is fixed here (kindLayout): how many parts its
// member holds and of which type, in the order they are added. The windows
// themselves belong to other parts of the program, which register a
// WindowStore for their kinds: `save` gives the window's parts in that order,
// `parse` checks parts read from a file and returns a builder that creates the
// window later. Parsing never creates a window or touches program state, so
// that a whole document is checked before any open window is closed.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "app/shell/window_kind.h"

namespace tarvo {
class ChildWindow;
class TarvoMainMDI;
namespace grid {
class Sheet;
}
}  // namespace tarvo

namespace tarvo::document {

// The files a member is made of.
enum class PartType {
    Grid,      // a grid file
    Chart,     // a chart file
    ChartOne,  // the upper chart of a window that shows both charts
};

struct KindLayout {
    WindowKind kind;
    // The parts in the order they are added; one part is the member itself,
    // several make the member a nested archive of them.
    std::span<const PartType> parts;
    // The member name's extension.
    const char* extension;
};

// The layout of a kind that documents store; nullptr for kinds they never
// store (3, the abandoned kind -1, or any other code).
const KindLayout* kindLayout(int kindCode);

// Creates the rebuilt window, adds it to the main window and returns it. The
// document sets the window's kind and caption afterwards as well.
using WindowBuilder =
    std::function<ChildWindow*(TarvoMainMDI& main, WindowKind kind, const QString& caption)>;

struct WindowStore {
    // The window's parts, in the layout's order; nullopt with an error text
    // when the window cannot be stored.
    std::function<std::optional<std::vector<QByteArray>>(ChildWindow& window, QString* error)> save;
    // Checks the parts read from a file (layout order) completely; a builder
    // for the window, or nullopt with an error text.
    std::function<std::optional<WindowBuilder>(const std::vector<QByteArray>& parts,
                                               QString* error)>
        parse;
};

// Registers (or replaces) the store of a kind that has a layout; false for
// any other kind.
bool registerWindowStore(WindowKind kind, WindowStore store);
const WindowStore* windowStore(WindowKind kind);

// The worksheet's store (kind 4), registered by the document commands.
WindowStore worksheetStore();

// The store of a window kept as one grid file (a worksheet, a design sheet). `sheetOf` gives the
// sheet of a window of the right type and null for any other window; `create` makes the empty
// window to fill, made the current one of its type. `noun` names the window in error texts.
WindowStore gridFileStore(const QString& noun, std::function<grid::Sheet*(ChildWindow&)> sheetOf,
                          std::function<ChildWindow*(TarvoMainMDI&)> create);

}  // namespace tarvo::document
