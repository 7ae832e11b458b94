// What a user types into a cell reaches the sheet or stays in view: a text the cell's type
// refuses stays in its editor (the user hears and reads why) until it is mended or given up with
// Esc; a command commits the cell being typed in without moving on; values typed past the last
// cell that takes input stop on the button after it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "platform/ui/scripted_ui.h"
#include "testing/typing_pace.h"

namespace tarvo::grid {
namespace {

// A window as the program shows a grid: the grid, a box that can take the focus, a status bar.
class SheetEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        view = new SheetView;
        other = new QLineEdit;
        layout->addWidget(view);
        layout->addWidget(other);
        window.setCentralWidget(central);
        window.statusBar();
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    Sheet& sheet() { return view->sheet(); }
    QLineEdit* editor() const { return view->viewport()->findChild<QLineEdit*>(); }
    std::pair<int, int> active() { return {sheet().ActiveCol(), sheet().ActiveRow()}; }
    QString status() const { return window.statusBar()->currentMessage(); }
    void goTo(int col, int row) {
        view->setFocus();
        view->setCurrentIndex(view->sheetModel()->index(row - 1, col - 1));
    }
    // A double-click as the window system delivers it.
    void doubleClick(QPoint at) {
        for (int press = 0; press < 2; ++press) {
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
            if (press == 1) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        }
    }
    // Lets closed editors go, as the event loop does between keys.
    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::ScriptedUi ui;  // hears the beeps
    QMainWindow window;
    SheetView* view = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SheetEntryTest, ARefusedEntryStaysInItsEditorUntilMendedOrGivenUp) {
    struct Case {
        const char* name;
        CellTypeSettings type;
        const char* refused;
        const char* good;
        const char* why;
    };
    CellTypeSettings number;
    number.CellType = kCellTypeNumber;
    number.DecPlaces = 2;
    CellTypeSettings digits;
    digits.CellType = kCellTypeEdit;
    digits.EditCharSet = kCharSetNumeric;
    const Case cases[] = {
        {"letters in a number cell", number, "abc", "7.25", "숫자만"},
        {"a number with a unit", number, "12abc", "12", "숫자만"},
        {"a sign in a cell of digits", digits, "-3.25", "325", "0에서 9까지"},
    };
    int col = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sheet().setCellType(col, kAll, col, kAll, c.type);
        sheet().setText(col, 2, "5");
        view->sheetModel()->syncNow();
        goTo(col, 2);
        ASSERT_TRUE(testing::typeAtPace(QString::fromUtf8(c.refused), 0));
        ASSERT_NE(editor(), nullptr);

        // No key that leaves the cell, no click on another cell, and no focus gone elsewhere
        // drops the text or moves the cursor.
        const auto stillThere = [&](const char* how) {
            SCOPED_TRACE(how);
            settle();
            ASSERT_NE(editor(), nullptr);
            EXPECT_EQ(editor()->text(), QString::fromUtf8(c.refused));
            EXPECT_EQ(sheet().text(col, 2), "5");
            EXPECT_EQ(active(), std::pair(col, 2));
        };
        // Right ends a value typed over the cell only until the value was first refused.
        for (const Qt::Key key :
             {Qt::Key_Right, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_PageDown}) {
            const int beeps = ui.beeps();
            QTest::keyClick(editor(), key);
            stillThere("a key");
            EXPECT_EQ(ui.beeps(), beeps + 1);
            EXPECT_TRUE(status().contains(QString::fromUtf8(c.why))) << status().toStdString();
        }
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->sheetModel()->index(5, col - 1)).center());
        stillThere("a click on another cell");
        other->setFocus();
        stillThere("the focus in another box");
        EXPECT_FALSE(view->commitEdit());  // as a command finds it
        EXPECT_TRUE(editor()->hasFocus());

        // Esc gives the old value back.
        QTest::keyClick(editor(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(sheet().text(col, 2), "5");
        EXPECT_EQ(status(), "");
        // What the cell takes goes in, and the cursor moves on.
        ASSERT_TRUE(testing::typeAtPace(QString::fromUtf8(c.good) + QLatin1Char('\r'), 0));
        EXPECT_EQ(sheet().text(col, 2), c.good);
        EXPECT_EQ(active(), std::pair(col, 3));
        settle();
        ++col;
    }
}

