#include "platform/grid/sheet_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/grid/font_map.h"
#include "platform/grid/key_codes.h"
#include "platform/grid/sheet_header_view.h"
#include "platform/grid/sheet_model.h"
#include "platform/ui/font_families.h"
#include "testing/typing_pace.h"

namespace tarvo::grid {
namespace {

// A shown grid with helpers that press, drag and release the left button the
// way a user does (Qt's test moves carry no button state, so moves are sent as
// events).
class SheetViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(900, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint cellCenter(int col, int row) {
        return view.visualRect(view.sheetModel()->index(row - 1, col - 1)).center();
    }
    QPoint sectionCenter(QHeaderView* h, int index) {
        const int p = h->sectionViewportPosition(index - 1) + h->sectionSize(index - 1) / 2;
        return h->orientation() == Qt::Horizontal ? QPoint(p, h->height() - 3)
                                                  : QPoint(h->width() / 2, p);
    }
    static void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    static void drag(QWidget* w, QPoint from, QPoint to,
                     Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, mods);
        send(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, mods);
        send(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, mods);
        send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, mods);
    }
    void dragCells(int c1, int r1, int c2, int r2) {
        drag(view.viewport(), cellCenter(c1, r1), cellCenter(c2, r2));
    }
    std::array<int, 4> corners() const {
        const Sheet& s = view.sheet();
        return {s.SelBlockCol(), s.SelBlockRow(), s.SelBlockCol2(), s.SelBlockRow2()};
    }

    SheetView view;
};

TEST_F(SheetViewTest, MouseDragsKeepTheirOrderInAllFourDirections) {
    struct Case {
        const char* name;
        int c1, r1, c2, r2;
    };
    const Case cases[] = {
        {"down right", 2, 3, 4, 6},
        {"up left", 4, 6, 2, 3},
        {"down left", 4, 3, 2, 6},
        {"up right", 2, 6, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy blocks(&view, &SheetView::BlockSelected);
        QSignalSpy clicks(&view, &SheetView::Click);
        QSignalSpy ups(&view, &SheetView::MouseUp);
        dragCells(c.c1, c.r1, c.c2, c.r2);
        EXPECT_TRUE(view.sheet().IsBlockSelected());
        EXPECT_EQ(corners(), (std::array<int, 4>{c.c1, c.r1, c.c2, c.r2}));
        EXPECT_EQ(view.sheet().ActiveCol(), c.c1);
        EXPECT_EQ(view.sheet().ActiveRow(), c.r1);
        ASSERT_EQ(blocks.count(), 1);
        EXPECT_EQ(blocks.at(0).at(0).toInt(), c.c1);
        EXPECT_EQ(blocks.at(0).at(3).toInt(), c.r2);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.at(0).at(0).toInt(), c.c1);
        ASSERT_EQ(ups.count(), 1);
        EXPECT_EQ(ups.at(0).at(0).toInt(), kLeftButton);
    }
}

TEST_F(SheetViewTest, AClickMovesTheActiveCellAndDropsTheBlock) {
    dragCells(2, 2, 3, 3);
    QSignalSpy leaves(&view, &SheetView::LeaveCell);
    QSignalSpy blocks(&view, &SheetView::BlockSelected);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(5, 7));
    EXPECT_FALSE(view.sheet().IsBlockSelected());
    EXPECT_EQ(corners(), (std::array<int, 4>{5, 7, 5, 7}));  // the active cell, never -1
    ASSERT_EQ(leaves.count(), 1);
    EXPECT_EQ(leaves.at(0).at(0).toInt(), 5);
    EXPECT_EQ(leaves.at(0).at(1).toInt(), 7);
    EXPECT_EQ(blocks.count(), 0);
    // A drag that comes back to its first cell selects no block.
    dragCells(5, 7, 5, 7);
    EXPECT_FALSE(view.sheet().IsBlockSelected());
}

