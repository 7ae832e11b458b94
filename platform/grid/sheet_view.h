// The worksheet grid widget: a view of its own Sheet that stays smooth at a
// million rows (only the visible cells are asked for), draws the header rows,
// the row-header column and the cell formats, edits cells by typing, keeps
// the selection in the Sheet in drag order, and reports the events the
// program's handlers use under their names.
#pragma once

#include <QTableView>
#include <memory>
#include <vector>

#include "platform/grid/sheet.h"

namespace tarvo::grid {

class SheetModel;
class SheetHeaderView;

class SheetView : public QTableView {
    Q_OBJECT
public:
    explicit SheetView(QWidget* parent = nullptr);
    ~SheetView() override;

    Sheet& sheet() { return *sheet_; }
    const Sheet& sheet() const { return *sheet_; }
    SheetModel* sheetModel() const { return model_; }

    using QTableView::edit;

    // The whole sheet, as the corner button does: SetSelection(0, 0,
    // MaxCols, MaxRows), then BlockSelected.
    void selectAll() override;

    // The column width in pixels that shows `text` whole in a cell drawn with `font`: the text,
    // the cell's margins on both sides and its grid line.
    int widthToShow(const QString& text, const QFont& font) const;

    // Commits what the user typed in the open cell editor and closes it, the active cell staying
    // where it is, so that a command acts on the sheet as the user sees it. A text the cell
    // refuses stays in its editor, which takes the focus; the refusal is told (a beep, the
    // status bar) and false comes back. True when no editor is open.
    bool commitEdit();
    // commitEdit for every grid inside `scope`; false at the first refusal.
    static bool commitEdits(QWidget& scope);
    // What the status bar says of a text waiting in the open editor that its cell refuses;
    // empty when there is none. Nothing is told.
    QString pendingRefusal() const;
    // pendingRefusal of the first grid inside `scope` that holds such a text.
    static QString pendingRefusalIn(const QWidget& scope);

signals:
    // A mouse button released over the grid or its headers: button 1 left,
    // 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt; x and y in twips
    // from the grid's top-left corner.
    void MouseUp(int button, int shift, int x, int y);
    // A key released while no cell editor is open (key codes as the program
    // tests them: 46 Delete, 75 K, 17 Ctrl; shift bits as above).
    void KeyUp(int keyCode, int shift);
    // A character key pressed in the grid while no cell editor is open (the
    // key that opens the editor included).
    void KeyPress(int keyAscii);
    // The user moved the active cell (mouse or keys).
    void LeaveCell(int newCol, int newRow);
    // The user finished selecting a block (drag, header, Shift+arrow, select
    // all); corners in drag order as the Sheet reports them.
    void BlockSelected(int col1, int row1, int col2, int row2);
    // A left click on a cell.
    void Click(int col, int row);
    // The block or the active cell changed, by the user or by code.
    void SelectionChanged();
    // A button cell was pressed and released with the left button.
    void ButtonClicked(int col, int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A text the cell refuses keeps the keyboard in its editor, however the grid came by it.
    void focusInEvent(QFocusEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Tab and Shift+Tab: the next (previous) cell along the rows that takes input, past the last
    // one a button cell; they neither wrap round nor leave the grid, so values typed past the
    // last cell land on the button, which takes none.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    // Notes how the editor opened: a double-click or F2 opens the cell's text for mending, where
    // Left and Right move the caret; typing over the cell begins a new value, which Left and
    // Right end as Up and Down do.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // However the editor closes, the keyboard stays with the grid (see keepKeyboard).
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void applyLayout();
    // Texts wider than their cell run on over the empty cells to their right.
    void paintOverflowingTexts();
    // Space between a cell's edge and its text, as the item delegate leaves it.
    int textMargin() const;
    void syncCurrentFromSheet();
    void onHeaderPressed(Qt::Orientation orientation, int logicalIndex, Qt::KeyboardModifiers mods);
    void onHeaderDragged(Qt::Orientation orientation, int logicalIndex);
    void onHeaderReleased(QWidget* header, Qt::MouseButton button, QPoint pos,
                          Qt::KeyboardModifiers mods, bool endsSelection);
    void onSectionResized(Qt::Orientation orientation, int logicalIndex, int newSize);
    void emitBlockSelected();
    void extendDragTo(int col, int row);
    // Selects for the user and reports a move of the active cell.
    void selectByUser(int col1, int row1, int col2, int row2);
    void emitMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint posInView);
    bool extendBlockByKey(QKeyEvent* event);
    // Enter: the active cell moves to the next cell below that takes input,
    // past button and label cells; below the last one, to the top of the
    // next column; past the last of all, onto a button cell. A column of
    // measurements is typed without the mouse.
    void moveToNextInputCell();
    // The first cell after (or, with `forward` false, before) `from` that takes input, walking
    // along the rows (`across`) or down the columns, past hidden rows and columns; past the
    // last one, the first button passed on the way (the command that ends the entry), else
    // invalid.
    QModelIndex nextEntryCell(const QModelIndex& from, bool across, bool forward) const;
    // Why the cell of `editor` refuses what the user typed there.
    EntryRefusal entryRefusalOf(const QWidget* editor) const;
    // Whether the cell of `editor` takes the typed text; a refusal is told.
    bool takesEntry(QWidget* editor);
    void tellRefusal(EntryRefusal refusal);
    void clearRefusalText();
    // The one guard of every move of the cursor, by key, mouse or the program: the cursor leaves
    // its cell only when the editor there holds nothing the cell refuses. A refusal is told and
    // the editor keeps the keyboard.
    bool mayLeaveCell();
    // After the editor closed: gives the keyboard to the grid when the editor had it or it went
    // nowhere, while the grid's window is the one in front.
    void keepKeyboard(QWidget* closedEditor);
    // Whether the grid lies in the window in front: its top-level window is active and, inside a
    // window area, its window is the active one there.
    bool inFrontWindow() const;
    // Left or Right ending a value typed over the cell: the neighbouring cell becomes current.
    void moveAcross(int step);

    std::unique_ptr<Sheet> sheet_;
    SheetModel* model_ = nullptr;
    SheetHeaderView* colHeader_ = nullptr;
    SheetHeaderView* rowHeader_ = nullptr;

    // While the view itself moves the Sheet's selection or the view's current
    // index, the echo of that change must not come back as a user action.
    bool syncing_ = false;
    bool applyingLayout_ = false;
    // Cell or header drag in progress: the corner where it began.
    bool dragging_ = false;
    bool dragMadeBlock_ = false;
    int anchorCol_ = 1;
    int anchorRow_ = 1;
    // Header-click sorting: the column sorted last and its direction; a
    // second click on the same column reverses it.
    int sortCol_ = 0;
    bool sortAscending_ = true;
    // At the last layout: the sections sized apart from their header's default (section
    // indices) and the hidden ones (Sheet numbers).
    std::vector<int> customCols_, customRows_, hiddenCols_, hiddenRows_;
    // The button cell under a left press, until the release; 0 for none.
    int pressedButtonCol_ = 0;
    int pressedButtonRow_ = 0;
    // Draws the texts of the header rows' row-header cells over the corner.
    QWidget* corner_ = nullptr;
    // The status bar shows why the last entry was refused.
    bool refusalShown_ = false;
    // Off while the grid goes: nothing is told or refused then.
    bool guarding_ = true;
    // Lets a closed editor's keyboard go as the editor goes (see keepKeyboard).
    QObject* closedEditorRelease_ = nullptr;
};

}  // namespace tarvo::grid
