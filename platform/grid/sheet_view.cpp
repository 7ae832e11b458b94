#include "platform/grid/sheet_view.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "platform/grid/font_map.h"
#include "platform/grid/key_codes.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/text_run.h"
#include "platform/ui/ui.h"

namespace tarvo::grid {
namespace {

// How far left of the first column in view a cell may lie and still run its text into view.
constexpr int kMaxOverflowColumns = 256;

bool isCharacterKey(QChar ch) {
    return ch.isPrint() || ch == QLatin1Char('\r') || ch == QLatin1Char('\b') || ch == QChar(0x1B);
}

QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

bool isButtonCell(const Sheet& sheet, int col, int row) {
    return sheet.cellType(col, row).CellType == kCellTypeButton;
}

// Sections the Sheet sizes apart: 0-based indices first .. last, all of one size in pixels.
struct SectionRun {
    int first;
    int last;
    int pixels;
};

// Sizes a header's sections: those in `runs` (ascending, within the header's count) as given,
// every other one `fallback` pixels. The size most sections share becomes the header's default
// and only the others are resized one by one, so that a grid whose rows all carry one stored
// height costs no resize at all. `exceptions` holds the sections resized apart at the last
// layout: those that no longer differ go back to the default. The sections of no size are added
// to `sizeless`. Linear in the sections stored, or in the header's count where the fallback
// itself cannot be the default.
void layOutSections(QHeaderView& header, const std::vector<SectionRun>& runs, int fallback,
                    std::vector<int>& exceptions, std::vector<int>& sizeless) {
    const int count = header.count();
    std::map<int, long long> tally;  // pixels -> sections of that size
    long long stored = 0;
    for (const SectionRun& r : runs) {
        tally[r.pixels] += r.last - r.first + 1;
        stored += r.last - r.first + 1;
    }
    tally[fallback] += count - stored;
    // Qt raises a default below the smallest section size, which would change what is shown.
    int common = std::max(fallback, header.minimumSectionSize());
    long long commonCount = -1;
    for (const auto& [pixels, n] : tally)
        if (pixels >= header.minimumSectionSize() && n > commonCount) {
            common = pixels;
            commonCount = n;
        }
    // Qt sets every shown section to a new default, one by one.
    if (header.defaultSectionSize() != common) header.setDefaultSectionSize(common);
    const int base = header.defaultSectionSize();

    for (int i : exceptions)
        if (i < count) header.resizeSection(i, base);
    exceptions.clear();
    const auto put = [&](int first, int last, int pixels) {
        if (pixels == base) return;
        for (int i = first; i <= last; ++i) {
            header.resizeSection(i, pixels);
            exceptions.push_back(i);
            if (pixels == 0) sizeless.push_back(i);
        }
    };
    int next = 0;  // the first section not walked yet
    for (const SectionRun& r : runs) {
        if (fallback != base) put(next, r.first - 1, fallback);
        put(r.first, r.last, r.pixels);
        next = r.last + 1;
    }
    if (fallback != base) put(next, count - 1, fallback);
}

// The runs of a Sheet's stored sizes that fall on sections 0 .. count - 1 (Sheet lines
// 1 .. count), in pixels.
template <typename Walk, typename ToPixels>
std::vector<SectionRun> sectionRuns(Walk walk, ToPixels toPixels, int count) {
    std::vector<SectionRun> runs;
    walk([&](int first, int last, double size) {
        first = std::max(first, 1);
        last = std::min(last, count);
        if (first <= last) runs.push_back({first - 1, last - 1, toPixels(size)});
    });
    return runs;
}

// What the cell editor asks of its view.
struct EditorHooks {
    // Whether the cell takes what was typed in the editor; when it does not, the refusal has
    // been told and the editor stays open.
    std::function<bool(QWidget*)> takesEntry;
    // The same answer, telling nobody.
    std::function<bool(QWidget*)> wouldTake;
    std::function<void()> moveOnAfterEnter;
    // Left (-1) or Right (+1) ended a value typed over the cell.
    std::function<void(int)> moveAcross;
    // Esc: the cell keeps its old value.
    std::function<void()> entryDropped;
};

// Button cells are drawn as push buttons with their caption in its colour;
// every other cell as the item view draws it. The cell editor belongs to its
// user: filled once as it opens, written back only when the user typed in it,
// and Enter commits it and moves on before the next key is handled. A text the
// cell refuses is never dropped on the way: it stays in the editor until the
// user mends it or gives it up with Esc.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const Sheet& sheet, EditorHooks hooks, QObject* parent)
        : QStyledItemDelegate(parent), sheet_(sheet), hooks_(std::move(hooks)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) editor->setProperty(kCellProperty, QPoint(index.column() + 1, index.row() + 1));
        return editor;
    }

    // Marks an editor opened for mending its cell's text (a double-click, F2) rather than by
    // typing over the cell.
    static void setMending(QWidget& editor, bool mending) {
        if (!editor.property(kMendingProperty).isValid())
            editor.setProperty(kMendingProperty, mending);
    }

    // A text its cell refused is one the user mends from then on: the arrows move the caret to
    // the stray character, as they do after F2.
    static void startMending(QWidget& editor) { editor.setProperty(kMendingProperty, true); }

