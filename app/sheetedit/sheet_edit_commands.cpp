#include "app/sheetedit/sheet_edit_commands.h"

#include <QObject>
#include <array>

#include "app/sheetedit/carlendar.h"
#include "app/sheetedit/cell_type_dialog.h"
#include "app/sheetedit/find_work_sheet.h"
#include "app/sheetedit/rename_dialog.h"
#include "app/sheetedit/result_window_copy.h"
#include "app/sheetedit/sheet_targets.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/commandbar/command_layout.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_clipboard.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

const QString kFormatBand = QStringLiteral("barFormat");
const QString kPopupBand = QStringLiteral("mnuWorkSheetMenu");

// Lives as a child of the main window, so it goes with it.
class CopyHolder : public QObject {
public:
    explicit CopyHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("ResultWindowCopy"));
    }
    ResultWindowCopy copy;
};

// A style tool and the grid member it switches.
struct StyleMode {
    const char* tool;
    grid::FormatMember member;
};
// Indexed by mode - 1: 1 italic, 2 underline, 3 bold.
constexpr std::array<StyleMode, 3> kStyleModes = {{
    {"mnuItalic", grid::FormatMember::FontItalic},
    {"mnuUnderline", grid::FormatMember::FontUnderline},
    {"mnuBold", grid::FormatMember::FontBold},
}};

// An alignment tool and the grid's code for it.
struct AlignMode {
    const char* tool;
    int code;
};
// Indexed by mode - 1: 1 right, 2 centre, 3 left.
constexpr std::array<AlignMode, 3> kAlignModes = {{
    {"mnuRight", grid::kAlignRight},
    {"mnuCenter", grid::kAlignCenter},
    {"mnuLeft", grid::kAlignLeft},
}};

// Sets one member on the cells of a format command: the selected block,
// dragged whichever way, in one step (whole rows, columns or the sheet
// included), or the active cell when no block is selected.
void formatCells(grid::Sheet& sheet, grid::FormatMember member, const grid::CellFormat& value) {
    if (sheet.IsBlockSelected())
        sheet.setFormatRange(sheet.SelBlockCol(), sheet.SelBlockRow(), sheet.SelBlockCol2(),
                             sheet.SelBlockRow2(), member, value);
    else
        sheet.setFormatRange(sheet.ActiveCol(), sheet.ActiveRow(), sheet.ActiveCol(),
                             sheet.ActiveRow(), member, value);
}

// The grid that cut and copy take from: a worksheet's or a design sheet's.
grid::Sheet* editableGrid(ChildWindow& window) {
    if (auto* doc = qobject_cast<TarvoDoc*>(&window)) return &doc->sheet();
    return designSheetGrid(window);
}

// A block too large for the clipboard is said to be so, instead of being
// copied as nothing while the user believes it went.
void refuseHugeBlock() {
    ui::messageBox(QStringLiteral("선택한 영역이 너무 커서 복사할 수 없습니다"),
                   QStringLiteral("확인"), ui::Icon::Warning, ui::Buttons::Ok);
}

// The format commands act on the active child window when it is a worksheet,
// whatever its caption says.
grid::Sheet* activeSheet(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    return doc ? &doc->sheet() : nullptr;
}

}  // namespace

ResultWindowCopy& resultWindowCopy(TarvoMainMDI& main) {
    auto* holder =
        main.findChild<CopyHolder*>(QStringLiteral("ResultWindowCopy"), Qt::FindDirectChildrenOnly);
    if (!holder) holder = new CopyHolder(&main);
    return holder->copy;
}

// ---------------------------------------------------------------------------
// Clipboard and clearing

void CutSelection(TarvoMainMDI& main) {
    ChildWindow* target = main.activeDocument();
    grid::Sheet* sheet = target ? editableGrid(*target) : nullptr;
    if (sheet && !grid::ClipboardCut(*sheet)) refuseHugeBlock();
}

void CopySelection(TarvoMainMDI& main) {
    ChildWindow* target = main.activeDocument();
    if (!target) return;
    if (grid::Sheet* sheet = editableGrid(*target)) {
        if (!grid::ClipboardCopy(*sheet)) refuseHugeBlock();
    } else if (const auto& copy = resultWindowCopy(main).copyShown) {
        copy(*target);
    }
}