// No way the cursor can leave its cell drops a refused text: keys the editor does not use, a
// double-click elsewhere, and moves made by the program through the sheet or the view. Each
// is refused aloud, and the editor keeps its text and the keyboard.
TEST_F(SheetEntryTest, NoMoveOfTheCursorDropsARefusedText) {
    CellTypeSettings number;
    number.CellType = kCellTypeNumber;
    sheet().setCellType(kAll, kAll, kAll, kAll, number);
    sheet().setText(1, 1, "1");
    sheet().setText(4, 9, "9");
    view->sheetModel()->syncNow();
    goTo(3, 3);
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("abc"), 0));
    ASSERT_NE(editor(), nullptr);
    const auto cellAt = [&](int col, int row) {
        return view->visualRect(view->sheetModel()->index(row - 1, col - 1)).center();
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"a double-click on another cell", [&] { doubleClick(cellAt(5, 5)); }},
        {"Ctrl+Home", [&] { QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier); }},
        {"Ctrl+Home once the wheel has scrolled the cell away",
         [&] {
             view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 400);
             view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + 40);
             QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
         }},
        {"Ctrl+End", [&] { QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier); }},
        {"Ctrl+Shift+End",
         [&] { QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"the program moving the active cell", [&] { sheet().SetActiveCell(6, 6); }},
        {"the program selecting a block", [&] { sheet().SetSelection(1, 1, 2, 2); }},
        {"the program moving the view's cursor",
         [&] { view->setCurrentIndex(view->sheetModel()->index(7, 0)); }},
    };
    for (const auto& [how, way] : ways) {
        SCOPED_TRACE(how);
        const int beeps = ui.beeps();
        way();
        settle();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), "abc");
        EXPECT_TRUE(editor()->hasFocus());
        EXPECT_EQ(active(), std::pair(3, 3));
        EXPECT_EQ(view->currentIndex(), view->sheetModel()->index(2, 2));
        EXPECT_FALSE(sheet().IsBlockSelected());
        EXPECT_GT(ui.beeps(), beeps);
        EXPECT_TRUE(status().contains(QStringLiteral("숫자만"))) << status().toStdString();
        EXPECT_EQ(view->pendingRefusal(), status());
        // The cell the reason speaks of is in sight.
        EXPECT_TRUE(
            view->viewport()->rect().contains(view->visualRect(view->sheetModel()->index(2, 2))));
    }
    EXPECT_EQ(sheet().text(3, 3), "");
    // Given up, the text goes with its reason; then the cursor moves again.
    QTest::keyClick(editor(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(status(), "");
    EXPECT_EQ(view->pendingRefusal(), "");
    sheet().SetActiveCell(6, 6);
    EXPECT_EQ(active(), std::pair(6, 6));
}

// Left and Right end a value typed over its cell and move on, so readings ended with an arrow
// key land one to a cell; in an editor opened to mend the cell's text (F2, a double-click) they
// move the caret.
TEST_F(SheetEntryTest, LeftAndRightEndAValueTypedOverTheCellAndMoveTheCaretWhenMending) {
    goTo(1, 1);
    const auto press = [](const std::vector<std::variant<Qt::Key, QString>>& keys) {
        for (const auto& k : keys) {
            if (const auto* text = std::get_if<QString>(&k)) {
                ASSERT_TRUE(testing::typeAtPace(*text, 0));
            } else {
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), std::get<Qt::Key>(k));
            }
        }
    };
    press({QStringLiteral("54443"), Qt::Key_Right, QStringLiteral("479.5"), Qt::Key_Right,
           QStringLiteral("12"), Qt::Key_Left, QStringLiteral("7"), Qt::Key_Return});
    settle();
    EXPECT_EQ(sheet().text(1, 1), "54443");
    EXPECT_EQ(sheet().text(2, 1), "7");
    EXPECT_EQ(sheet().text(3, 1), "12");
    EXPECT_EQ(active(), std::pair(2, 2));

    sheet().setText(2, 4, "123");
    sheet().setText(2, 5, "123");
    view->sheetModel()->syncNow();
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"F2",
         [&] {
             goTo(2, 4);
             QTest::keyClick(view, Qt::Key_F2);
         }},
        {"a double-click",
         [&] { doubleClick(view->visualRect(view->sheetModel()->index(4, 1)).center()); }},
    };
    int row = 4;
    for (const auto& [how, open] : openers) {
        SCOPED_TRACE(how);
        open();
        ASSERT_NE(editor(), nullptr);
        press({Qt::Key_End, Qt::Key_Left, Qt::Key_Left, QStringLiteral("9"), Qt::Key_Right,
               QStringLiteral("0"), Qt::Key_Return});
        settle();
        EXPECT_EQ(sheet().text(2, row), "19203");
        EXPECT_EQ(active(), std::pair(2, row + 1));
        ++row;
    }

    // A value typed over its cell and refused is mended from then on: the arrows reach the stray
    // letter.
    CellTypeSettings number;
    number.CellType = kCellTypeNumber;
    sheet().setCellType(4, kAll, 4, kAll, number);
    goTo(4, 1);
    const int beeps = ui.beeps();
    press({QStringLiteral("1a3"), Qt::Key_Return, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_Right,
           Qt::Key_Return});
    settle();
    EXPECT_EQ(ui.beeps(), beeps + 1);
    EXPECT_EQ(sheet().text(4, 1), "13");
    EXPECT_EQ(active(), std::pair(4, 2));
}

