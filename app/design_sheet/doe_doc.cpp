#include "app/design_sheet/doe_doc.h"

#include <QCursor>
#include <QVBoxLayout>
#include <array>
#include <map>

#include "app/design_sheet/design_numbers.h"
#include "app/resultwin/result_window_common.h"
#include "app/shell/bar_access.h"
#include "app/shell/tarvo_main_mdi.h"
#include "app/shell/tool_sets.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"

namespace tarvo {

namespace {

// Key code and shift bits of the about-box key: Ctrl+Shift+K.
constexpr int kKeyK = 75;
constexpr int kShiftCtrl = 3;
// The grid sits inside the window with a 60-twip margin.
constexpr int kGridMargin = 60 / 15;
// Creation size of the grid, and the working size a generator lays out in.
constexpr int kCreationExtent = 1000;
constexpr int kWorkingCols = 100;
constexpr int kWorkingRows = 500;
constexpr float kSheetFontSize = 8.25f;
constexpr double kRowHeaderWidth = 6.0;
// The button's caption colour and the face of the cells beside it.
constexpr grid::ColorRef kButtonRed = grid::rgbColor(255, 0, 0);
constexpr grid::ColorRef kButtonFace = grid::rgbColor(240, 240, 240);

const QString kEditBand = QStringLiteral("mnuEdit");
const QString kStandardBand = QStringLiteral("barStandard");
const QString kFormatBand = QStringLiteral("barFormat");

// The names of the designs: a sheet bearing one of them has no pop-up menu.
const std::array<const char*, 4> kDesignNames = {doe::kOneFactorCaption, doe::kTwoFactorCaption,
                                                 doe::kFactorialCaption, doe::kGageCaption};

// The tools that deactivation leaves as they were.
bool keptOnDeactivation(const ToolRef& ref) {
    static constexpr std::array<std::string_view, 5> kKept = {"mnuSheetHeaderName", "mnuDel",
                                                              "mnuPaste", "mnuCut", "mnuSelectAll"};
    if (ref.band != "mnuEdit") return false;
    for (std::string_view tool : kKept)
        if (ref.tool == tool) return true;
    return false;
}

// The position tools a selected block switches off. Click and typing do not
// switch them back on here: inserting or deleting rows and columns would
// break the layout the analyses read back, and find, replace and renaming
// act on worksheets only.
const std::array<const char*, 7> kPositionTools = {"mnuInsertRow", "mnuInsertCol", "mnuDelRow",
                                                   "mnuDelCol",    "mnuFind",      "mnuFindNext",
                                                   "mnuReplace"};

// Switches the worksheet tools off as a design sheet gains or loses the
// focus; `deactivating` leaves the editing tools that deactivation keeps.
void switchTools(CommandBar& bar, bool deactivating) {
    setToolVisible(bar, QStringLiteral("mnuProperty"), QStringLiteral("mnuGraphSave"), true);
    for (const ToolRef& ref : WorksheetTools()) {
        if (deactivating && keptOnDeactivation(ref)) continue;
        setToolEnabled(bar, qs(ref.band), qs(ref.tool), false);
    }
    setBandVisible(bar, kFormatBand, false);
    setLibraryChecked(bar, QStringLiteral("miVFormatToolbar"), bandVisible(bar, kFormatBand));
    setLibraryEnabled(bar, QStringLiteral("miVFormatToolbar"), false);
}

// Lives as a child of the main window, so it goes with it.
class DesignHolder : public QObject {
public:
    explicit DesignHolder(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("DesignState"));
    }
    DesignState state;
    std::map<QString, DesignAnalysis> analyses;
};

DesignHolder& holder(TarvoMainMDI& main) {
    auto* h =
        main.findChild<DesignHolder*>(QStringLiteral("DesignState"), Qt::FindDirectChildrenOnly);
    if (!h) h = new DesignHolder(&main);
    return *h;
}

}  // namespace

DesignState& designState(TarvoMainMDI& main) { return holder(main).state; }

void registerDesignAnalysis(TarvoMainMDI& main, const QString& caption, DesignAnalysis analysis) {
    holder(main).analyses[caption] = std::move(analysis);
}

