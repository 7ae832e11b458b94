/*
 * Holds one grid view that fills the window inside a small margin, and gives its sheet the
 * standard worksheet settings. The grid's events become tool-bar state on the main window's
 * command bar. Activation records this window as the active document in the shared state and
 * switches the tools. A block selection switches the position tools off, and a click or key press
 * switches them back on. Closing asks first when the sheet holds data, except while quitting or
 * when CloseWithoutAsking is set.
 */
#include "app/shell/tarvo_doc.h"

#include <QVBoxLayout>

#include "app/shell/analysis_kind.h"
#include "app/shell/bar_access.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/shell/tool_sets.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// Key codes and shift bits of the grid's key events.
constexpr int kKeyCtrl = 17;
constexpr int kKeyDelete = 46;
constexpr int kKeyK = 75;
constexpr int kShiftCtrl = 3;  // Shift (1) + Ctrl (2)
// The grid sits inside the window with a 60-twip margin.
constexpr int kGridMargin = 60 / 15;

const QString kEditBand = QStringLiteral("mnuEdit");
const QString kStandardBand = QStringLiteral("barStandard");

// The tools a block selection switches off and a cell click back on.
const QStringList kPositionTools = {QStringLiteral("mnuInsertRow"), QStringLiteral("mnuInsertCol"),
                                    QStringLiteral("mnuDelRow"),    QStringLiteral("mnuDelCol"),
                                    QStringLiteral("mnuFind"),      QStringLiteral("mnuFindNext"),
                                    QStringLiteral("mnuReplace")};

}  // namespace

