/*
 * Holds fixed tables of band and tool pairs, and the switches that turn the command bar's tools,
 * bands and View-menu library entries on or off when a worksheet, a result window or no document
 * is in front. Each switch walks one or more tables through the local enable helper, which turns
 * the string views into the QStrings that setToolEnabled takes. Worksheet activation and
 * deactivation mirror each other and are the only switches that end with RecalcLayout then
 * RefreshBars. The span accessors hand the same static arrays to callers. The last two functions
 * make the format bar's check marks and font combos follow a grid cell's format.
 */
#include "app/shell/tool_sets.h"

#include <array>

#include "app/shell/bar_access.h"
#include "app/shell/numtext_qt.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"

namespace tarvo {

namespace {

// One tool name can sit under several bands (mnuFind under mnuEdit and barStandard); each pair is
// its own entry and is toggled on its own. Some entries also act as markers for the activation
// loop below, so their order matters.
constexpr std::array<ToolRef, 31> kWorksheetTools = {{
    {"mnuMain", "mnuGraph"},
    {"mnuMain", "mnuAnalysis"},
    {"mnuMain", "mnuTool"},
    {"mnuEdit", "mnuFind"},
    {"mnuEdit", "mnuFindNext"},
    {"mnuEdit", "mnuReplace"},
    {"mnuEdit", "mnuInsertRow"},
    {"mnuEdit", "mnuWorkSheetName"},
    {"mnuEdit", "mnuSheetHeaderName"},
    {"mnuEdit", "mnuDel"},
    {"mnuEdit", "mnuPaste"},
    {"mnuEdit", "mnuCut"},
    {"mnuEdit", "mnuSelectAll"},
    {"mnuEdit", "mnuDelRow"},
    {"mnuEdit", "mnuInsertCol"},
    {"mnuEdit", "mnuDelCol"},
    {"barStandard", "mnuFind"},
    {"barStandard", "mnuFindNext"},
    {"barStandard", "mnuReplace"},
    {"barStandard", "mnuInsertRow"},
    {"barStandard", "mnuDelRow"},
    {"barStandard", "mnuInsertCol"},
    {"barStandard", "mnuDelCol"},
    {"barStandard", "mnuDotplot"},
    {"barStandard", "mnuHistogram"},
    {"barStandard", "mnuPareto"},
    {"barStandard", "mnuBoxPlot"},
    {"barStandard", "mnuPCR"},
    {"mnuFile", "mnuDataImport"},
    {"mnuFile", "mnuDataExport"},
    {"mnuFile", "mnuDB"},
}};

// The cell-type tool in the format bar and in the worksheet menu; the worksheet loops switch both
// when they reach the mnuDataExport entry.
constexpr std::array<ToolRef, 2> kCellTypeTools = {{
    {"barFormat", "mnuCellType"},
    {"mnuWorkSheetMenu", "mnuCellType"},
}};

// mnuDataImport, mnuDataExport and mnuDB are also in kWorksheetTools, so deactivating a worksheet
// turns them off again even while a document is open.
constexpr std::array<ToolRef, 6> kDocumentFileTools = {{
    {"mnuFile", "mnuSave"},
    {"mnuFile", "mnuSaveAs"},
    {"mnuFile", "mnuDataImport"},
    {"mnuFile", "mnuDataExport"},
    {"mnuFile", "mnuDB"},
    {"mnuFile", "mnuPrint"},
}};

// Whole top-level menus of the main menu bar, greyed out while no document or result window is
// open.
constexpr std::array<ToolRef, 6> kDocumentMenus = {{
    {"mnuMain", "mnuEdit"},
    {"mnuMain", "mnuTool"},
    {"mnuMain", "mnuGraph"},
    {"mnuMain", "mnuAnalysis"},
    {"mnuMain", "mnuView"},
    {"mnuMain", "mnuWindow"},
}};

void enable(CommandBar& bar, const ToolRef& ref, bool on) {
    setToolEnabled(bar, qs(ref.band), qs(ref.tool), on);
}

// The sort check is shown in two places and is always set in both, so the two stay in step.
void setSortChecks(CommandBar& bar, bool on) {
    setToolChecked(bar, "barFormat", "mnuSort", on);
    setToolChecked(bar, "mnuWorkSheetMenu", "mnuSort", on);
}

}  // namespace

// Spans over static constexpr arrays, valid for the whole run of the program.
std::span<const ToolRef> WorksheetTools() { return kWorksheetTools; }
std::span<const ToolRef> CellTypeTools() { return kCellTypeTools; }
std::span<const ToolRef> DocumentFileTools() { return kDocumentFileTools; }
std::span<const ToolRef> DocumentMenus() { return kDocumentMenus; }

void switchToolsForWorksheetActivate(CommandBar& bar, int sortFlag) {
    setToolVisible(bar, "mnuProperty", "mnuGraphSave", false);
    for (const ToolRef& ref : kWorksheetTools) {
        enable(bar, ref, true);
        // The print tools are not in the table; they come on as the loop passes the mnuPCR and
        // mnuDB entries. Removing those entries from the table would leave print disabled.
        if (ref.band == "barStandard" && ref.tool == "mnuPCR") {
            setToolEnabled(bar, "barStandard", "mnuPrint", true);
        }
        if (ref.band == "mnuFile" && ref.tool == "mnuDataExport") {
            for (const ToolRef& cell : kCellTypeTools) enable(bar, cell, true);
        }
        if (ref.band == "mnuFile" && ref.tool == "mnuDB")
            setToolEnabled(bar, "mnuFile", "mnuPrint", true);
    }
    setBandVisible(bar, "barFormat", true);
    // Any sortFlag other than 0 or 1 leaves both sort checks as they were.
    if (sortFlag == 0) setSortChecks(bar, false);
    if (sortFlag == 1) setSortChecks(bar, true);
    // The menu check is read back from the band's actual visibility, not taken from the value just
    // requested.
    setLibraryChecked(bar, "miVFormatToolbar", bandVisible(bar, "barFormat"));
    setLibraryEnabled(bar, "miVFormatToolbar", true);
    bar.RecalcLayout();
    bar.RefreshBars();
}

void switchToolsForWorksheetDeactivate(CommandBar& bar) {
    setToolVisible(bar, "mnuProperty", "mnuGraphSave", true);
    for (const ToolRef& ref : kWorksheetTools) {
        enable(bar, ref, false);
        if (ref.band == "mnuFile" && ref.tool == "mnuDataExport") {
            for (const ToolRef& cell : kCellTypeTools) enable(bar, cell, false);
        }
    }
    // Cleared whatever the worksheet's sort switch was; the next activation sets it again from
    // sortFlag.
    setSortChecks(bar, false);
    setBandVisible(bar, "barFormat", false);
    setLibraryChecked(bar, "miVFormatToolbar", bandVisible(bar, "barFormat"));
    setLibraryEnabled(bar, "miVFormatToolbar", false);
    bar.RecalcLayout();
    bar.RefreshBars();
}

// Turns off the worksheet tools but leaves the cell-type tools and sort checks as they are, and
// enables the chart property tool that only result windows use.
void switchToolsForResultWindowActivate(CommandBar& bar) {
    setToolVisible(bar, "mnuProperty", "mnuGraphSave", true);
    for (const ToolRef& ref : kWorksheetTools) enable(bar, ref, false);
    setBandVisible(bar, "barFormat", false);
    setLibraryChecked(bar, "miVFormatToolbar", bandVisible(bar, "barFormat"));
    setLibraryEnabled(bar, "miVFormatToolbar", false);
    setToolEnabled(bar, "mnuProperty", "mnuChartProperty", true);
}

// The standard toolbar's menu check is set to false directly. The format toolbar's check is read
// back from the band, and only the format entry is disabled.
void switchToolsForNoDocument(CommandBar& bar) {
    setBandVisible(bar, "barStandard", false);
    setLibraryChecked(bar, "miVStandardToolbar", false);
    setBandVisible(bar, "barFormat", false);
    setLibraryChecked(bar, "miVFormatToolbar", bandVisible(bar, "barFormat"));
    setLibraryEnabled(bar, "miVFormatToolbar", false);
    for (const ToolRef& ref : kDocumentFileTools) enable(bar, ref, false);
    for (const ToolRef& ref : kDocumentMenus) enable(bar, ref, false);
}

// The reverse of switchToolsForNoDocument, except that both toolbar checks are read back from the
// bands after they are made visible.
void switchToolsForDocumentOpened(CommandBar& bar) {
    for (const ToolRef& ref : kDocumentFileTools) enable(bar, ref, true);
    setBandVisible(bar, "barStandard", true);
    setBandVisible(bar, "barFormat", true);
    setLibraryChecked(bar, "miVStandardToolbar", bandVisible(bar, "barStandard"));
    setLibraryChecked(bar, "miVFormatToolbar", bandVisible(bar, "barFormat"));
    setLibraryEnabled(bar, "miVFormatToolbar", true);
    for (const ToolRef& ref : kDocumentMenus) enable(bar, ref, true);
}

// Any alignment code other than left or centre marks Right, so a general or unknown alignment
// shows as right-aligned.
void markFormatBarForCell(CommandBar& bar, const grid::CellFormat& format) {
    setToolChecked(bar, "barFormat", "mnuBold", format.FontBold);
    setToolChecked(bar, "barFormat", "mnuUnderline", format.FontUnderline);
    setToolChecked(bar, "barFormat", "mnuItalic", format.FontItalic);
    const int align = format.TypeHAlign;
    setToolChecked(bar, "barFormat", "mnuLeft", align == grid::kAlignLeft);
    setToolChecked(bar, "barFormat", "mnuCenter", align == grid::kAlignCenter);
    setToolChecked(bar, "barFormat", "mnuRight",
                   align != grid::kAlignLeft && align != grid::kAlignCenter);
}

// Each combo is rewritten only where it differs from the cell. Example: combo text "11.3" parses
// to the double 11.3, which cast to float equals a FontSize of 11.3f, so the combo is left alone.
// Compared as doubles, the two would differ.
void mirrorFontCombos(CommandBar& bar, const grid::CellFormat& format) {
    const QString font = QString::fromStdString(format.Font);
    if (toolText(bar, "barFormat", "mnuFontName") != font)
        setToolText(bar, "barFormat", "mnuFontName", font);
    // A size text that is not a number counts as different from the cell's.
    const auto shown = parseNumber(toolText(bar, "barFormat", "mnuFontSize"));
    // Text such as "abc" parses to nothing and is replaced by the cell's size written with 7
    // significant digits.
    if (!shown || static_cast<float>(*shown) != format.FontSize) {
        setToolText(bar, "barFormat", "mnuFontSize",
                    QString::fromStdString(numtext::formatSignificant(format.FontSize, 7)));
    }
}

}  // namespace tarvo