    // The view calls this as the editor opens and again on every notice of a
    // change over its cell; a change made by code must not replace what the
    // user is typing.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (editor->property(kFilledProperty).toBool()) return;
        editor->setProperty(kFilledProperty, true);
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // A menu that takes the keyboard from the editor (Alt and a menu's letter) gives it back to
    // the editor when it closes, and to nobody once the editor is gone: the menu bar would keep
    // it and the keys typed next would be lost. So while a menu holds the keyboard the closed
    // editor stays, hidden, handing the keyboard to its grid (SheetView::keepKeyboard), and goes
    // once the keyboard has moved on.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (!menuHoldsKeyboard(QApplication::focusWidget())) {
            QStyledItemDelegate::destroyEditor(editor, index);
            return;
        }
        auto moved = std::make_shared<QMetaObject::Connection>();
        *moved = connect(qApp, &QApplication::focusChanged, editor,
                         [editor, moved](QWidget*, QWidget* now) {
                             if (menuHoldsKeyboard(now)) return;
                             QObject::disconnect(*moved);
                             editor->deleteLater();
                         });
    }

    // Whether a menu has the keyboard: an open pop-up menu, or a menu bar given it by Alt.
    static bool menuHoldsKeyboard(const QWidget* focus) {
        return QApplication::activePopupWidget() || (focus && focus->inherits("QMenuBar"));
    }

    // An editor the user has not typed in still holds the text the cell had
    // when it opened; writing it back would undo a change code made since.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (const auto* line = qobject_cast<QLineEdit*>(editor); line && !line->isModified())
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const CellTypeSettings type = sheet_.cellType(index.column() + 1, index.row() + 1);
        if (type.CellType != kCellTypeButton) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.text = QString::fromStdString(type.ButtonText);
        button.palette = option.palette;
        button.palette.setColor(QPalette::ButtonText, toQColor(type.ButtonColor));
        button.fontMetrics =
            QFontMetrics(drawingFont(sheet_.format(index.column() + 1, index.row() + 1)));
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        painter->save();
        painter->setFont(drawingFont(sheet_.format(index.column() + 1, index.row() + 1)));
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        painter->restore();
    }

    // The cell (1-based column and row) an editor was opened on.
    static QPoint cellOf(const QWidget& editor) { return editor.property(kCellProperty).toPoint(); }

protected:
    // Qt commits a cell on Enter at the next turn of the event loop, so keys
    // typed before it (a gauge or scanner types a value and Enter in a few
    // milliseconds) would still reach this editor. Here the cell is committed,
    // the editor closed and the active cell moved while Enter is handled.
    // Every key that leaves the cell asks first whether the cell takes the text.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // A syllable still being composed (Hangul) is part of the value.
                    ui::commitComposition();
                    if (!hooks_.takesEntry(editor)) return true;
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                    hooks_.moveOnAfterEnter();
                    return true;
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                    ui::commitComposition();
                    if (!hooks_.takesEntry(editor)) return true;
                    break;
                case Qt::Key_Left:
                case Qt::Key_Right: {
                    // A value typed over the cell ends with Left or Right as it does with Up or
                    // Down, so that readings ended with an arrow key land one to a cell; in an
                    // editor opened for mending, the arrows move the caret.
                    const auto* key = static_cast<QKeyEvent*>(event);
                    if (editor->property(kMendingProperty).toBool() ||
                        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                        break;
                    ui::commitComposition();
                    if (!hooks_.takesEntry(editor)) return true;
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                    hooks_.moveAcross(key->key() == Qt::Key_Right ? 1 : -1);
                    return true;
                }
                case Qt::Key_Escape:
                    hooks_.entryDropped();
                    break;
                default:
                    break;
            }
        }
        // Focus gone elsewhere (another window, a dialog) commits the cell, but a refused text
        // stays in its editor for the user to come back to.
        if (editor && event->type() == QEvent::FocusOut && !hooks_.wouldTake(editor)) return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static constexpr const char* kFilledProperty = "tarvoCellEditorFilled";
    static constexpr const char* kCellProperty = "tarvoCellEditorCell";
    static constexpr const char* kMendingProperty = "tarvoCellEditorMending";
    const Sheet& sheet_;
    EditorHooks hooks_;
};

// What the status bar says of each refusal.
QString refusalText(EntryRefusal refusal) {
    switch (refusal) {
        case EntryRefusal::NotNumber:
            return QStringLiteral("이 셀에는 숫자만 입력할 수 있습니다");
        case EntryRefusal::NotAscii:
            return QStringLiteral("이 셀에는 영문자, 숫자와 기호만 입력할 수 있습니다");
        case EntryRefusal::NotLetters:
            return QStringLiteral("이 셀에는 영문자만 입력할 수 있습니다");
        case EntryRefusal::NotLettersOrDigits:
            return QStringLiteral("이 셀에는 영문자와 숫자만 입력할 수 있습니다");
        case EntryRefusal::NotDigits:
            return QStringLiteral("이 셀에는 0에서 9까지의 숫자만 입력할 수 있습니다");
        case EntryRefusal::NoInput:
            return QStringLiteral("이 셀에는 입력할 수 없습니다");
        case EntryRefusal::None:
            break;
    }
    return {};
}

// The status bar's text of a refusal; while the text waits in its editor, with the way back.
QString refusalStatus(EntryRefusal refusal, bool editing) {
    QString text = refusalText(refusal);
    if (editing) text += QStringLiteral(" (Esc: 원래 값으로 되돌리기)");
    return text;
}

// A closed editor hands the keyboard to its grid (its focus proxy) until it goes. As it goes it
// lets go: a widget whose proxy has the keyboard counts as having it, and a widget that goes
// with the keyboard takes it away with it.
class ClosedEditorRelease : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::DeferredDelete)
            if (auto* editor = qobject_cast<QWidget*>(object)) editor->setFocusProxy(nullptr);
        return false;
    }
};