DOEDoc::DOEDoc(TarvoMainMDI& main, QWidget* parent) : ChildWindow(parent), main_(main) {
    setObjectName(QStringLiteral("DOEDoc"));
    view_ = new grid::SheetView(this);
    sheet_ = &view_->sheet();
    view_->setObjectName(QStringLiteral("DOESheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGridMargin, kGridMargin, kGridMargin, kGridMargin);
    layout->addWidget(view_);
    Form_Initialize();

    connect(view_, &grid::SheetView::MouseUp, this,
            [this](int button, int, int, int) { DOESheet_MouseUp(button); });
    connect(view_, &grid::SheetView::KeyUp, this, &DOEDoc::DOESheet_KeyUp);
    connect(view_, &grid::SheetView::LeaveCell, this, &DOEDoc::DOESheet_LeaveCell);
    connect(view_, &grid::SheetView::BlockSelected, this, [this] { DOESheet_BlockSelected(); });
    connect(view_, &grid::SheetView::Click, this, [this] { DOESheet_Click(); });
    connect(view_, &grid::SheetView::KeyPress, this, [this] { DOESheet_KeyPress(); });
    connect(view_, &grid::SheetView::ButtonClicked, this, [this] { DOESheet_ButtonClicked(); });
}

DOEDoc::~DOEDoc() = default;

void DOEDoc::Form_Initialize() {
    grid::Sheet& s = *sheet_;
    s.setMaxCols(kCreationExtent);
    s.setMaxRows(kCreationExtent);
    s.setAllowDragDrop(true);
    s.setClipboardOptions(0);
    s.setColWidth(0, kRowHeaderWidth);
    s.setColHeadersAutoText(grid::kAutoTextNumbers);
    s.setTypeHAlign(s.ActiveCol(), s.ActiveRow(), grid::kAlignLeft);
    setKind(WindowKind::DesignSheet);
    main_.state().CloseWithoutAsking = false;
}

// ---------------------------------------------------------------------------
// Activation and closing

void DOEDoc::Form_Activate() {
    main_.state().ActiveDocHwnd = hwnd();
    switchTools(main_.TarvoMDI(), false);
}

void DOEDoc::Form_Deactivate() { switchTools(main_.TarvoMDI(), true); }

// A design sheet closes at once, without a question and without a log line.
bool DOEDoc::Form_QueryUnload() { return true; }

void DOEDoc::Form_Unload() { designState(main_).CurrentDOESheet = nullptr; }

// ---------------------------------------------------------------------------
// Grid events

void DOEDoc::DOESheet_BlockSelected() {
    CommandBar& bar = main_.TarvoMDI();
    for (const char* tool : kPositionTools) {
        setToolEnabled(bar, kEditBand, QString::fromLatin1(tool), false);
        setToolEnabled(bar, kStandardBand, QString::fromLatin1(tool), false);
    }
}

void DOEDoc::DOESheet_ButtonClicked() {
    // Whichever button cell was pressed, the caption names the analysis.
    const DesignHolder& h = holder(main_);
    const auto it = h.analyses.find(caption());
    if (it != h.analyses.end() && it->second) it->second();
}

void DOEDoc::pointAtCell(int col, int row) {
    // The model may not have heard of the sheet's last layout yet.
    view_->sheetModel()->syncNow();
    const QModelIndex cell = view_->sheetModel()->index(row - 1, col - 1);
    if (!cell.isValid()) return;
    view_->setCurrentIndex(cell);
    view_->scrollTo(cell);
    view_->setFocus(Qt::OtherFocusReason);
}

void DOEDoc::DOESheet_Click() {
    CommandBar& bar = main_.TarvoMDI();
    mirrorFontCombos(bar, sheet_->format(curCol_, curRow_));
    bar.RefreshBars();
}

void DOEDoc::DOESheet_KeyPress() { DOESheet_Click(); }

void DOEDoc::DOESheet_KeyUp(int keyCode, int shift) {
    // Only the about-box key; Delete in particular clears nothing here.
    if (keyCode == kKeyK && shift == kShiftCtrl) main_.ShowDeveloperInfo();
}

void DOEDoc::DOESheet_LeaveCell(int newCol, int newRow) {
    curRow_ = newRow;
    curCol_ = newCol;
    markFormatBarForCell(main_.TarvoMDI(), sheet_->format(curCol_, curRow_));
}

void DOEDoc::DOESheet_MouseUp(int button) {
    if (button != kRightButton) return;
    for (const char* name : kDesignNames)
        if (caption() == QString::fromUtf8(name)) return;
    const QPoint at = view_->mapFromGlobal(QCursor::pos());
    popupBand(main_, QStringLiteral("mnuWorkSheetMenu"), view_, at.x(), at.y());
}

// ---------------------------------------------------------------------------
// Design-sheet set-up

DOEDoc* beginDesignSheet(TarvoMainMDI& main, const QString& caption) {
    auto* doc = new DOEDoc(main);
    designState(main).CurrentDOESheet = doc;
    doc->setKind(WindowKind::DesignSheet);
    doc->setCaption(caption);
    main.WorkSheetCount += 1;
    grid::Sheet& s = doc->sheet();
    s.setFontSize(grid::kAll, grid::kAll, kSheetFontSize);
    s.setMaxCols(kWorkingCols);
    s.setMaxRows(kWorkingRows);
    // A design sheet shows only the header texts its layout writes.
    s.setColHeadersAutoText(0);
    s.setRowHeadersAutoText(0);
    return doc;
}

void showDesignSheet(TarvoMainMDI& main, DOEDoc& doc) { main.addChildWindow(&doc, true, true); }

void setButtonCell(grid::Sheet& sheet, int col, int row, const QString& caption) {
    grid::CellTypeSettings button;
    button.CellType = grid::kCellTypeButton;
    button.ButtonText = caption.toStdString();
    button.ButtonColor = kButtonRed;
    sheet.setCellType(col, row, col, row, button);
}

void setFillerCells(grid::Sheet& sheet, int col1, int col2, int row) {
    if (col1 > col2) return;
    grid::CellTypeSettings filler;
    filler.CellType = grid::kCellTypeStaticText;
    sheet.setCellType(col1, row, col2, row, filler);
    grid::CellFormat face;
    face.BackColor = kButtonFace;
    sheet.setFormatRange(col1, row, col2, row, grid::FormatMember::BackColor, face);
}

DOEDoc* activeDesignSheet(TarvoMainMDI& main) { return qobject_cast<DOEDoc*>(main.activeChild()); }

}  // namespace tarvo