TEST_F(SheetViewTest, HeadersSelectWholeColumnsRowsAndTheSheet) {
    QHeaderView* cols = view.horizontalHeader();
    QHeaderView* rows = view.verticalHeader();
    QSignalSpy blocks(&view, &SheetView::BlockSelected);

    drag(cols->viewport(), sectionCenter(cols, 4), sectionCenter(cols, 2));
    EXPECT_EQ(corners(), (std::array<int, 4>{4, -1, 2, -1}));
    drag(rows->viewport(), sectionCenter(rows, 5), sectionCenter(rows, 3));
    EXPECT_EQ(corners(), (std::array<int, 4>{-1, 5, -1, 3}));
    QTest::mouseClick(cols->viewport(), Qt::LeftButton, {}, sectionCenter(cols, 6));
    EXPECT_EQ(corners(), (std::array<int, 4>{6, -1, 6, -1}));

    auto* corner = view.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    corner->click();
    EXPECT_EQ(corners(), (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_TRUE(view.sheet().IsBlockSelected());
    EXPECT_EQ(blocks.count(), 4);
}

TEST_F(SheetViewTest, RightButtonReportsMouseUpAndKeepsTheSelection) {
    dragCells(2, 2, 3, 4);
    QSignalSpy ups(&view, &SheetView::MouseUp);
    const QPoint p = cellCenter(6, 6);
    send(view.viewport(), QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton,
         Qt::ShiftModifier);
    send(view.viewport(), QEvent::MouseButtonRelease, p, Qt::RightButton, Qt::NoButton,
         Qt::ShiftModifier);
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(0).toInt(), kRightButton);
    EXPECT_EQ(ups.at(0).at(1).toInt(), kShiftBit);
    const QPoint inView = view.viewport()->mapTo(&view, p);
    EXPECT_EQ(ups.at(0).at(2).toInt(), inView.x() * kTwipsPerPixel);
    EXPECT_EQ(corners(), (std::array<int, 4>{2, 2, 3, 4}));
}

TEST_F(SheetViewTest, KeyUpReportsKeyCodesAndShiftBits) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int code, shift;
    };
    const Case cases[] = {
        {Qt::Key_Delete, Qt::NoModifier, kKeyDelete, 0},
        {Qt::Key_Delete, Qt::ControlModifier, kKeyDelete, kCtrlBit},
        {Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier, kKeyK, kShiftBit | kCtrlBit},
        {Qt::Key_K, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, kKeyK, 7},
        {Qt::Key_Control, Qt::ControlModifier, kKeyControl, 0},  // Ctrl alone, being released
        {Qt::Key_F1, Qt::NoModifier, 112, 0},
    };
    view.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        QSignalSpy ups(&view, &SheetView::KeyUp);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.mods);
        QApplication::sendEvent(&view, &release);
        ASSERT_EQ(ups.count(), 1);
        EXPECT_EQ(ups.at(0).at(0).toInt(), c.code);
        EXPECT_EQ(ups.at(0).at(1).toInt(), c.shift);
    }
}

TEST_F(SheetViewTest, NoKeyUpFromAnOpenCellEditor) {
    view.sheet().setText(2, 2, "123");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(2, 2));
    view.edit(view.currentIndex());
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QSignalSpy ups(&view, &SheetView::KeyUp);
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(ups.count(), 0);
    EXPECT_EQ(editor->text(), "23");
    EXPECT_EQ(view.sheet().text(2, 2), "123");  // nothing cleared behind the editor
}

TEST_F(SheetViewTest, TypingStoresTheTextAsTyped) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(3, 4));
    QSignalSpy presses(&view, &SheetView::KeyPress);
    QTest::keyClick(&view, '1');  // opens the editor with the key
    auto* editor = view.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ",000");
    EXPECT_EQ(editor->text(), "1,000");
    QTest::keyClick(editor, Qt::Key_Return);  // commits at once
    EXPECT_EQ(view.sheet().text(3, 4), "1,000");
    EXPECT_EQ(view.sheet().DataRowCnt(), 4);
    EXPECT_GE(presses.count(), 1);
    EXPECT_EQ(presses.at(0).at(0).toInt(), '1');

    view.sheet().setReadOnly(true);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(5, 5));
    QTest::keyClicks(&view, "9");
    EXPECT_EQ(view.sheet().text(5, 5), "");
}