// Every change of the current cell, by key, mouse or code, asks the grid first.
class GuardedSelectionModel : public QItemSelectionModel {
public:
    GuardedSelectionModel(QAbstractItemModel* model, std::function<bool()> mayLeaveCell,
                          QObject* parent)
        : QItemSelectionModel(model, parent), mayLeaveCell_(std::move(mayLeaveCell)) {}

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        if (index != currentIndex() && !mayLeaveCell_()) return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

private:
    std::function<bool()> mayLeaveCell_;
};

// How many cells a move to the next cell that takes input looks at before it gives up: keys
// stay instant on a sheet of a million rows of display-only cells.
constexpr int kMaxCellsWalked = 1 << 16;

// The cells where the header rows meet the row-header columns: their texts,
// merged as the header rows and row-header columns say, each region on its
// own. It lies over the view's corner button and lets the mouse through.
class CornerView : public QWidget {
public:
    CornerView(const Sheet& sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Whether any corner cell holds a text; an empty corner is left to the view.
    bool hasTexts() const {
        for (int h = 1; h <= sheet_.HeaderColumnCount(); ++h)
            for (int k = 0; k < sheet_.ColHeaderRows(); ++k)
                if (!sheet_.text(headerColumn(h), kHeaderRow1 + k).empty()) return true;
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const std::vector<int> widths = rowHeaderWidths(sheet_);
        const std::vector<int> heights = headerRowHeights(sheet_);
        const int cols = static_cast<int>(widths.size());
        const int rows = static_cast<int>(heights.size());
        std::vector<int> xs(static_cast<std::size_t>(cols) + 1, 0),
            ys(static_cast<std::size_t>(rows) + 1, 0);
        for (int i = 0; i < cols; ++i)
            xs[static_cast<std::size_t>(i) + 1] =
                xs[static_cast<std::size_t>(i)] + widths[static_cast<std::size_t>(i)];
        for (int k = 0; k < rows; ++k)
            ys[static_cast<std::size_t>(k) + 1] =
                ys[static_cast<std::size_t>(k)] + heights[static_cast<std::size_t>(k)];
        auto textAt = [&](int h, int k) {
            return QString::fromStdString(sheet_.text(headerColumn(h), kHeaderRow1 + k));
        };
        const QColor back = palette().color(QPalette::Button);
        painter.fillRect(rect(), back);
        for (int h = 1; h <= cols; ++h) {
            if (widths[static_cast<std::size_t>(h - 1)] == 0) continue;
            for (int k = 0; k < rows; ++k) {
                if (heights[static_cast<std::size_t>(k)] == 0) continue;
                HeaderCellLook look;
                look.cell = QRect(
                    xs[static_cast<std::size_t>(h - 1)], ys[static_cast<std::size_t>(k)],
                    widths[static_cast<std::size_t>(h - 1)], heights[static_cast<std::size_t>(k)]);
                look.textRect = look.cell;
                look.text = textAt(h, k);
                look.format = sheet_.format(headerColumn(h), kHeaderRow1 + k);
                look.back = back;
                if (!look.text.isEmpty() && sheet_.MergeAcross(kHeaderRow1 + k)) {
                    int first = h, last = h;
                    while (first > 1 && textAt(first - 1, k) == look.text) --first;
                    while (last < cols && textAt(last + 1, k) == look.text) ++last;
                    look.textRect.setLeft(xs[static_cast<std::size_t>(first - 1)]);
                    look.textRect.setRight(xs[static_cast<std::size_t>(last)] - 1);
                    look.rightLine = h == last;
                }
                if (!look.text.isEmpty() && sheet_.MergeDown(headerColumn(h))) {
                    int first = k, last = k;
                    while (first > 0 && textAt(h, first - 1) == look.text) --first;
                    while (last < rows - 1 && textAt(h, last + 1) == look.text) ++last;
                    look.textRect.setTop(ys[static_cast<std::size_t>(first)]);
                    look.textRect.setBottom(ys[static_cast<std::size_t>(last) + 1] - 1);
                    look.bottomLine = k == last;
                }
                paintHeaderCell(painter, palette(), look);
            }
        }
    }

private:
    const Sheet& sheet_;
};

}  // namespace