void PasteSelection(TarvoMainMDI& main) {
    ChildWindow* target = main.activeDocument();
    if (auto* doc = qobject_cast<TarvoDoc*>(target)) grid::ClipboardPaste(doc->sheet());
}

void CopyChartData(TarvoMainMDI& main) {
    ChildWindow* target = main.activeDocument();
    if (!target || editableGrid(*target)) return;
    if (const auto& copy = resultWindowCopy(main).copyResultGrid) copy(*target);
}

void WorkSheetDel(TarvoMainMDI& main) {
    ChildWindow* target = main.activeDocument();
    if (!target) return;
    auto clear = [](grid::Sheet& s) {
        s.ClearRange(s.SelBlockCol(), s.SelBlockRow(), s.SelBlockCol2(), s.SelBlockRow2(), false);
    };
    if (auto* doc = qobject_cast<TarvoDoc*>(target)) {
        grid::Sheet& s = doc->sheet();
        clear(s);
        // The worksheet's header settings come back after a clear of whole
        // columns or the sheet, and the current cell is left-aligned again.
        s.setColHeaderRows(2);
        s.setAllowDragDrop(true);
        s.setClipboardOptions(0);
        s.setColWidth(0, 6.0);
        s.setColHeadersAutoText(grid::kAutoTextNumbers);
        s.setTypeHAlign(s.ActiveCol(), s.ActiveRow(), grid::kAlignLeft);
        s.setColHeadersAutoTextIndex(0);
    } else if (grid::Sheet* design = designSheetGrid(*target)) {
        clear(*design);
    }
}