// Enter after typing commits the cell and moves to the next cell below that
// takes input: past button and label cells, and from the last row to the top
// of the next column. Esc keeps the cell; a read-only grid does not move.
TEST_F(SheetViewTest, EnterCommitsAndMovesToTheNextInputCellDown) {
    Sheet& s = view.sheet();
    s.setMaxRows(5);
    CellTypeSettings button;
    button.CellType = kCellTypeButton;
    s.setCellType(2, 3, 2, 3, button);
    CellTypeSettings label;
    label.CellType = kCellTypeStaticText;
    s.setCellType(2, 4, 2, 4, label);
    view.sheetModel()->syncNow();
    const auto active = [&s] { return std::pair{s.ActiveCol(), s.ActiveRow()}; };
    const auto typeAndPress = [this](const char* text, Qt::Key key) {
        QTest::keyClick(&view, text[0]);  // the first key opens the editor
        auto* editor = view.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text + 1);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
    };

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
    typeAndPress("11", Qt::Key_Return);
    EXPECT_EQ(s.text(2, 1), "11");
    EXPECT_EQ(active(), std::pair(2, 2));
    typeAndPress("12", Qt::Key_Enter);
    EXPECT_EQ(s.text(2, 2), "12");
    EXPECT_EQ(active(), std::pair(2, 5));  // past the button and the label
    typeAndPress("15", Qt::Key_Return);
    EXPECT_EQ(active(), std::pair(3, 1));  // the top of the next column
    typeAndPress("31", Qt::Key_Escape);
    EXPECT_EQ(s.text(3, 1), "");
    EXPECT_EQ(active(), std::pair(3, 1));
    // Without an open editor Enter moves on as well.
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(active(), std::pair(3, 2));

    s.setReadOnly(true);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(active(), std::pair(3, 2));
}

// A gauge types a value and Enter (down a column) or Tab (along a row) faster than the event
// loop turns. However few turns the loop makes between the keys, each value lands whole in its
// own cell, each cell is written once and the active cell moves once per value.
TEST_F(SheetViewTest, ValuesTypedAtAnyPaceLandEachInItsOwnCell) {
    Sheet& s = view.sheet();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QStringList values = {"12", "34", "56", "78", "90"};
    struct Walk {
        const char* name;
        QChar end;
        int dc, dr;
    };
    const Walk walks[] = {{"Enter down a column", QLatin1Char('\r'), 0, 1},
                          {"Tab along a row", QLatin1Char('\t'), 1, 0}};
    std::map<std::pair<int, int>, int> writes;  // (col, row) -> texts written there
    const int handle = s.subscribe([&](const SheetChange& c) {
        if (c.kind == SheetChange::Cells && c.col1 == c.col2 && c.row1 == c.row2)
            ++writes[{c.col1, c.row1}];
    });
    QSignalSpy moves(&view, &SheetView::LeaveCell);
    for (const Walk& walk : walks) {
        int origin = walk.dr ? 1 : 10;  // each case types into cells of its own
        for (int keysPerTurn : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(walk.name) + ", the loop turning every " +
                         std::to_string(keysPerTurn) + " keys");
            const int col = walk.dc ? 1 : origin;
            const int row = walk.dr ? 1 : origin;
            ++origin;
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(col, row));
            writes.clear();
            moves.clear();
            ASSERT_TRUE(tarvo::testing::typeAtPace(values.join(walk.end) + walk.end, keysPerTurn));
            for (int k = 0; k < values.size(); ++k) {
                const std::pair cell{col + k * walk.dc, row + k * walk.dr};
                EXPECT_EQ(s.text(cell.first, cell.second), values[k].toStdString())
                    << "cell " << cell.first << "," << cell.second;
                EXPECT_EQ(writes[cell], 1) << "cell " << cell.first << "," << cell.second;
            }
            EXPECT_EQ(s.text(col + 5 * walk.dc, row + 5 * walk.dr), "");
            EXPECT_EQ(std::pair(s.ActiveCol(), s.ActiveRow()),
                      std::pair(col + 5 * walk.dc, row + 5 * walk.dr));
            EXPECT_EQ(moves.size(), values.size());
        }
    }
    s.unsubscribe(handle);
}