SheetView::SheetView(QWidget* parent) : QTableView(parent), sheet_(std::make_unique<Sheet>()) {
    model_ = new SheetModel(*sheet_, this);
    colHeader_ = new SheetHeaderView(Qt::Horizontal, *sheet_, this);
    rowHeader_ = new SheetHeaderView(Qt::Vertical, *sheet_, this);
    setHorizontalHeader(colHeader_);
    setVerticalHeader(rowHeader_);
    setModel(model_);
    // One guard keeps a refused text on its cell, whichever way the cursor would leave it: the
    // view's moves go through its selection model, the program's through the Sheet.
    QItemSelectionModel* plain = selectionModel();
    setSelectionModel(new GuardedSelectionModel(
        model_, [this] { return mayLeaveCell(); }, this));
    delete plain;
    sheet_->setCursorGuard([this] { return mayLeaveCell(); });
    EditorHooks hooks;
    hooks.takesEntry = [this](QWidget* editor) { return takesEntry(editor); };
    hooks.wouldTake = [this](QWidget* editor) {
        return entryRefusalOf(editor) == EntryRefusal::None;
    };
    hooks.moveOnAfterEnter = [this] { moveToNextInputCell(); };
    hooks.moveAcross = [this](int step) { moveAcross(step); };
    hooks.entryDropped = [this] { clearRefusalText(); };
    setItemDelegate(new CellDelegate(*sheet_, std::move(hooks), this));
    corner_ = new CornerView(*sheet_, this);
    corner_->hide();
    // A drag of a section's edge stops at the smallest size a row or column can have.
    colHeader_->setMinimumSectionSize(widthUnitsToPixels(kMinColWidth));
    rowHeader_->setMinimumSectionSize(pointsToPixels(kMinRowHeight));

    // The Sheet holds the selection; Qt's selection model stays empty and the
    // block is drawn from the Sheet's corners.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setFont(drawingFont(CellFormat{}));

    connect(model_, &SheetModel::extentChangeStarting, this, [this] { syncing_ = true; });
    connect(model_, &SheetModel::extentChangeFinished, this, [this] {
        syncing_ = false;
        syncCurrentFromSheet();
    });
    connect(model_, &SheetModel::sheetLayoutChanged, this, &SheetView::applyLayout);
    // Corner texts are header texts: the corner shows or goes with them.
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { updateGeometries(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &SheetView::applyLayout);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &SheetView::applyLayout);
    connect(model_, &SheetModel::sheetSelectionChanged, this, [this] {
        syncCurrentFromSheet();
        viewport()->update();
        colHeader_->viewport()->update();
        rowHeader_->viewport()->update();
        emit SelectionChanged();
    });
    for (SheetHeaderView* h : {colHeader_, rowHeader_}) {
        const Qt::Orientation o = h->orientation();
        connect(h, &SheetHeaderView::selectPressed, this,
                [this, o](int i, Qt::KeyboardModifiers m) { onHeaderPressed(o, i, m); });
        connect(h, &SheetHeaderView::selectDragged, this,
                [this, o](int i) { onHeaderDragged(o, i); });
        connect(h, &SheetHeaderView::released, this,
                [this, h](Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers m, bool ends) {
                    onHeaderReleased(h, b, p, m, ends);
                });
        connect(h, &QHeaderView::sectionResized, this,
                [this, o](int i, int, int size) { onSectionResized(o, i, size); });
    }
    applyLayout();
    syncCurrentFromSheet();
}

SheetView::~SheetView() {
    guarding_ = false;
    sheet_->setCursorGuard({});
    // The model listens to the Sheet: it goes before the Sheet does.
    setModel(nullptr);
    delete model_;
    model_ = nullptr;
}

void SheetView::applyLayout() {
    if (!model_) return;
    applyingLayout_ = true;
    const Sheet& s = *sheet_;
    const int cols = model_->columnCount();
    const int rows = model_->rowCount();
    {
        // Each single resize or hide would make Qt recompute every section's position to
        // repaint from it, and tell the view, which looks the positions up again: with updates
        // and signals off they cost O(1), and the view is brought up to date once at the end.
        const QSignalBlocker quietCols(colHeader_), quietRows(rowHeader_);
        colHeader_->setUpdatesEnabled(false);
        rowHeader_->setUpdatesEnabled(false);

        // Hidden sections keep the size they had when hidden: shown again first, they are sized
        // with the rest and then hidden anew.
        for (int c : hiddenCols_)
            if (c - 1 < cols) setColumnHidden(c - 1, false);
        for (int r : hiddenRows_)
            if (r - 1 < rows) setRowHidden(r - 1, false);
        hiddenCols_.clear();
        hiddenRows_.clear();

        // Sections of no size are hidden as well: Qt walks every shown section from the last one
        // in view to the end of the header, and a sheet of a million rows of no height would cost
        // a million steps per paint.
        std::vector<int> sizelessCols, sizelessRows;
        const auto colRuns = sectionRuns([&](const auto& fn) { s.forEachColWidthRun(fn); },
                                         widthUnitsToPixels, cols);
        layOutSections(*colHeader_, colRuns, widthUnitsToPixels(s.ColWidth(kAll)), customCols_,
                       sizelessCols);
        const auto rowRuns =
            sectionRuns([&](const auto& fn) { s.forEachRowHeightRun(fn); }, pointsToPixels, rows);
        layOutSections(*rowHeader_, rowRuns, pointsToPixels(s.RowHeight(kAll)), customRows_,
                       sizelessRows);
        for (int i : sizelessCols) {
            setColumnHidden(i, true);
            hiddenCols_.push_back(i + 1);
        }
        for (int i : sizelessRows) {
            setRowHidden(i, true);
            hiddenRows_.push_back(i + 1);
        }

        s.forEachHiddenCol([&](int col) {
            if (col < 1 || col > cols) return;
            setColumnHidden(col - 1, true);
            hiddenCols_.push_back(col);
        });
        s.forEachHiddenRow([&](int row) {
            if (row < 1 || row > rows) return;
            setRowHidden(row - 1, true);
            hiddenRows_.push_back(row);
        });
        colHeader_->setUpdatesEnabled(true);
        rowHeader_->setUpdatesEnabled(true);
    }
    // Column 0 is the row-header column: hiding it hides the row numbers;
    // the column headers go when every header row is hidden.
    rowHeader_->setVisible(!s.ColHidden(0));
    colHeader_->setVisible(colHeader_->sizeHint().height() > 0);

    updateGeometries();
    viewport()->update();
    colHeader_->viewport()->update();
    rowHeader_->viewport()->update();
    applyingLayout_ = false;
}

void SheetView::updateGeometries() {
    QTableView::updateGeometries();
    if (!corner_) return;
    auto* corner = static_cast<CornerView*>(corner_);
    const bool shown = corner->hasTexts() && rowHeader_->isVisible() && colHeader_->isVisible();
    if (shown) {
        corner->setGeometry(rowHeader_->x(), colHeader_->y(), rowHeader_->width(),
                            colHeader_->height());
        corner->raise();
        corner->update();
    }
    corner->setVisible(shown);
}