TarvoDoc::TarvoDoc(TarvoMainMDI& main, QWidget* parent) : ChildWindow(parent), main_(main) {
    setObjectName(QStringLiteral("TarvoDoc"));
    view_ = new grid::SheetView(this);
    // sheet_ is the view's own sheet, so settings and format reads act on what the grid shows.
    sheet_ = &view_->sheet();
    view_->setObjectName(QStringLiteral("TarvoSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    layout->addWidget(view_);
    Form_Initialize();

    connect(view_, &grid::SheetView::MouseUp, this,
            [this](int button, int, int, int) { TarvoSheet_MouseUp(button); });
    connect(view_, &grid::SheetView::KeyUp, this, &TarvoDoc::TarvoSheet_KeyUp);
    connect(view_, &grid::SheetView::LeaveCell, this, &TarvoDoc::TarvoSheet_LeaveCell);
    connect(view_, &grid::SheetView::BlockSelected, this, [this] { TarvoSheet_BlockSelected(); });
    connect(view_, &grid::SheetView::Click, this, [this] { TarvoSheet_Click(); });
    connect(view_, &grid::SheetView::KeyPress, this, [this] { TarvoSheet_KeyPress(); });
}

TarvoDoc::~TarvoDoc() = default;

void TarvoDoc::applyWorksheetSettings(grid::Sheet& sheet) {
    sheet.setAllowDragDrop(true);
    sheet.setClipboardOptions(0);
    sheet.setColWidth(0, 6.0);
    sheet.setColHeaderRows(2);
    sheet.setColHeadersAutoText(1);
    sheet.setColHeadersAutoTextIndex(0);
    sheet.setUserColAction(0);
    sheet.setTypeHAlign(grid::kAll, grid::kAll, grid::kAlignLeft);
}

void TarvoDoc::Form_Initialize() {
    applyWorksheetSettings(*sheet_);
    setKind(WindowKind::WorkSheet);
    // Each new worksheet clears the shared CloseWithoutAsking, so closing a sheet that holds data
    // asks again.
    main_.state().CloseWithoutAsking = false;
}

// ---------------------------------------------------------------------------
// Activation

void TarvoDoc::Form_Activate() {
    // The main window's activeDocument finds this window by the handle recorded here.
    main_.state().ActiveDocHwnd = hwnd();
    switchToolsForWorksheetActivate(main_.TarvoMDI(), sheet_->UserColAction());
}

void TarvoDoc::Form_Deactivate() { switchToolsForWorksheetDeactivate(main_.TarvoMDI()); }

// ---------------------------------------------------------------------------
// Closing

bool TarvoDoc::Form_QueryUnload() {
    ClassModule& state = main_.state();
    if (state.AnalysisKind == akQuitting) return true;
    if (state.CloseWithoutAsking) return true;
    // A used row or a used column counts as data; an empty sheet closes without a question.
    if (sheet_->DataRowCnt() > 0 || sheet_->DataColCnt() > 0) {
        const QString text = caption() + QStringLiteral("에 자료가 있습니다\r\n\r") + caption() +
                             QStringLiteral("를 닫으시겠습니까?");
        if (ui::messageBox(text, QStringLiteral("확인"), ui::Icon::Question,
                           ui::Buttons::OkCancel) != ui::Answer::Ok) {
            return false;
        }
        main_.AppendSessionText(caption() + QStringLiteral(" 해제되었습니다"));
        main_.CurrentWorkSheet = nullptr;
    }
    // This is reached for every close that goes ahead. EnterNoDocumentState resets the caption and
    // tools only when this is the last child window.
    main_.EnterNoDocumentState(this);
    return true;
}

void TarvoDoc::Form_Unload() { main_.CurrentWorkSheet = nullptr; }

// ---------------------------------------------------------------------------
// Grid events

void TarvoDoc::TarvoSheet_MouseUp(int button) {
    constexpr int kRightButton = 2;
    if (button != kRightButton) return;
    if (Band* popup = main_.TarvoMDI().band(QStringLiteral("mnuWorkSheetMenu"))) popup->PopupMenu();
}

void TarvoDoc::TarvoSheet_KeyUp(int keyCode, int shift) {
    // Ctrl+Shift+K opens the developer information.
    if (shift == kShiftCtrl && keyCode == kKeyK) {
        main_.ShowDeveloperInfo();
        return;
    }
    // A bare Ctrl release ends here. Delete, with any shift keys, runs the mnuDel tool through
    // clickTool, the same path the menu takes.
    if (shift == 0 && keyCode == kKeyCtrl) return;
    if (keyCode == kKeyDelete) main_.clickTool(QStringLiteral("mnuDel"));
}

void TarvoDoc::TarvoSheet_LeaveCell(int newCol, int newRow) {
    curRow_ = newRow;
    curCol_ = newCol;
    // The new cell is stored first, so the format bar and a later click read the same cell.
    markFormatBarForCell(main_.TarvoMDI(), sheet_->format(curCol_, curRow_));
}

void TarvoDoc::TarvoSheet_BlockSelected() {
    CommandBar& bar = main_.TarvoMDI();
    for (const QString& tool : kPositionTools) {
        setToolEnabled(bar, kEditBand, tool, false);
        setToolEnabled(bar, kStandardBand, tool, false);
    }
}

void TarvoDoc::EnableEditTools() {
    CommandBar& bar = main_.TarvoMDI();
    for (const QString& tool : kPositionTools) setToolEnabled(bar, kEditBand, tool, true);
    // Only the edit menu gets mnuWorkSheetName back; the standard band regains just the position
    // tools that a block selection took.
    setToolEnabled(bar, kEditBand, QStringLiteral("mnuWorkSheetName"), true);
    for (const QString& tool : kPositionTools) setToolEnabled(bar, kStandardBand, tool, true);
}

void TarvoDoc::TarvoSheet_Click() {
    EnableEditTools();
    // The font boxes follow the cell last recorded by LeaveCell, which is row 1, column 1 before
    // any move.
    mirrorFontCombos(main_.TarvoMDI(), sheet_->format(curCol_, curRow_));
    update();
}

void TarvoDoc::TarvoSheet_KeyPress() { TarvoSheet_Click(); }

}  // namespace tarvo