// A change made by code reaches the cells and leaves the open editor as its user left it: what
// was typed there is committed whole, even over a text that code put into the edited cell since;
// an editor the user has not typed in puts nothing back over such a text.
TEST_F(SheetViewTest, ChangesByCodeLeaveTheOpenEditorToItsUser) {
    Sheet& s = view.sheet();
    s.setText(2, 3, "old");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(2, 2));
    QTest::keyClick(&view, '4');  // opens the editor with the key
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, '5');
    s.setText(5, 5, "7.5");  // another cell
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), "45");
    s.setText(2, 2, "99");  // the edited cell itself
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), "45");
    QTest::keyClick(editor, '6');
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.text(2, 2), "456");
    EXPECT_EQ(s.text(5, 5), "7.5");

    // Opened on the cell's text (F2 or a double click) and left untouched.
    ASSERT_EQ(s.ActiveRow(), 3);
    QTest::keyClick(&view, Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    s.setText(2, 3, "new");
    QApplication::processEvents();
    EXPECT_EQ(editor->text(), "old");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s.text(2, 3), "new");
}

TEST_F(SheetViewTest, ShiftArrowGrowsTheBlockFromTheActiveCell) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(4, 4));
    QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(corners(), (std::array<int, 4>{4, 4, 3, 2}));
    QTest::keyClick(&view, Qt::Key_Down);  // a plain move ends the block
    EXPECT_FALSE(view.sheet().IsBlockSelected());
    EXPECT_EQ(view.sheet().ActiveRow(), 5);
}

TEST_F(SheetViewTest, CodeThatSelectsIsFollowedByTheView) {
    QSignalSpy changed(&view, &SheetView::SelectionChanged);
    QSignalSpy leaves(&view, &SheetView::LeaveCell);
    view.sheet().SetSelection(7, 9, 3, 2);
    view.sheetModel()->syncNow();
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(leaves.count(), 0);  // not the user's move
    EXPECT_EQ(view.currentIndex(), view.sheetModel()->index(8, 6));
    EXPECT_EQ(
        view.sheetModel()->data(view.sheetModel()->index(4, 4), Qt::BackgroundRole).value<QColor>(),
        SheetModel::selectionColor());
    // A smaller extent moves the current cell inside it; that is no user move.
    view.sheet().setMaxRows(5);
    view.sheetModel()->syncNow();
    EXPECT_EQ(leaves.count(), 0);
    EXPECT_TRUE(view.sheet().IsBlockSelected());
    EXPECT_EQ(view.sheet().SelBlockRow(), 5);
    EXPECT_EQ(view.currentIndex(), view.sheetModel()->index(4, 6));
}

TEST_F(SheetViewTest, SizesAndHiddenColumnsFollowTheSheetBothWays) {
    Sheet& s = view.sheet();
    QHeaderView* cols = view.horizontalHeader();
    s.setColWidth(2, 14);
    s.setColHidden(3, true);
    view.sheetModel()->syncNow();
    EXPECT_EQ(cols->sectionSize(1), widthUnitsToPixels(14));
    EXPECT_TRUE(view.isColumnHidden(2));
    // A section edge dragged by the user is kept in the Sheet.
    cols->resizeSection(4, widthUnitsToPixels(10));
    EXPECT_DOUBLE_EQ(s.ColWidth(5), 10.0);
    // A new default width replaces every column's own width.
    s.setColWidth(-1, 5);
    s.setColHidden(3, false);
    view.sheetModel()->syncNow();
    EXPECT_EQ(cols->sectionSize(1), widthUnitsToPixels(5));
    EXPECT_EQ(cols->sectionSize(4), widthUnitsToPixels(5));
    EXPECT_FALSE(view.isColumnHidden(2));
    // Column 0 is the row-header column.
    s.setColHidden(0, true);
    view.sheetModel()->syncNow();
    EXPECT_TRUE(view.verticalHeader()->isHidden());
    s.setColHidden(0, false);
    view.sheetModel()->syncNow();
    EXPECT_FALSE(view.verticalHeader()->isHidden());
}