void SheetView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    paintOverflowingTexts();
}

int SheetView::textMargin() const {
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

int SheetView::widthToShow(const QString& text, const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(text) + 2 * textMargin() + (showGrid() ? 1 : 0);
}

// A left-aligned or centred text wider than its cell is drawn on across the empty cells to its
// right (text_run.h), starting at its cell's left edge (a centred text cut on both sides would
// lose its first characters too). The run is painted over the cells' own drawing: their
// backgrounds first (covering the grid lines between them), then the whole text. Only the rows
// and columns in view are visited, found by their positions, however many hidden ones lie
// between them.
void SheetView::paintOverflowingTexts() {
    if (!model_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
    const Sheet& s = *sheet_;
    const QRect area = viewport()->rect();
    // The shown section after `i` (-1 for the first) that begins before `edge`, or -1.
    const auto nextShown = [](const QHeaderView& header, int i, int edge) {
        const int at = i < 0 ? 0 : header.sectionViewportPosition(i) + header.sectionSize(i);
        return at <= edge ? header.logicalIndexAt(at) : -1;
    };
    const auto nextCol = [&](int c) { return nextShown(*colHeader_, c, area.right()); };
    const int firstCol = nextCol(-1);
    if (firstCol < 0) return;
    const int margin = textMargin();
    const int gridLine = showGrid() ? 1 : 0;

    QPainter painter(viewport());
    for (int r = nextShown(*rowHeader_, -1, area.bottom()); r >= 0;
         r = nextShown(*rowHeader_, r, area.bottom())) {
        const int row = r + 1;
        const auto empty = [&](int k) { return s.displayText(k + 1, row).empty(); };
        // A text that starts left of the view may reach into it.
        int c = firstCol;
        for (int back = firstCol - 1; back >= 0 && back >= firstCol - kMaxOverflowColumns; --back) {
            if (!isColumnHidden(back) && !empty(back)) {
                c = back;
                break;
            }
        }
        for (; c >= 0; c = nextCol(c)) {
            const std::string text = s.displayText(c + 1, row);
            if (text.empty()) continue;
            const CellFormat format = s.format(c + 1, row);
            const QString shown = QString::fromStdString(text);
            const QFont font = drawingFont(format);
            const int needed = widthToShow(shown, font);
            if (needed <= columnWidth(c)) continue;
            const TextRun<int> run = textRun(
                c, format.TypeHAlign, needed, nextCol, [&](int k) { return columnWidth(k); },
                empty);
            // Too wide for its cell: a right-aligned number shows its leading digits, cut at the
            // cell's edge, rather than a tail that reads as another number; any other text starts
            // at its cell's left edge and runs on as far as it may.
            const int top = rowViewportPosition(r);
            const int height = rowHeight(r) - gridLine;
            for (int k = c; k >= 0 && k <= run.last; k = nextCol(k)) {
                const QVariant back = model_->data(model_->index(r, k), Qt::BackgroundRole);
                // The run covers the grid lines between its cells, not the last one.
                const int w = columnWidth(k) - (k == run.last ? gridLine : 0);
                painter.fillRect(QRect(columnViewportPosition(k), top, w, height),
                                 back.canConvert<QColor>() ? back.value<QColor>()
                                                           : palette().color(QPalette::Base));
            }
            const int left = columnViewportPosition(c);
            const QRect runRect(left + margin, top, run.room - gridLine - 2 * margin, height);
            painter.save();
            painter.setClipRect(QRect(left, top, run.room - gridLine, height));
            painter.setFont(font);
            painter.setPen(model_->data(model_->index(r, c), Qt::ForegroundRole).value<QColor>());
            painter.drawText(runRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
            painter.restore();
            c = run.last;
        }
    }
}

void SheetView::syncCurrentFromSheet() {
    if (!model_) return;
    const QModelIndex idx = model_->index(sheet_->ActiveRow() - 1, sheet_->ActiveCol() - 1);
    if (!idx.isValid() || idx == currentIndex()) return;
    // A move made by code follows the Sheet without scrolling the view and
    // without reporting it as the user's.
    syncing_ = true;
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolling);
    syncing_ = false;
}

void SheetView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    const int col = current.column() + 1;
    const int row = current.row() + 1;
    if (col == sheet_->ActiveCol() && row == sheet_->ActiveRow()) return;
    // Moving the active cell by mouse or key ends the block.
    sheet_->ClearSelection();
    sheet_->SetActiveCell(col, row);
    emit LeaveCell(col, row);
}

void SheetView::selectByUser(int col1, int row1, int col2, int row2) {
    const int oldCol = sheet_->ActiveCol();
    const int oldRow = sheet_->ActiveRow();
    sheet_->SetSelection(col1, row1, col2, row2);
    if (sheet_->ActiveCol() != oldCol || sheet_->ActiveRow() != oldRow)
        emit LeaveCell(sheet_->ActiveCol(), sheet_->ActiveRow());
}

void SheetView::emitBlockSelected() {
    const Sheet& s = *sheet_;
    emit BlockSelected(s.SelBlockCol(), s.SelBlockRow(), s.SelBlockCol2(), s.SelBlockRow2());
}

void SheetView::emitMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint posInView) {
    emit MouseUp(mouseButtonCode(button), shiftState(mods), posInView.x() * kTwipsPerPixel,
                 posInView.y() * kTwipsPerPixel);
}