// Whenever the cell editor closes while the keyboard is elsewhere or nowhere, the grid takes it
// back once it is free, so that the next key typed reaches the sheet.
TEST_F(SheetEntryTest, TheKeyboardComesBackToTheGridWhenItsEditorCloses) {
    goTo(2, 2);
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("3.3"), 0));
    QLineEdit* typing = editor();
    ASSERT_NE(typing, nullptr);
    // Closed by code while it has the keyboard, and while nobody has it.
    EXPECT_TRUE(view->commitEdit());
    EXPECT_TRUE(view->hasFocus());
    settle();
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("4.4"), 0));
    editor()->clearFocus();  // the editor closes as the keyboard goes nowhere
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(sheet().text(2, 2), "4.4");
    settle();
    // A widget that still names the closed editor as its keyboard's home hands it to the grid.
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("5.5"), 0));
    QPointer<QLineEdit> closed = editor();
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    EXPECT_EQ(sheet().text(2, 2), "5.5");
    ASSERT_FALSE(closed.isNull());
    closed->setFocus();
    EXPECT_TRUE(view->hasFocus());
    settle();
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("6\r"), 0));
    EXPECT_EQ(sheet().text(2, 2), "6");
}

// Only the editor open on its cell is the grid's to close: a close told of another widget, or of
// an editor closed already, hands no keyboard on.
TEST_F(SheetEntryTest, OnlyTheEditorOpenOnItsCellIsClosed) {
    goTo(2, 2);
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("3.3"), 0));
    QPointer<QLineEdit> typing = editor();
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(view->commitEdit());
    other->setFocus();
    QLineEdit stranger;
    for (QWidget* closing : {static_cast<QWidget*>(&stranger), static_cast<QWidget*>(typing)}) {
        if (!closing) continue;
        emit view->itemDelegate()->closeEditor(closing, QAbstractItemDelegate::NoHint);
        EXPECT_TRUE(other->hasFocus());
    }
    EXPECT_EQ(stranger.focusProxy(), nullptr);
    EXPECT_EQ(sheet().text(2, 2), "3.3");
}

// A command commits the cell being typed in and leaves the cursor on it: the next value typed
// starts afresh instead of running on from the last.
TEST_F(SheetEntryTest, ACommandCommitsTheCellBeingTypedInAndStaysOnIt) {
    EXPECT_TRUE(SheetView::commitEdits(window));  // nothing open
    goTo(2, 2);
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("77.7"), 0));
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(SheetView::commitEdits(window));
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(sheet().text(2, 2), "77.7");
    EXPECT_EQ(active(), std::pair(2, 2));
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("55\r"), 0));
    EXPECT_EQ(sheet().text(2, 2), "55");
    EXPECT_EQ(active(), std::pair(2, 3));
}

// A form of three columns over a button row: values typed past the last cell that takes input,
// with Enter or with Tab, at any pace, land on the button, which takes none; no filled cell is
// written over and the cursor does not wrap round to the first cell.
TEST_F(SheetEntryTest, PastTheLastInputCellTheCursorStopsOnTheButton) {
    Sheet& s = sheet();
    s.setMaxCols(3);
    s.setMaxRows(3);
    CellTypeSettings filler;
    filler.CellType = kCellTypeStaticText;
    s.setCellType(1, 3, 2, 3, filler);
    CellTypeSettings button;
    button.CellType = kCellTypeButton;
    button.ButtonText = "실행";
    s.setCellType(3, 3, 3, 3, button);
    view->sheetModel()->syncNow();
    for (const char end : {'\r', '\t'}) {
        for (int keysPerTurn : {0, 1, 3}) {
            SCOPED_TRACE(std::string(end == '\r' ? "Enter" : "Tab") + ", the loop turning every " +
                         std::to_string(keysPerTurn) + " keys");
            s.ClearRange(1, 1, 3, 2);
            s.setText(1, 1, "first");
            goTo(3, 2);
            const int beeps = ui.beeps();
            const QString keys = QStringList{"4.5", "7.5", "8.5", ""}.join(QLatin1Char(end));
            ASSERT_TRUE(testing::typeAtPace(keys, keysPerTurn));
            settle();
            EXPECT_EQ(s.text(3, 2), "4.5");
            EXPECT_EQ(s.text(1, 1), "first");
            EXPECT_EQ(s.DataRowCnt(), 2);
            EXPECT_EQ(active(), std::pair(3, 3));
            EXPECT_EQ(ui.beeps(), beeps + 6);  // "7.5" and "8.5" refused key by key
            EXPECT_EQ(status(), QStringLiteral("이 셀에는 입력할 수 없습니다"));
        }
    }
    // Shift+Tab goes back along the rows, and stops at the first cell.
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(active(), std::pair(3, 2));
    goTo(1, 1);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(active(), std::pair(1, 1));
    EXPECT_TRUE(view->hasFocus());
}

}  // namespace
}  // namespace tarvo::grid