void InsertDeleteRowCol(TarvoMainMDI& main, int mode) {
    grid::Sheet* sheet = activeSheet(main);
    if (!sheet) return;
    switch (mode) {
        case 1:
            sheet->InsertRows(sheet->ActiveRow(), 1);
            break;
        case 2:
            sheet->InsertCols(sheet->ActiveCol(), 1);
            break;
        case 3:
            sheet->DeleteRows(sheet->ActiveRow(), 1);
            break;
        case 4:
            sheet->DeleteCols(sheet->ActiveCol(), 1);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// Font style, alignment, colour

void ToggleFontStyle(TarvoMainMDI& main, int mode) {
    grid::Sheet* sheet = activeSheet(main);
    if (!sheet || mode < 1 || mode > static_cast<int>(kStyleModes.size())) return;
    const StyleMode& m = kStyleModes[static_cast<std::size_t>(mode - 1)];
    const QString tool = QString::fromLatin1(m.tool);
    const bool on = !toolChecked(main.TarvoMDI(), kFormatBand, tool);
    grid::CellFormat value;
    value.FontBold = value.FontItalic = value.FontUnderline = on;
    formatCells(*sheet, m.member, value);
    setToolChecked(main.TarvoMDI(), kFormatBand, tool, on);
}

void SetHorizontalAlignment(TarvoMainMDI& main, int mode) {
    grid::Sheet* sheet = activeSheet(main);
    if (!sheet || mode < 1 || mode > static_cast<int>(kAlignModes.size())) return;
    const AlignMode& m = kAlignModes[static_cast<std::size_t>(mode - 1)];
    if (toolChecked(main.TarvoMDI(), kFormatBand, QString::fromLatin1(m.tool))) return;
    grid::CellFormat value;
    value.TypeHAlign = m.code;
    formatCells(*sheet, grid::FormatMember::TypeHAlign, value);
    for (const AlignMode& other : kAlignModes)
        setToolChecked(main.TarvoMDI(), kFormatBand, QString::fromLatin1(other.tool), &other == &m);
}

void SetCellForeColor(TarvoMainMDI& main, int dataValue) {
    grid::Sheet* sheet = activeSheet(main);
    if (!sheet) return;
    grid::CellFormat value;
    // The automatic colour is the grid's default text colour.
    value.ForeColor = dataValue == kAutomaticColour ? grid::CellFormat{}.ForeColor
                                                    : static_cast<grid::ColorRef>(dataValue);
    formatCells(*sheet, grid::FormatMember::ForeColor, value);
}

// ---------------------------------------------------------------------------
// Sort switch and cell types

void ToggleSort(TarvoMainMDI& main) {
    grid::Sheet* sheet = activeSheet(main);
    if (!sheet) return;
    const QString tool = QStringLiteral("mnuSort");
    const bool on = !toolChecked(main.TarvoMDI(), kFormatBand, tool);
    sheet->setUserColAction(on ? grid::kUserColActionSort : 0);
    setToolChecked(main.TarvoMDI(), kFormatBand, tool, on);
    setToolChecked(main.TarvoMDI(), kPopupBand, tool, on);
}

void ShowCellType(TarvoMainMDI& main) {
    CellType dialog(main, &main);
    ui::execModal(dialog);
}

// ---------------------------------------------------------------------------
// Find, rename, date

void ShowFindReplace(TarvoMainMDI& main, int mode) {
    if (mode < 1 || mode > 3) return;
    // One window per command, gone when the command ends: none is left behind.
    FindWorkSheet window(main, mode, &main);
    ui::execModal(window);
}

void ShowDatePicker(TarvoMainMDI& main) {
    Carlendar dialog(main, &main);
    ui::execModal(dialog);
}

void bindSheetEditCommands(TarvoMainMDI& main) {
    CommandTable& table = main.commands();
    TarvoMainMDI* m = &main;
    table.bind("mnuCut", [m] { CutSelection(*m); });
    table.bind("mnuCopy", [m] { CopySelection(*m); });
    table.bind("mnuPaste", [m] { PasteSelection(*m); });
    table.bind("mnuChartDataCopy", [m] { CopyChartData(*m); });
    table.bind("mnuDel", [m] { WorkSheetDel(*m); });
    const std::array<std::pair<const char*, int>, 4> rowCol = {
        {{"mnuInsertRow", 1}, {"mnuInsertCol", 2}, {"mnuDelRow", 3}, {"mnuDelCol", 4}}};
    for (const auto& [name, code] : rowCol) {
        const int mode = code;  // clang 14 captures no structured binding in a lambda
        table.bind(name, [m, mode] { InsertDeleteRowCol(*m, mode); });
    }
    for (std::size_t i = 0; i < kStyleModes.size(); ++i) {
        const int mode = static_cast<int>(i) + 1;
        table.bind(kStyleModes[i].tool, [m, mode] { ToggleFontStyle(*m, mode); });
    }
    for (std::size_t i = 0; i < kAlignModes.size(); ++i) {
        const int mode = static_cast<int>(i) + 1;
        table.bind(kAlignModes[i].tool, [m, mode] { SetHorizontalAlignment(*m, mode); });
    }
    table.bindColor([m](int dataValue) { SetCellForeColor(*m, dataValue); });
    table.bind("mnuSort", [m] { ToggleSort(*m); });
    table.bind("mnuCellType", [m] { ShowCellType(*m); });
    const std::array<std::pair<const char*, int>, 3> find = {
        {{"mnuFind", 1}, {"mnuFindNext", 2}, {"mnuReplace", 3}}};
    for (const auto& [name, code] : find) {
        const int mode = code;
        table.bind(name, [m, mode] { ShowFindReplace(*m, mode); });
    }
    table.bind("mnuDate", [m] { ShowDatePicker(*m); });
    ResultWindowCopy& copy = resultWindowCopy(main);
    copy.copyShown = [m](ChildWindow& w) { return copyResultWindowShown(*m, w); };
    copy.copyResultGrid = [](ChildWindow& w) { return copyResultWindowGrid(w); };
    main.showWorkSheetNameDialog = [m] {
        RenameDialog dialog(*m, RenameDialog::Target::WorkSheetCaption, m);
        ui::execModal(dialog);
    };
    main.showHeaderNameDialog = [m] {
        RenameDialog dialog(*m, RenameDialog::Target::ColumnTitle, m);
        ui::execModal(dialog);
    };
}

}  // namespace tarvo