void SheetView::selectAll() {
    if (!commitEdit()) return;
    setFocus(Qt::OtherFocusReason);
    selectByUser(0, 0, sheet_->MaxCols(), sheet_->MaxRows());
    emitBlockSelected();
}

void SheetView::extendDragTo(int col, int row) {
    const Sheet& s = *sheet_;
    if (col == anchorCol_ && row == anchorRow_ && !dragMadeBlock_) return;
    if (s.IsBlockSelected() && s.SelBlockCol() == anchorCol_ && s.SelBlockRow() == anchorRow_ &&
        s.SelBlockCol2() == col && s.SelBlockRow2() == row)
        return;
    selectByUser(anchorCol_, anchorRow_, col, row);
    dragMadeBlock_ = true;
}

void SheetView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Other buttons leave the selection as it is (the right button's pop-up
    // acts on it).
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid()) return;
    // The cell being typed in is committed before the click acts, a button's included.
    if (!commitEdit()) return;
    setFocus(Qt::MouseFocusReason);
    const int col = idx.column() + 1;
    const int row = idx.row() + 1;
    dragging_ = true;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift+click: a block from the active cell to the clicked one.
        anchorCol_ = sheet_->ActiveCol();
        anchorRow_ = sheet_->ActiveRow();
        dragMadeBlock_ = true;
        selectByUser(anchorCol_, anchorRow_, col, row);
        return;
    }
    anchorCol_ = col;
    anchorRow_ = row;
    dragMadeBlock_ = false;
    sheet_->ClearSelection();
    setCurrentIndex(idx);
    if (isButtonCell(*sheet_, col, row)) {
        pressedButtonCol_ = col;
        pressedButtonRow_ = row;
    }
    emit Click(col, row);
}

void SheetView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        if (event->buttons() == Qt::NoButton) QTableView::mouseMoveEvent(event);
        return;
    }
    event->accept();
    QPoint pos = event->position().toPoint();
    const QRect area = viewport()->rect();
    // Past an edge, the view scrolls a step per move and the block follows.
    if (pos.y() >= area.height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    else if (pos.y() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    if (pos.x() >= area.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + 1);
    else if (pos.x() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - 1);
    pos.setX(std::clamp(pos.x(), 0, std::max(0, area.width() - 1)));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, area.height() - 1)));
    const QModelIndex idx = indexAt(pos);
    if (idx.isValid()) extendDragTo(idx.column() + 1, idx.row() + 1);
}

void SheetView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && dragging_) {
        dragging_ = false;
        if (dragMadeBlock_ && sheet_->IsBlockSelected()) emitBlockSelected();
    }
    const int buttonCol = pressedButtonCol_;
    const int buttonRow = pressedButtonRow_;
    if (event->button() == Qt::LeftButton) pressedButtonCol_ = pressedButtonRow_ = 0;
    emitMouseUp(event->button(), event->modifiers(),
                viewport()->mapTo(this, event->position().toPoint()));
    // A press that ends on the button it began on presses it.
    if (event->button() == Qt::LeftButton && buttonCol > 0) {
        const QModelIndex idx = indexAt(event->position().toPoint());
        if (idx.isValid() && idx.column() + 1 == buttonCol && idx.row() + 1 == buttonRow)
            emit ButtonClicked(buttonCol, buttonRow);
    }
}

void SheetView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (!idx.isValid()) return;
    if (idx != currentIndex()) {
        // The press that began the double-click has told of a refused text already.
        if (!pendingRefusal().isEmpty()) return;
        setCurrentIndex(idx);
        if (currentIndex() != idx) return;
    }
    edit(idx, QAbstractItemView::DoubleClicked, event);
}

bool SheetView::extendBlockByKey(QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ShiftModifier) || state() == QAbstractItemView::EditingState)
        return false;
    int dc = 0, dr = 0;
    const int page =
        std::max(1, viewport()->height() / std::max(1, rowHeader_->defaultSectionSize()));
    switch (event->key()) {
        case Qt::Key_Left:
            dc = -1;
            break;
        case Qt::Key_Right:
            dc = 1;
            break;
        case Qt::Key_Up:
            dr = -1;
            break;
        case Qt::Key_Down:
            dr = 1;
            break;
        case Qt::Key_PageUp:
            dr = -page;
            break;
        case Qt::Key_PageDown:
            dr = page;
            break;
        default:
            return false;
    }
    event->accept();
    const Sheet& s = *sheet_;
    const bool block = s.IsBlockSelected();
    // Whole rows or columns do not grow by cells.
    if (block && (s.SelBlockCol() == kAll || s.SelBlockRow() == kAll)) return true;
    const int anchorCol = block ? s.SelBlockCol() : s.ActiveCol();
    const int anchorRow = block ? s.SelBlockRow() : s.ActiveRow();
    const int col = std::clamp(s.SelBlockCol2() + dc, 1, std::max(1, s.MaxCols()));
    const int row = std::clamp(s.SelBlockRow2() + dr, 1, std::max(1, s.MaxRows()));
    selectByUser(anchorCol, anchorRow, col, row);
    scrollTo(model_->index(row - 1, col - 1));
    emitBlockSelected();
    return true;
}