// Every section shows what the Sheet stores for it: its own size, the default, or hidden (by
// the Sheet, or by a size of no pixels).
void expectSectionsFollowTheSheet(const SheetView& view) {
    const Sheet& s = view.sheet();
    const QHeaderView* cols = view.horizontalHeader();
    const QHeaderView* rows = view.verticalHeader();
    for (int c = 1; c <= cols->count(); ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const int pixels = widthUnitsToPixels(s.ColWidth(c));
        ASSERT_EQ(view.isColumnHidden(c - 1), s.ColHidden(c) || pixels == 0);
        if (!view.isColumnHidden(c - 1)) ASSERT_EQ(cols->sectionSize(c - 1), pixels);
    }
    for (int r = 1; r <= rows->count(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const int pixels = pointsToPixels(s.RowHeight(r));
        ASSERT_EQ(view.isRowHidden(r - 1), s.RowHidden(r) || pixels == 0);
        if (!view.isRowHidden(r - 1)) ASSERT_EQ(rows->sectionSize(r - 1), pixels);
    }
}

// Result grids store one height on nearly every row and a few other sizes: the view lays them
// out in bulk (the shared size as the header's default, the rest one by one) and must still show
// each stored size after every kind of change.
TEST_F(SheetViewTest, StoredSizesShownThroughEveryChange) {
    Sheet& s = view.sheet();
    SheetModel& model = *view.sheetModel();
    constexpr int kRows = 400;
    constexpr int kCols = 3000;
    s.setMaxRows(kRows);
    s.setMaxCols(kCols);
    for (int r = 1; r <= kRows - 20; ++r) s.setRowHeight(r, 15);
    for (int r : {3, 50, 200}) s.setRowHeight(r, 30);
    s.setRowHeight(7, 0);
    s.setRowHidden(9, true);
    s.setRowHidden(50, true);
    for (int c = 1; c <= kCols; c += 2) s.setColWidth(c, 12);
    s.setColWidth(4, 20);
    s.setColWidth(8, 0);
    s.setColHidden(6, true);

    const struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"first layout", [] {}},
        {"rows inserted among the sized ones", [&] { s.InsertRows(5, 3); }},
        {"rows deleted", [&] { s.DeleteRows(1, 10); }},
        {"columns inserted and deleted",
         [&] {
             s.InsertCols(2, 1);
             s.DeleteCols(10, 5);
         }},
        {"an exception back to the shared size, another made",
         [&] {
             s.setRowHeight(200, 15);
             s.setRowHeight(100, 9);
             s.setColWidth(4, 12);
         }},
        {"a hidden row shown after its size changed",
         [&] {
             s.setRowHeight(50, 22);
             s.setRowHidden(50, false);
         }},
        // Now most rows carry the grid's default: the other size is the exception.
        {"most rows back to the default",
         [&] {
             for (int r = 1; r <= 300; ++r) s.setRowHeight(r, s.RowHeight(kAll));
         }},
        {"the extent grown", [&] { s.setMaxRows(kRows + 100); }},
        {"a new default for every row and column",
         [&] {
             s.setRowHeight(kAll, 20);
             s.setColWidth(kAll, 6);
         }},
        {"the extent shrunk", [&] { s.setMaxRows(50); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        model.syncNow();
        expectSectionsFollowTheSheet(view);
    }
}

TEST_F(SheetViewTest, ButtonCellsReportAClickAndTakeNoTyping) {
    Sheet& s = view.sheet();
    CellTypeSettings button;
    button.CellType = kCellTypeButton;
    button.ButtonText = "분산분석 실행";
    s.setCellType(3, 4, 3, 4, button);
    CellTypeSettings filler;
    filler.CellType = kCellTypeStaticText;
    s.setCellType(1, 4, 2, 4, filler);
    s.setText(2, 4, "x");
    view.sheetModel()->syncNow();
    QSignalSpy clicks(&view, &SheetView::ButtonClicked);
    const QModelIndex buttonIndex = view.sheetModel()->index(3, 2);
    EXPECT_FALSE(view.sheetModel()->flags(buttonIndex) & Qt::ItemIsEditable);
    EXPECT_FALSE(view.sheetModel()->flags(view.sheetModel()->index(3, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(view.sheetModel()->data(view.sheetModel()->index(3, 1), Qt::DisplayRole).toString(),
              "");
    // Pressed and released on the button: one click; released elsewhere: none.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(3, 4));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    EXPECT_EQ(clicks[0][1].toInt(), 4);
    drag(view.viewport(), cellCenter(3, 4), cellCenter(2, 2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCenter(2, 4));
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(SheetViewTest, RowHeaderColumnsWidenTheRowHeaderAndHiddenRowsGo) {
    Sheet& s = view.sheet();
    s.setHeaderColumnCount(3);
    s.setColWidth(kHeaderCol, 5);
    s.setColWidth(headerColumn(2), 5);
    s.setColWidth(headerColumn(3), 6);
    s.setRowHidden(2, true);
    view.sheetModel()->syncNow();
    EXPECT_EQ(view.verticalHeader()->sizeHint().width(),
              2 * widthUnitsToPixels(5) + widthUnitsToPixels(6));
    EXPECT_TRUE(view.isRowHidden(1));
    // Hiding every header row hides the column headers.
    s.setColHeaderRows(1);
    s.setRowHidden(0, true);
    view.sheetModel()->syncNow();
    EXPECT_TRUE(view.horizontalHeader()->isHidden());
    // Without automatic row numbers an empty row header shows nothing.
    s.setRowHeadersAutoText(0);
    s.setText(0, 1, "실험  1");
    EXPECT_EQ(view.sheetModel()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(),
              "실험  1");
    EXPECT_EQ(view.sheetModel()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), "");
}

// Dark pixels inside a cell, away from its grid lines: the ink of a text drawn there.
// The dark pixels inside a cell, its lines left out.
int inkInside(const QImage& image, const QRect& cell) {
    const QRect inside = cell.adjusted(2, 2, -2, -2);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

int inkIn(SheetView& view, const QImage& image, int col, int row) {
    return inkInside(image, view.visualRect(view.sheetModel()->index(row - 1, col - 1))
                                .translated(view.viewport()->pos()));
}

// Like every spreadsheet grid, a left-aligned or centred text wider than its cell runs on over
// the empty cells to its right; it stops at a cell that holds something, and a right-aligned
// text keeps to its cell.
TEST_F(SheetViewTest, LongTextsRunOnOverEmptyCellsToTheirRight) {
    Sheet& s = view.sheet();
    const std::string longText = " A : 연속 7 점이 중심선의 한쪽에 있을때 (run of seven points)";
    s.setText(1, 1, longText);
    s.setText(1, 2, longText);
    s.setText(3, 2, " ");  // a cell that holds something, even if nothing shows
    s.setText(1, 3, longText);
    s.setTypeHAlign(1, 3, kAlignRight);
    // A right-aligned text too wide for its cell shows its beginning, not its end: here its
    // digit, not the blanks after it.
    s.setText(1, 4, "7" + std::string(60, ' '));
    s.setTypeHAlign(1, 4, kAlignRight);
    s.setText(1, 5, longText);
    s.setTypeHAlign(1, 5, kAlignCenter);
    view.sheetModel()->syncNow();
    const QImage image = view.grab().toImage();
    EXPECT_GT(inkIn(view, image, 2, 1), 0);
    EXPECT_GT(inkIn(view, image, 3, 1), 0);
    EXPECT_GT(inkIn(view, image, 2, 2), 0);
    EXPECT_EQ(inkIn(view, image, 3, 2), 0);
    EXPECT_EQ(inkIn(view, image, 2, 3), 0);
    EXPECT_GT(inkIn(view, image, 1, 4), 0);
    EXPECT_GT(inkIn(view, image, 2, 5), 0);
    EXPECT_GT(inkIn(view, image, 3, 5), 0);
}

// A text typed into one cell runs on over its empty neighbour at once: the neighbour is drawn
// anew with it, though only the typed cell changed.
TEST_F(SheetViewTest, ATypedLongTextIsDrawnOverItsNeighbourAtOnce) {
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } painted;
    QApplication::processEvents();
    view.viewport()->installEventFilter(&painted);
    view.sheet().setText(2, 3, std::string(40, 'x'));
    view.sheetModel()->syncNow();
    QApplication::processEvents();
    view.viewport()->removeEventFilter(&painted);
    EXPECT_TRUE(painted.region.contains(cellCenter(3, 3)));
}

// The model announces the cells that changed in a turn of the event loop (the smallest block
// holding them all), not the whole grid.
TEST(SheetModel, AnnouncesTheCellsThatChanged) {
    SheetView view;
    Sheet& s = view.sheet();
    SheetModel& m = *view.sheetModel();
    m.syncNow();
    struct Case {
        const char* name;
        std::function<void()> change;
        // The model rows and columns announced; no notice for first row -1.
        int row1, col1, row2, col2;
    };
    const int lastRow = m.rowCount() - 1;
    const int lastCol = m.columnCount() - 1;
    const Case cases[] = {
        {"one cell", [&] { s.setText(3, 4, "x"); }, 3, 2, 3, 2},
        {"two cells, one notice",
         [&] {
             s.setText(2, 5, "x");
             s.setText(6, 3, "y");
         },
         2, 1, 4, 5},
        {"a column's format", [&] { s.setFontBold(4, kAll, true); }, 0, 3, lastRow, 3},
        {"every data cell", [&] { s.setTypeHAlign(kAll, kAll, kAlignCenter); }, 0, 0, lastRow,
         lastCol},
        {"a column title only", [&] { s.setText(3, 0, "title"); }, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        c.change();
        m.syncNow();
        if (c.row1 < 0) {
            EXPECT_EQ(changed.size(), 0);
            continue;
        }
        ASSERT_EQ(changed.size(), 1);
        const auto from = changed[0][0].value<QModelIndex>();
        const auto to = changed[0][1].value<QModelIndex>();
        EXPECT_EQ((std::array{from.row(), from.column(), to.row(), to.column()}),
                  (std::array{c.row1, c.col1, c.row2, c.col2}));
    }
}

// A row title merged down the row header is centred over its run of equal titles, and the run
// follows the titles as they change.
TEST_F(SheetViewTest, MergedRowTitlesFollowTheirTexts) {
    Sheet& s = view.sheet();
    for (int r = 1; r <= 8; ++r) s.setText(kHeaderCol, r, r <= 4 ? "A" : "B");
    s.setMergeDown(kHeaderCol, true);
    view.sheetModel()->syncNow();
    const QHeaderView* titles = view.verticalHeader();
    const auto inkInTitle = [&](const QImage& image, int row) {
        return inkInside(image, QRect(0, titles->sectionViewportPosition(row - 1), titles->width(),
                                      titles->sectionSize(row - 1))
                                    .translated(titles->viewport()->mapTo(&view, QPoint(0, 0))));
    };
    QImage image = view.grab().toImage();
    EXPECT_EQ(inkInTitle(image, 1), 0);
    EXPECT_GT(inkInTitle(image, 3), 0);  // "A" between rows 2 and 3

    for (int r : {3, 4}) s.setText(kHeaderCol, r, "B");
    view.sheetModel()->syncNow();
    image = view.grab().toImage();
    EXPECT_GT(inkInTitle(image, 1), 0);  // "A" between rows 1 and 2
    EXPECT_EQ(inkInTitle(image, 3), 0);
    EXPECT_EQ(inkInTitle(image, 4), 0);
    EXPECT_GT(inkInTitle(image, 6), 0);  // "B" between rows 5 and 6
}

TEST(SheetModel, ResultGridHasOneCaptionRowAndNoEditing) {
    SheetView view;
    Sheet& s = view.sheet();
    SheetModel& m = *view.sheetModel();
    s.setColHeaderRows(1);
    s.setColHeadersAutoText(0);
    s.setMaxCols(10);
    s.setMaxRows(25);
    s.setReadOnly(true);
    s.setText(2, 0, "관리상한");
    s.setText(2, 1, "12.5");
    m.syncNow();
    EXPECT_EQ(m.columnCount(), 10);
    EXPECT_EQ(m.rowCount(), 25);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "관리상한");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "");
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.setData(m.index(0, 1), "0", Qt::EditRole));
    EXPECT_EQ(s.text(2, 1), "12.5");
}

TEST(SheetModel, AnswersFromTheSheetWithFormatsAndHeaders) {
    SheetView view;  // owns the sheet; never shown
    Sheet& s = view.sheet();
    SheetModel& m = *view.sheetModel();
    s.setText(3, 2, "12.5");
    s.setText(3, kHeaderRow2, "길이");
    s.setTypeHAlign(3, -1, kAlignCenter);
    s.setForeColor(-1, 2, rgbColor(255, 0, 0));
    s.setFontBold(3, 2, true);
    const QModelIndex i = m.index(1, 2);
    EXPECT_EQ(m.data(i, Qt::DisplayRole).toString(), "12.5");
    EXPECT_EQ(m.data(i, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(m.data(i, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    const QFont f = m.data(i, Qt::FontRole).value<QFont>();
    EXPECT_TRUE(f.bold());
    EXPECT_EQ(f.families(), ui::drawingFontFamilies(QStringLiteral("MS Sans Serif")));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, SheetModel::kHeaderBandRole).toString(), "3");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal, SheetModel::kHeaderBandRole + 1).toString(), "길이");
    EXPECT_EQ(m.headerData(9, Qt::Vertical, Qt::DisplayRole).toString(), "10");
    EXPECT_EQ(s.format(3, 2).Font, "MS Sans Serif");  // the stored name is kept

    // The extent reaches the view once per turn of the event loop.
    s.setMaxRows(1'000'000);
    s.setMaxCols(1'000'000);
    EXPECT_EQ(m.rowCount(), 500);
    m.syncNow();
    EXPECT_EQ(m.rowCount(), 1'000'000);
    EXPECT_EQ(m.columnCount(), 1'000'000);
    EXPECT_EQ(m.data(m.index(999'999, 999'999), Qt::DisplayRole).toString(), "");
    s.setMaxRows(10);
    m.syncNow();
    EXPECT_EQ(m.rowCount(), 10);
}

TEST(FontMap, WindowsFacesAreDrawnWithAnInstalledKoreanFace) {
    for (const char* face : {"MS Sans Serif", "굴림", "NoSuchFace"}) {
        SCOPED_TRACE(face);
        const QString family = drawingFontFamily(face);
        EXPECT_FALSE(family.isEmpty());
        QFont font(family);
        EXPECT_TRUE(QFontInfo(font).exactMatch() || QFontInfo(font).family().contains("Nanum"))
            << family.toStdString();
    }
}

TEST(KeyCodes, LettersDigitsAndNamedKeys) {
    EXPECT_EQ(windowsKeyCode(Qt::Key_A), 65);
    EXPECT_EQ(windowsKeyCode(Qt::Key_9), 57);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Delete), 46);
    EXPECT_EQ(windowsKeyCode(Qt::Key_F12), 123);
    EXPECT_EQ(windowsKeyCode(Qt::Key_Launch0), 0);
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::AltModifier), kShiftBit | kAltBit);
    EXPECT_EQ(mouseButtonCode(Qt::MiddleButton), kMiddleButton);
}

}  // namespace
}  // namespace tarvo::grid
