// The named tool sets that the windows switch on activation, and the switch
// itself for worksheets, result windows and the no-document state.
#pragma once

#include <span>
#include <string_view>

namespace tarvo {

class CommandBar;

namespace grid {
struct CellFormat;
}

struct ToolRef {
    std::string_view band;
    std::string_view tool;
};

std::span<const ToolRef> WorksheetTools();
std::span<const ToolRef> CellTypeTools();
std::span<const ToolRef> DocumentFileTools();
std::span<const ToolRef> DocumentMenus();

// A worksheet became active; sortFlag is its header-click sort switch.
void switchToolsForWorksheetActivate(CommandBar& bar, int sortFlag);
void switchToolsForWorksheetDeactivate(CommandBar& bar);
// A control-chart or single-chart result window became active.
void switchToolsForResultWindowActivate(CommandBar& bar);
// The look of the main window with no document or result window open.
void switchToolsForNoDocument(CommandBar& bar);
// What the New command and a document open switch back on.
void switchToolsForDocumentOpened(CommandBar& bar);

// A sheet's cell became current: the format bar's style and alignment marks
// follow its format.
void markFormatBarForCell(CommandBar& bar, const grid::CellFormat& format);
// A click or a typed character in a sheet: the font combos show the current
// cell's font name and size where they differ from it.
void mirrorFontCombos(CommandBar& bar, const grid::CellFormat& format);

}  // namespace tarvo