void SheetView::keyPressEvent(QKeyEvent* event) {
    const bool editing = state() == QAbstractItemView::EditingState;
    if (!editing && !event->text().isEmpty() && isCharacterKey(event->text().at(0)))
        emit KeyPress(event->text().at(0).unicode());
    if (extendBlockByKey(event)) return;
    // A character typed on a button or display-only cell goes nowhere: the user hears so
    // rather than finding later that a reading was lost.
    const QModelIndex current = currentIndex();
    if (!editing && current.isValid() && !sheet_->readOnly() && !event->text().isEmpty() &&
        event->text().at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !model_->flags(current).testFlag(Qt::ItemIsEditable)) {
        event->accept();
        tellRefusal(EntryRefusal::NoInput);
        return;
    }
    // Tab at the last cell stays in the grid rather than moving the focus away.
    if (!editing && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && !sheet_->readOnly() &&
        tabKeyNavigation()) {
        event->accept();
        const QModelIndex next =
            moveCursor(event->key() == Qt::Key_Tab ? MoveNext : MovePrevious, event->modifiers());
        if (next.isValid()) setCurrentIndex(next);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != QAbstractItemView::EditingState && !sheet_->readOnly() &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        moveToNextInputCell();
        return;
    }
    QTableView::keyPressEvent(event);
}

void SheetView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (pendingRefusal().isEmpty()) return;
    if (QWidget* editor = indexWidget(currentIndex())) editor->setFocus(event->reason());
}

void SheetView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QList<int>& roles) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // A text runs on over the empty cells beside it, and a neighbour's text over a cell that
    // was emptied: the changed cells alone are not all that is drawn anew.
    viewport()->update();
}

void SheetView::moveToNextInputCell() {
    const QModelIndex from = currentIndex();
    if (!from.isValid() || sheet_->readOnly()) return;
    if (const QModelIndex next = nextEntryCell(from, false, true); next.isValid())
        setCurrentIndex(next);
}

QModelIndex SheetView::nextEntryCell(const QModelIndex& from, bool across, bool forward) const {
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    int r = from.row();
    int c = from.column();
    const int step = forward ? 1 : -1;
    QModelIndex button;  // the first button passed
    for (int walked = 0; walked < kMaxCellsWalked; ++walked) {
        if (across) {
            c += step;
            if (c < 0 || c >= cols) {
                c = forward ? 0 : cols - 1;
                r += step;
            }
        } else {
            r += step;
            if (r < 0 || r >= rows) {
                r = forward ? 0 : rows - 1;
                c += step;
            }
        }
        if (r < 0 || r >= rows || c < 0 || c >= cols) break;
        // A hidden row (along the rows) or column (down the columns) is passed whole.
        if (across ? isRowHidden(r) : isColumnHidden(c)) {
            (across ? c : r) = forward ? (across ? cols : rows) - 1 : 0;
            continue;
        }
        if (isRowHidden(r) || isColumnHidden(c)) continue;
        if (sheet_->takesInput(c + 1, r + 1)) return model_->index(r, c);
        if (!button.isValid() && isButtonCell(*sheet_, c + 1, r + 1)) button = model_->index(r, c);
    }
    return button;
}

QModelIndex SheetView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const bool next = cursorAction == MoveNext;
    if ((next || cursorAction == MovePrevious) && !sheet_->readOnly() && currentIndex().isValid())
        return nextEntryCell(currentIndex(), true, next);
    return QTableView::moveCursor(cursorAction, modifiers);
}

EntryRefusal SheetView::entryRefusalOf(const QWidget* editor) const {
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    if (!line || !line->isModified()) return EntryRefusal::None;
    const QPoint cell = CellDelegate::cellOf(*line);
    return sheet_->entryRefusal(cell.x(), cell.y(), line->text().toStdString());
}

bool SheetView::takesEntry(QWidget* editor) {
    const EntryRefusal refusal = entryRefusalOf(editor);
    if (refusal == EntryRefusal::None) {
        clearRefusalText();
        return true;
    }
    tellRefusal(refusal);
    CellDelegate::startMending(*editor);
    return false;
}

void SheetView::tellRefusal(EntryRefusal refusal) {
    ui::beep();
    // The cell the reason speaks of is in sight, however far the view was scrolled from it.
    if (currentIndex().isValid()) scrollTo(currentIndex());
    // The main window shows a status tip on its status bar.
    QStatusTipEvent tip(refusalStatus(refusal, state() == QAbstractItemView::EditingState));
    QCoreApplication::sendEvent(this, &tip);
    refusalShown_ = true;
}

void SheetView::clearRefusalText() {
    if (!refusalShown_) return;
    refusalShown_ = false;
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(this, &tip);
}

bool SheetView::commitEdit() {
    if (state() != QAbstractItemView::EditingState) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    if (!mayLeaveCell()) return false;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool SheetView::mayLeaveCell() {
    if (!guarding_ || state() != QAbstractItemView::EditingState) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    // A syllable still being composed (Hangul) is part of the text.
    ui::commitComposition();
    if (takesEntry(editor)) return true;
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

QString SheetView::pendingRefusal() const {
    if (state() != QAbstractItemView::EditingState) return {};
    const QWidget* editor = indexWidget(currentIndex());
    const EntryRefusal refusal = editor ? entryRefusalOf(editor) : EntryRefusal::None;
    return refusal == EntryRefusal::None ? QString() : refusalStatus(refusal, true);
}

QString SheetView::pendingRefusalIn(const QWidget& scope) {
    if (const auto* view = qobject_cast<const SheetView*>(&scope))
        if (QString text = view->pendingRefusal(); !text.isEmpty()) return text;
    for (const SheetView* view : scope.findChildren<SheetView*>())
        if (QString text = view->pendingRefusal(); !text.isEmpty()) return text;
    return {};
}

bool SheetView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    if (QWidget* editor = indexWidget(index))
        CellDelegate::setMending(*editor, trigger == QAbstractItemView::DoubleClicked ||
                                              trigger == QAbstractItemView::EditKeyPressed ||
                                              trigger == QAbstractItemView::SelectedClicked);
    return true;
}

void SheetView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Only an editor open on its cell is the view's to close; Qt may let it go while it closes
    // it, and then there is nothing left to hand the keyboard on for.
    const QPoint cell = editor ? CellDelegate::cellOf(*editor) : QPoint();
    const bool open = editor && indexWidget(model_->index(cell.y() - 1, cell.x() - 1)) == editor;
    const QPointer<QWidget> closing = editor;
    QTableView::closeEditor(editor, hint);
    if (open && closing) keepKeyboard(closing);
}

