// What is typed reaches the sheet however the user goes through the program's menus and
// windows: keys typed after a menu opened from the keyboard land in the sheet; the status bar's
// reason for a refused text follows the window in front; the tool bar's font boxes commit the
// value being typed like every other command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "app/design_sheet/doe_doc.h"
#include "app/msa/gage_sheet.h"
#include "app/shell/tarvo_doc.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_model.h"
#include "platform/grid/sheet_view.h"
#include "testing/harness.h"
#include "testing/typing_pace.h"

namespace tarvo {
namespace {

using testing::Harness;

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Sends a key where the window system does: to the open menu, else to the widget that has the
// keyboard, else to the window in front, where it is lost. Widgets closed on the way go before
// the next key, as they do when the event loop turns between keys.
void strike(const Stroke& s) {
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    if (!to) to = QApplication::activeWindow();
    ASSERT_NE(to, nullptr);
    QTest::keyClick(to, s.key, s.modifiers);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void showProgram(Harness& h) {
    h.main().show();
    h.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.main()));
}

// The headless window system hands the activation to a menu once the event loop turns, and
// leaves it with the menu after it closed; a desktop's keeps the program's window in front.
void keepProgramInFront(Harness& h) { QApplication::setActiveWindow(&h.main()); }

grid::SheetView* activeGrid(Harness& h) {
    ChildWindow* w = h.main().activeChild();
    return w ? w->findChild<grid::SheetView*>() : nullptr;
}

// Puts the cursor on (col, row) of the active window's grid and types `text` without ending it.
void startTyping(grid::SheetView& view, int col, int row, const QString& text) {
    view.setFocus();
    view.setCurrentIndex(view.sheetModel()->index(row - 1, col - 1));
    ASSERT_TRUE(testing::typeAtPace(text, 0));
    ASSERT_NE(view.indexWidget(view.currentIndex()), nullptr);
}

QLineEdit* editorOf(grid::SheetView& view) {
    return qobject_cast<QLineEdit*>(view.indexWidget(view.currentIndex()));
}

// A menu opened from the keyboard takes the keyboard from the cell being typed in; when the
// menu closes, with or without running a command, the keys typed next reach the sheet again.
TEST(KeyboardMenus, KeysTypedAfterAMenuReachTheSheet) {
    const Stroke esc{Qt::Key_Escape};
    struct Case {
        const char* name;
        bool gageSheet;
        std::vector<Stroke> keys;
    };
    const Case cases[] = {
        {"Alt+F, Esc, Esc", false, {{Qt::Key_F, Qt::AltModifier}, esc, esc}},
        {"Alt+E, C (copy)", false, {{Qt::Key_E, Qt::AltModifier}, {Qt::Key_C}}},
        {"Alt+V, Esc, Esc on a Gage sheet", true, {{Qt::Key_V, Qt::AltModifier}, esc, esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        showProgram(h);
        if (c.gageSheet) {
            GageState& g = gageState(h.main());
            g = {2, 3, 2, 1};
            GageDesign(h.main(), kGageDesignKind);
            QApplication::processEvents();
        }
        grid::SheetView* view = activeGrid(h);
        ASSERT_NE(view, nullptr);
        const int col = c.gageSheet ? 1 : 2;
        const int row = 1;
        ASSERT_TRUE(view->sheet().takesInput(col, row));
        ASSERT_TRUE(view->sheet().takesInput(col, row + 1));
        startTyping(*view, col, row, QStringLiteral("3.3"));
        strike(c.keys.front());
        ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
        for (std::size_t k = 1; k < c.keys.size(); ++k) strike(c.keys[k]);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), view);
        EXPECT_EQ(view->sheet().text(col, row), "3.3");
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        keepProgramInFront(h);
        EXPECT_EQ(QApplication::focusWidget(), view);
        // The cursor stayed on the committed cell: the next reading typed replaces it.
        for (const char* reading : {"5", "2"}) {
            for (const QChar ch : QString::fromLatin1(reading)) strike({Qt::Key(ch.unicode())});
            strike({Qt::Key_Return});
        }
        QApplication::processEvents();
        EXPECT_EQ(view->sheet().text(col, row), "5");
        EXPECT_EQ(view->sheet().text(col, row + 1), "2");
    }
}

// The menu bar forgets where it took the keyboard from when a menu is opened by its letter while
// the bar is highlighted already; the Esc that ends the highlight then left the keyboard on the
// bar, unhighlighted, where every key was lost. Reached at typing pace (Alt+F, Esc, Alt+F, Esc,
// Esc) and by fast bursts whose second Esc reaches the menu just closed rather than the bar. The
// keyboard comes back to the window as the highlight goes: to a refused text's editor, with its
// reason on the status bar, else to the grid, and the readings typed next land.
TEST(KeyboardMenus, NoKeyIsLostOnceTheMenuBarLetsGo) {
    struct Step {
        Stroke stroke;
        bool toClosedMenu = false;      // a key that reaches the menu just closed, not the bar
        bool whileHighlighted = false;  // sent only while the bar is still highlighted
    };
    const Step altF{{Qt::Key_F, Qt::AltModifier}};
    const Step esc{{Qt::Key_Escape}};
    const Step escToClosedMenu{{Qt::Key_Escape}, true};
    const Step y{{Qt::Key_Y}};
    std::vector<Step> bursts;
    for (int i = 0; i < 4; ++i) bursts.insert(bursts.end(), {altF, esc, escToClosedMenu, y});
    bursts.push_back({{Qt::Key_Escape}, false, true});
    struct Case {
        const char* name;
        QString typed;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"refused text: Alt+F, Esc, Alt+F, Esc, Esc",
         QStringLiteral("abc\r"),
         {altF, esc, altF, esc, esc}},
        {"refused text: four bursts", QStringLiteral("abc\r"), bursts},
        {"value being typed: Alt+F, Esc, Alt+F, Esc, Esc",
         QStringLiteral("4"),
         {altF, esc, altF, esc, esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        showProgram(h);
        grid::SheetView* view = activeGrid(h);
        ASSERT_NE(view, nullptr);
        grid::CellTypeSettings number;
        number.CellType = grid::kCellTypeNumber;
        view->sheet().setCellType(3, grid::kAll, 3, grid::kAll, number);
        startTyping(*view, 3, 1, c.typed);
        const bool refused = !view->pendingRefusal().isEmpty();
        QMenuBar* bar = h.main().menuBar();
        QMenu* lastMenu = nullptr;
        for (const Step& step : c.steps) {
            if (step.whileHighlighted && !bar->activeAction()) continue;
            if (step.toClosedMenu) {
                ASSERT_NE(lastMenu, nullptr);
                ASSERT_FALSE(lastMenu->isVisible());
                QTest::keyClick(lastMenu, step.stroke.key, step.stroke.modifiers);
            } else {
                strike(step.stroke);
            }
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                lastMenu = menu;
        }
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(bar->activeAction(), nullptr);
        QWidget* editor = view->indexWidget(view->currentIndex());
        EXPECT_EQ(QApplication::focusWidget(), refused ? editor : view);
        EXPECT_EQ(h.main().statusBar()->currentMessage(), view->pendingRefusal());
        QApplication::processEvents();
        keepProgramInFront(h);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (refused) strike({Qt::Key_Escape});  // gives the refused text up
        for (const char* reading : {"7", "8"}) {
            for (const QChar ch : QString::fromLatin1(reading)) strike({Qt::Key(ch.unicode())});
            strike({Qt::Key_Return});
        }
        QApplication::processEvents();
        EXPECT_EQ(view->sheet().text(3, 1), "7");
        EXPECT_EQ(view->sheet().text(3, 2), "8");
    }
}

// A key that finds the menu bar holding the keyboard with nothing highlighted goes to the
// window, however the bar came to hold it.
TEST(KeyboardMenus, AKeyThatFindsTheMenuBarIdleGoesToTheWindow) {
    Harness h;
    showProgram(h);
    grid::SheetView* view = activeGrid(h);
    ASSERT_NE(view, nullptr);
    startTyping(*view, 2, 2, QStringLiteral("1"));
    strike({Qt::Key_Return});
    QMenuBar* bar = h.main().menuBar();
    bar->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    for (const char* key : {"6", "\r"})
        strike({Qt::Key(key[0] == '\r' ? int(Qt::Key_Return) : key[0])});
    EXPECT_EQ(view->sheet().text(2, 3), "6");
    EXPECT_EQ(QApplication::focusWidget(), view);
}

// A menu command that opens a window leaves the keyboard in the window in front.
TEST(KeyboardMenus, AfterAMenuCommandTheKeyboardIsInTheWindowInFront) {
    Harness h;
    showProgram(h);
    h.type(1, 2, "4.1");
    h.type(1, 3, "3.9");
    grid::SheetView* view = activeGrid(h);
    ASSERT_NE(view, nullptr);
    h.selectBlock(1, 1, 1, 3);
    view->setFocus();
    ASSERT_TRUE(testing::typeAtPace(QStringLiteral("3.3"), 0));
    strike({Qt::Key_A, Qt::AltModifier});
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    strike({Qt::Key_Return});  // the menu's first command: descriptive statistics of the block
    EXPECT_EQ(view->sheet().text(1, 1), "3.3");
    ASSERT_EQ(h.windowCaptions().size(), 2);
    ChildWindow* result = h.main().activeChild();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->isAncestorOf(view));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(result->isAncestorOf(focus)) << focus->metaObject()->className();
}

// Why a text was refused is shown while its window is in front, and goes with the text.
TEST(RefusedEntries, TheReasonFollowsTheWindowInFront) {
    Harness h;
    showProgram(h);
    const auto [first, second] = h.secondWorksheetBehind(2);
    ASSERT_NE(first, nullptr);
    grid::SheetView* view = first->TarvoSheet();
    startTyping(*view, 2, 2, QStringLiteral("abc"));
    strike({Qt::Key_Return});
    QStatusBar* status = h.main().statusBar();
    const QString reason = view->pendingRefusal();
    ASSERT_TRUE(reason.contains(QStringLiteral("숫자만")));
    EXPECT_EQ(status->currentMessage(), reason);

    // Brought forward by the program, and by the window area as a click on a window does.
    h.main().activateChild(second);
    EXPECT_EQ(status->currentMessage(), "");
    h.main().activateChild(first);
    EXPECT_EQ(status->currentMessage(), reason);
    h.main().mdiArea()->setActiveSubWindow(second->frame());
    EXPECT_EQ(status->currentMessage(), "");
    h.main().mdiArea()->setActiveSubWindow(first->frame());
    EXPECT_EQ(status->currentMessage(), reason);
    ASSERT_NE(editorOf(*view), nullptr);
    EXPECT_EQ(editorOf(*view)->text(), "abc");
    strike({Qt::Key_Escape});
    EXPECT_EQ(status->currentMessage(), "");
    h.main().activateChild(second);
    h.main().activateChild(first);
    EXPECT_EQ(status->currentMessage(), "");
}

// Choosing a font in the tool bar's boxes first takes the value being typed, as every command
// does; a refused text stops the choice, and the boxes show the cell's font again.
TEST(RefusedEntries, TheFontBoxesCommitTheValueBeingTyped) {
    Harness h;
    showProgram(h);
    CommandBar& bar = h.main().TarvoMDI();
    grid::SheetView* view = activeGrid(h);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(bar.dropCombo(u"barFormat", u"mnuFontSize"));

    startTyping(*view, 2, 2, QStringLiteral("77.7"));
    ASSERT_TRUE(bar.chooseComboText(u"barFormat", u"mnuFontSize", QStringLiteral("14")));
    EXPECT_EQ(view->sheet().text(2, 2), "77.7");
    EXPECT_EQ(view->sheet().format(2, 2).FontSize, 14.0f);
    EXPECT_EQ(editorOf(*view), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), view);

    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    view->sheet().setCellType(3, grid::kAll, 3, grid::kAll, number);
    const int beeps = h.ui().beeps();
    startTyping(*view, 3, 3, QStringLiteral("12abc"));
    ASSERT_TRUE(bar.chooseComboText(u"barFormat", u"mnuFontSize", QStringLiteral("20")));
    EXPECT_EQ(view->sheet().format(3, 3).FontSize, 8.25f);
    EXPECT_EQ(bar.tool(u"barFormat", u"mnuFontSize")->Text(), QStringLiteral("8.25"));
    ASSERT_NE(editorOf(*view), nullptr);
    EXPECT_EQ(editorOf(*view)->text(), "12abc");
    EXPECT_TRUE(editorOf(*view)->hasFocus());
    EXPECT_EQ(h.ui().beeps(), beeps + 1);
}

}  // namespace
}  // namespace tarvo