void SheetView::keepKeyboard(QWidget* closedEditor) {
    // Whatever still names the closed editor as the widget to give the keyboard back to (a menu
    // bar leaving its keyboard mode, the window coming to the front again) gives it to the grid
    // until the editor is gone.
    closedEditor->setFocusProxy(this);
    if (!closedEditorRelease_) closedEditorRelease_ = new ClosedEditorRelease(this);
    closedEditor->installEventFilter(closedEditorRelease_);
    // A menu, a dialog or the next cell's editor that holds the keyboard keeps it; a menu gives it
    // back to the window when it closes.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != closedEditor && focus->isVisible()) return;
    if (inFrontWindow()) setFocus(Qt::OtherFocusReason);
}

bool SheetView::inFrontWindow() const {
    if (!isVisible() || !window()->isActiveWindow()) return false;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            return sub->mdiArea() && sub->mdiArea()->currentSubWindow() == sub;
    return true;
}

void SheetView::moveAcross(int step) {
    const QModelIndex next = moveCursor(step > 0 ? MoveRight : MoveLeft, Qt::NoModifier);
    if (next.isValid() && next != currentIndex()) setCurrentIndex(next);
}

bool SheetView::commitEdits(QWidget& scope) {
    if (auto* view = qobject_cast<SheetView*>(&scope); view && !view->commitEdit()) return false;
    for (SheetView* view : scope.findChildren<SheetView*>())
        if (!view->commitEdit()) return false;
    return true;
}

void SheetView::keyReleaseEvent(QKeyEvent* event) {
    // Keys released inside a cell editor reach the view as well; they belong
    // to the editor (Delete there deletes a character, not the selection).
    if (state() == QAbstractItemView::EditingState || event->isAutoRepeat()) {
        QTableView::keyReleaseEvent(event);
        return;
    }
    const int code = windowsKeyCode(event->key());
    if (code == 0) {
        QTableView::keyReleaseEvent(event);
        return;
    }
    event->accept();
    emit KeyUp(code, shiftState(event->modifiers(), event->key()));
}

void SheetView::onHeaderPressed(Qt::Orientation orientation, int logicalIndex,
                                Qt::KeyboardModifiers mods) {
    if (!commitEdit()) return;
    setFocus(Qt::MouseFocusReason);
    const Sheet& s = *sheet_;
    const int index = logicalIndex + 1;
    const bool extend = mods & Qt::ShiftModifier;
    dragging_ = true;
    dragMadeBlock_ = true;
    if (orientation == Qt::Horizontal && !extend && s.UserColAction() == kUserColActionSort) {
        sortAscending_ = index == sortCol_ ? !sortAscending_ : true;
        sortCol_ = index;
        sheet_->SortRows(index, sortAscending_);
    }
    if (orientation == Qt::Horizontal) {
        const bool columns =
            s.IsBlockSelected() && s.SelBlockRow() == kAll && s.SelBlockCol() != kAll;
        anchorCol_ = extend ? (columns ? s.SelBlockCol() : s.ActiveCol()) : index;
        anchorRow_ = kAll;
        selectByUser(anchorCol_, kAll, index, kAll);
    } else {
        const bool rows = s.IsBlockSelected() && s.SelBlockCol() == kAll && s.SelBlockRow() != kAll;
        anchorCol_ = kAll;
        anchorRow_ = extend ? (rows ? s.SelBlockRow() : s.ActiveRow()) : index;
        selectByUser(kAll, anchorRow_, kAll, index);
    }
}

void SheetView::onHeaderDragged(Qt::Orientation orientation, int logicalIndex) {
    if (!dragging_) return;
    const Sheet& s = *sheet_;
    const int index = logicalIndex + 1;
    if (orientation == Qt::Horizontal) {
        if (anchorRow_ != kAll || s.SelBlockCol2() == index) return;
        selectByUser(anchorCol_, kAll, index, kAll);
    } else {
        if (anchorCol_ != kAll || s.SelBlockRow2() == index) return;
        selectByUser(kAll, anchorRow_, kAll, index);
    }
}

void SheetView::onHeaderReleased(QWidget* header, Qt::MouseButton button, QPoint pos,
                                 Qt::KeyboardModifiers mods, bool endsSelection) {
    if (endsSelection && dragging_) {
        dragging_ = false;
        emitBlockSelected();
    }
    emitMouseUp(button, mods, header->mapTo(this, pos));
}

void SheetView::onSectionResized(Qt::Orientation orientation, int logicalIndex, int newSize) {
    if (applyingLayout_) return;
    // The user dragged a section edge: the Sheet keeps the size.
    if (orientation == Qt::Horizontal)
        sheet_->setColWidth(logicalIndex + 1, pixelsToWidthUnits(newSize));
    else
        sheet_->setRowHeight(logicalIndex + 1, pixelsToPoints(newSize));
}

}  // namespace tarvo::grid
