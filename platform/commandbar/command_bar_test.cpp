/*
 * Exercises the command bar through its public entries and through the widgets that attach builds,
 * using GoogleTest and QTest. The fixture holds one main window and one bar, and it records every
 * ToolClick as band, name, category and data value. Tests that need a clean bar build a fresh
 * CommandBar for each case, so a case's disabled or hidden state never reaches the next case. Most
 * cases check two things: a click, shortcut or combo choice raises its signal only where a user
 * could act, and each placement keeps its own state. Tests that inspect widgets call attach first;
 * the rest use the bar with no window at all.
 */
#include "platform/commandbar/command_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// One recorded ToolClick, with the fields read at signal time, so later changes to the tool leave
// the record as it was.
struct Click {
    QString band;
    QString name;
    QString category;
    std::int32_t value;
};

// Converts to std::string so that gtest prints readable text when a comparison fails.
std::string str(const QString& s) { return s.toStdString(); }

// Shared window and bar for tests that need a single bar; clicks collects every ToolClick in the
// order it was raised.
class CommandBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar is the context object, so the connection ends when the bar is destroyed.
        QObject::connect(&bar, &CommandBar::ToolClick, &bar, [this](const Tool& t) {
            clicks.push_back({t.bandName(), t.Name(), t.Category(), t.DataValue()});
        });
    }
    // Closes any top-level menu still open, because PopupMenu and popup leave menus shown and one
    // test must not hand an open menu to the next.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(w)) menu->close();
        }
    }

    // Throws instead of returning null, so a misspelt band or tool name fails the test at the
    // lookup rather than crashing on a dereference.
    Tool& at(const char* band, const char* name) {
        Tool* t = bar.tool(QString::fromUtf8(band), QString::fromUtf8(name));
        if (!t) throw std::runtime_error(std::string("no tool ") + band + "." + name);
        return *t;
    }
    // ASSERT_TRUE inside a void helper returns only from the helper, so the calling test carries
    // on after a failed attach.
    void attach() { ASSERT_TRUE(bar.attach(&window)); }

    // Declared before bar, so members are destroyed in reverse order: the bar goes first, then the
    // window.
    QMainWindow window;
    CommandBar bar;
    std::vector<Click> clicks;
};

// The counts and texts come from the stored layout: 27 bands, and both font combos start with
// their stored text before any window exists.
TEST_F(CommandBarTest, LookupsAnswerNullForUnknownNames) {
    EXPECT_NE(bar.band(u"mnuFile"), nullptr);
    EXPECT_EQ(bar.band(u"SysCustomize"), nullptr);
    EXPECT_EQ(bar.tool(u"mnuControl", u"mnuBarX"), nullptr);
    EXPECT_EQ(bar.tool(u"noBand", u"mnuNew"), nullptr);
    // mnuStatusBar is the View-menu item's own name, not a library alias, so the library lookup
    // misses it.
    EXPECT_EQ(bar.libraryTool(u"mnuStatusBar"), nullptr);
    EXPECT_EQ(bar.bands().size(), 27u);
    EXPECT_EQ(at("mnuControl", "mnuBarX-R").Caption(), QStringLiteral("xbar-R 관리도"));
    EXPECT_EQ(at("barFormat", "mnuFontName").Text(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(at("barFormat", "mnuFontSize").Text(), QStringLiteral("8.25"));
}

// The same tool name placed on two bands gives two separate objects, so enabled, visible and
// checked set on one leave both the model and the action of the other untouched.
TEST_F(CommandBarTest, EachPlacementKeepsItsOwnState) {
    struct Case {
        const char* band;
        const char* otherBand;
        const char* tool;
    };
    const Case cases[] = {
        {"barStandard", "mnuEdit", "mnuFind"},
        {"barFormat", "mnuWorkSheetMenu", "mnuCellType"},
        {"mnuProperty", "mnuEdit", "mnuCopy"},
        {"barFormat", "mnuFormat", "mnuBold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + "/" + c.otherBand + "." + c.tool);
        Tool& changed = at(c.band, c.tool);
        Tool& other = at(c.otherBand, c.tool);
        changed.setEnabled(false);
        changed.setVisible(false);
        changed.setChecked(true);
        EXPECT_FALSE(changed.action()->isEnabled());
        EXPECT_FALSE(changed.action()->isVisible());
        EXPECT_TRUE(changed.action()->isChecked());
        EXPECT_TRUE(other.Enabled());
        EXPECT_TRUE(other.Visible());
        EXPECT_FALSE(other.Checked());
        EXPECT_TRUE(other.action()->isEnabled());
        EXPECT_FALSE(other.action()->isChecked());
        // Each placement has its own action, and that separation keeps the states apart.
        EXPECT_NE(changed.action(), other.action());
    }
}

// Each library alias resolves to the very Tool object on mnuView, so a state set through the alias
// is the menu item's state and shows on its action.
TEST_F(CommandBarTest, LibraryNamesAreTheViewMenuItems) {
    const std::pair<const char*, const char*> aliases[] = {
        {"miVStandardToolbar", "mnuStandardToolbar"},
        {"miVFormatToolbar", "mnuFormatToolbar"},
        {"miVStatusBar", "mnuStatusBar"},
    };
    for (const auto& [alias, item] : aliases) {
        SCOPED_TRACE(alias);
        Tool* library = bar.libraryTool(QString::fromUtf8(alias));
        ASSERT_EQ(library, &at("mnuView", item));
        library->setChecked(true);
        library->setEnabled(false);
        EXPECT_TRUE(at("mnuView", item).Checked());
        EXPECT_TRUE(at("mnuView", item).action()->isChecked());
        EXPECT_FALSE(at("mnuView", item).action()->isEnabled());
    }
}

// Triggering the action is the path of a user's click; each ToolClick carries the triggering
// placement's band, its category and its data value.
TEST_F(CommandBarTest, TriggeredActionRaisesToolClickWithItsPlacement) {
    attach();
    at("barStandard", "mnuDotplot").action()->trigger();
    at("barColor", "mnuGray50").action()->trigger();
    at("barColor", "mnuAutomatic").action()->trigger();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].band, QStringLiteral("barStandard"));
    EXPECT_EQ(clicks[0].name, QStringLiteral("mnuDotplot"));
    EXPECT_EQ(clicks[0].category, QStringLiteral("Insert"));
    EXPECT_EQ(clicks[1].category, QStringLiteral("Color"));
    // A palette tool's data value is its colour: grey 128,128,128 packed by rgbValue. The
    // automatic entry carries kAutomaticColour instead, and swatch draws any negative value as the
    // automatic letter box.
    EXPECT_EQ(clicks[1].value, rgbValue(128, 128, 128));
    EXPECT_EQ(clicks[2].value, kAutomaticColour);

    // The check mark is the program's: a click neither sets nor clears it.
    Tool& left = at("barFormat", "mnuLeft");
    Tool& right = at("barFormat", "mnuRight");
    left.action()->trigger();
    right.action()->trigger();
    // The asserts show that mnuLeft starts checked in the stored layout and stays checked, while
    // mnuRight starts unchecked and stays so.
    EXPECT_TRUE(left.Checked());
    EXPECT_TRUE(left.action()->isChecked());
    EXPECT_FALSE(right.Checked());
    EXPECT_FALSE(right.action()->isChecked());

    // Disabled actions do not trigger.
    right.setEnabled(false);
    right.action()->trigger();
    // Five clicks: the three above plus left and right. The disabled trigger adds none.
    EXPECT_EQ(clicks.size(), 5u);
}

// Every case runs on a fresh bar with no window attached. Reachability is judged from the model
// alone: the placement is enabled and visible, and every opener up to a shown bar is enabled and
// visible.
TEST_F(CommandBarTest, ClickToolActsOnlyWhereTheUserCouldClick) {
    struct Case {
        const char* label;
        const char* band;
        const char* tool;
        std::function<void(CommandBar&)> setup;
        bool clicked;
    };
    const auto none = [](CommandBar&) {};
    // Refusals cover a tool hidden in the layout, an opener disabled at any depth, a hidden
    // toolbar, and a menu reached from no shown bar. They also cover things that are never
    // clickable: a menu opener, a separator, a combo and an unknown name.
    const Case cases[] = {
        {"menu item", "mnuBasicTool", "mnuPCR", none, true},
        {"pop-up item", "mnuWorkSheetMenu", "mnuSort", none, true},
        {"status pane", "sb", "mnuDate", none, true},
        {"toolbar button", "barFormat", "mnuBarX-R", none, true},
        {"disabled", "mnuBasicTool", "mnuPCR",
         [](CommandBar& b) { b.tool(u"mnuBasicTool", u"mnuPCR")->setEnabled(false); }, false},
        {"stored hidden", "mnuDOEAnalysis", "mnuFactorialAnalysis", none, false},
        {"menu disabled", "mnuControl", "mnuBarX-R",
         [](CommandBar& b) { b.tool(u"mnuMain", u"mnuGraph")->setEnabled(false); }, false},
        {"sub-menu disabled", "mnuDOEAnalysis", "mnuOneway",
         [](CommandBar& b) { b.tool(u"mnuAnalysisMenu", u"mnuDOE")->setEnabled(false); }, false},
        {"toolbar hidden", "barStandard", "mnuNew",
         [](CommandBar& b) { b.band(u"barStandard")->setVisible(false); }, false},
        {"menu of the unshown second bar", "mnuInsert", "mnuDate", none, false},
        {"menu opener", "mnuMain", "mnuFile", none, false},
        {"separator", "mnuFile", "miSep", none, false},
        {"combo", "barFormat", "mnuFontName", none, false},
        {"unknown", "mnuFile", "mnuNothing", none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new bar per case keeps each setup's state from carrying into the next case.
        CommandBar fresh;
        std::vector<QString> names;
        QObject::connect(&fresh, &CommandBar::ToolClick, &fresh, [&names](const Tool& t) {
            names.push_back(t.bandName() + '.' + t.Name());
        });
        c.setup(fresh);
        const QString band = QString::fromUtf8(c.band), tool = QString::fromUtf8(c.tool);
        EXPECT_EQ(fresh.clickTool(band, tool), c.clicked);
        // A successful click raises exactly one ToolClick, for the placement asked for and not for
        // another band's placement of the same tool.
        if (c.clicked) {
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(str(names[0]), str(band + '.' + tool));
        } else {
            EXPECT_TRUE(names.empty());
        }
    }
}

// Every key text in the stored shortcut layout must parse as one key and map back to the tool that
// lists it, so no stored key is lost when duplicate bindings are resolved.
TEST_F(CommandBarTest, EveryStoredKeyRunsItsOwnTool) {
    for (const ShortcutDef& s : shortcutLayout()) {
        for (std::string_view text : s.keys) {
            // A blank entry in a tool's key list binds nothing and is skipped.
            if (text.empty()) continue;
            SCOPED_TRACE(std::string(text));
            // PortableText is Qt's locale-independent key notation, so the stored texts parse the
            // same under any UI language.
            const QKeySequence key = QKeySequence::fromString(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                QKeySequence::PortableText);
            // A count of 1 means one key combination, not a chord of several keys in a row.
            EXPECT_EQ(key.count(), 1);
            EXPECT_EQ(str(bar.shortcutTool(key)), std::string(s.tool));
        }
    }
    // Ctrl+Shift+D resolves to mnuDotplot. The keypad modifier is part of the key, so Ctrl with
    // keypad 0 is its own binding, to mnuCopy.
    EXPECT_EQ(bar.shortcutTool(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)),
              QStringLiteral("mnuDotplot"));
    EXPECT_EQ(bar.shortcutTool(QKeySequence(
                  QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0))),
              QStringLiteral("mnuCopy"));
}

// dispatchShortcut looks up the key's tool and then raises one ToolClick through a reachable keyed
// placement. In the Ctrl+N cases, the mnuFile placement wins while it is reachable, and
// barStandard takes over when it is disabled.
TEST_F(CommandBarTest, ShortcutFiresOnceAndOnlyThroughAReachablePlacement) {
    struct Case {
        const char* label;
        QKeySequence key;
        std::function<void(CommandBar&)> setup;
        const char* expected;  // band.tool, or empty for nothing
    };
    const auto none = [](CommandBar&) {};
    // "key of an unshown menu" has a tool bound to it but no reachable placement, so it fires
    // nothing, like a key with no binding.
    const Case cases[] = {
        {"scatter plot, not date", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), none,
         "barStandard.mnuDotplot"},
        {"scatter plot disabled", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
         [](CommandBar& b) { b.tool(u"barStandard", u"mnuDotplot")->setEnabled(false); }, ""},
        {"menu placement first", QKeySequence(Qt::CTRL | Qt::Key_N), none, "mnuFile.mnuNew"},
        {"toolbar placement when the menu item is off", QKeySequence(Qt::CTRL | Qt::Key_N),
         [](CommandBar& b) { b.tool(u"mnuFile", u"mnuNew")->setEnabled(false); },
         "barStandard.mnuNew"},
        {"both placements off", QKeySequence(Qt::CTRL | Qt::Key_N),
         [](CommandBar& b) {
             b.tool(u"mnuFile", u"mnuNew")->setEnabled(false);
             b.tool(u"barStandard", u"mnuNew")->setVisible(false);
         },
         ""},
        {"menu disabled", QKeySequence(Qt::CTRL | Qt::Key_F),
         [](CommandBar& b) { b.tool(u"mnuMain", u"mnuEdit")->setEnabled(false); }, ""},
        {"format bar shown", QKeySequence(Qt::CTRL | Qt::Key_B), none, "barFormat.mnuBold"},
        {"format bar hidden", QKeySequence(Qt::CTRL | Qt::Key_B),
         [](CommandBar& b) { b.band(u"barFormat")->setVisible(false); }, ""},
        {"keypad copy",
         QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_0)), none,
         "mnuEdit.mnuCopy"},
        {"key of an unshown menu", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), none, ""},
        {"no shortcut", QKeySequence(Qt::CTRL | Qt::Key_Q), none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No attach: dispatch works from the model, without any QShortcut objects.
        CommandBar fresh;
        std::vector<QString> names;
        QObject::connect(&fresh, &CommandBar::ToolClick, &fresh, [&names](const Tool& t) {
            names.push_back(t.bandName() + '.' + t.Name());
        });
        c.setup(fresh);
        const bool fired = fresh.dispatchShortcut(c.key);
        // An empty expectation means the call must return false and raise nothing.
        if (std::string(c.expected).empty()) {
            EXPECT_FALSE(fired);
            EXPECT_TRUE(names.empty());
        } else {
            EXPECT_TRUE(fired);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(str(names[0]), c.expected);
        }
    }
}

// attach installs one window-context QShortcut per key, and each one calls dispatchShortcut. A key
// press on the window therefore passes the same reachability check, even with a text edit holding
// the focus.
TEST_F(CommandBarTest, KeyPressOnTheWindowGoesThroughTheOneDispatcher) {
    attach();
    window.setCentralWidget(new QPlainTextEdit);
    window.show();
    window.activateWindow();
    // Window shortcuts need an active window, so the test is skipped on platforms that cannot
    // activate one, such as offscreen ones.
    if (!QTest::qWaitForWindowActive(&window)) GTEST_SKIP() << "window cannot be activated here";
    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    // Disabling the Edit opener makes Ctrl+F unreachable, so only the first two key presses
    // arrive.
    at("mnuMain", "mnuEdit").setEnabled(false);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].name, QStringLiteral("mnuDotplot"));
    EXPECT_EQ(clicks[1].name, QStringLiteral("mnuNew"));
}

// A menu item shows its key after a tab in the action text while its Caption stays bare, and a
// toolbar button shows no key. No action holds a QShortcut of its own, so the single dispatcher is
// the only binding.
TEST_F(CommandBarTest, MenusShowKeysWithoutBindingThem) {
    attach();
    EXPECT_EQ(at("mnuFile", "mnuNew").action()->text(), QStringLiteral("새 WorkSheet(&N)\tCtrl+N"));
    EXPECT_EQ(at("mnuFile", "mnuNew").Caption(), QStringLiteral("새 WorkSheet(&N)"));
    EXPECT_EQ(at("barStandard", "mnuNew").action()->text(), QStringLiteral("새 WorkSheet"));
    // This placement of mnuDotplot shows no key, because the Ctrl+Shift+D binding belongs to the
    // barStandard placement.
    EXPECT_FALSE(at("mnuBasicTool", "mnuDotplot").action()->text().contains(u'\t'));
    for (const auto& b : bar.bands()) {
        for (const auto& t : b->tools()) {
            EXPECT_TRUE(t->action()->shortcut().isEmpty())
                << str(b->Name()) << "." << str(t->Name());
        }
    }
}

// The menu bar's actions are the mnuMain tools' own actions, in band order. Each opener's action
// carries the menu of its SubBand.
TEST_F(CommandBarTest, MenuBarIsTheMainBandWithItsMenus) {
    attach();
    QMenuBar* menuBar = window.menuBar();
    ASSERT_EQ(menuBar->objectName(), QStringLiteral("mnuMain"));
    const QList<QAction*> shown = menuBar->actions();
    const auto tools = bar.band(u"mnuMain")->tools();
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(tools.size()));
    for (qsizetype i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], tools[i]->action());

    EXPECT_EQ(at("mnuMain", "mnuGraph").action()->menu(), bar.band(u"mnuControl")->menu());
    EXPECT_EQ(at("mnuAnalysisMenu", "mnuDOE").action()->menu(),
              bar.band(u"mnuDOEAnalysis")->menu());
    // The colour palette drops down from the format bar's colour button.
    EXPECT_EQ(at("barFormat", "mnuColor").action()->menu(), bar.band(u"barColor")->menu());
    EXPECT_EQ(at("mnuMain", "mnuGraph").action()->text(), QStringLiteral("그래프(&G)"));

    // A disabled opener shuts its whole menu.
    at("mnuMain", "mnuGraph").setEnabled(false);
    EXPECT_FALSE(shown[3]->isEnabled());
    EXPECT_FALSE(at("mnuDOEAnalysis", "mnuFactorialAnalysis").action()->isVisible());
    EXPECT_FALSE(at("mnuWindow", "mnuArrangeIcons").action()->isVisible());
}

// Toolbars are found by band name and titled with the band caption. A band's Visible drives both
// the toolbars and the status bar.
TEST_F(CommandBarTest, ToolbarsAndStatusBarFollowTheirBands) {
    attach();
    auto* standard = window.findChild<QToolBar*>(QStringLiteral("barStandard"));
    auto* format = window.findChild<QToolBar*>(QStringLiteral("barFormat"));
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(standard->windowTitle(), QStringLiteral("기본 도구바"));
    EXPECT_TRUE(standard->actions().contains(at("barStandard", "mnuPCR").action()));

    bar.band(u"barFormat")->setVisible(false);
    EXPECT_TRUE(format->isHidden());
    EXPECT_FALSE(bar.band(u"barFormat")->Visible());
    bar.band(u"barFormat")->setVisible(true);
    EXPECT_FALSE(format->isHidden());

    ASSERT_EQ(window.statusBar()->objectName(), QStringLiteral("sb"));
    // Each status pane is a label named after its tool and showing its caption; a pane disabled in
    // the layout shows as a disabled label.
    const std::tuple<const char*, const char*, bool> panes[] = {
        {"mnuStatus", "준비", true},      {"mnuInsertStatus", "INS", false},
        {"mnuCAPSStatus", "CAPS", false}, {"mnuNUMStatus", "NUM", true},
        {"mnuDate", "2011-03-26", true},
    };
    for (const auto& [name, text, enabled] : panes) {
        SCOPED_TRACE(name);
        auto* label = window.statusBar()->findChild<QLabel*>(QString::fromUtf8(name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(str(label->text()), text);
        EXPECT_EQ(label->isEnabled(), enabled);
    }
    bar.band(u"sb")->setVisible(false);
    EXPECT_TRUE(window.statusBar()->isHidden());
}

// Both font combos are editable and start with their stored text. The list is filled in the
// ComboDrop handler, which the combo raises just before its list opens.
TEST_F(CommandBarTest, FontCombosFillOnDropAndReportChoices) {
    attach();
    auto* combo = window.findChild<QComboBox*>(QStringLiteral("mnuFontSize"));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("8.25"));
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("mnuFontName"))->currentText(),
              QStringLiteral("MS Sans Serif"));

    std::vector<QString> dropped, chosen;
    // Fills the size list only on the first drop, so later drops add no duplicates.
    QObject::connect(&bar, &CommandBar::ComboDrop, &bar, [&](const Tool& t) {
        dropped.push_back(t.Name());
        Tool& size = *bar.tool(u"barFormat", u"mnuFontSize");
        if (size.comboItems().isEmpty()) {
            for (const char* item : {" 6", " 7", "10"}) size.AddComboItem(QString::fromUtf8(item));
        }
    });
    QObject::connect(&bar, &CommandBar::ComboSelChange, &bar,
                     [&](const Tool& t) { chosen.push_back(t.Name() + '=' + t.Text()); });

    // showPopup raises ComboDrop before the list opens, so the handler's three items are already
    // present when the list shows.
    combo->showPopup();
    combo->hidePopup();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("8.25"));  // filling keeps the shown text
    EXPECT_TRUE(chosen.empty());

    // Text set by the program shows without reporting a choice.
    Tool& size = at("barFormat", "mnuFontSize");
    size.setText(QStringLiteral("12"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("12"));
    EXPECT_TRUE(chosen.empty());

    // Emitting activated by hand follows the path of a mouse choice from the list: index 2 holds
    // "10", reported as mnuFontSize=10.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    // Return in the edit field is taken by the combo's event filter and reported once, with the
    // typed text "9.5".
    combo->lineEdit()->setText(QStringLiteral("9.5"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 2u) << str(QStringList(chosen.begin(), chosen.end()).join(u'|'));
    EXPECT_EQ(chosen[0], QStringLiteral("mnuFontSize=10"));
    EXPECT_EQ(chosen[1], QStringLiteral("mnuFontSize=9.5"));
    EXPECT_EQ(size.Text(), QStringLiteral("9.5"));
    EXPECT_EQ(size.comboItems().size(), 3);  // a typed size is applied, not listed

    // chooseComboText and dropCombo act as the user would, so they work while the format bar is
    // shown and refuse once it is hidden.
    EXPECT_TRUE(bar.chooseComboText(u"barFormat", u"mnuFontName", QStringLiteral("NanumGothic")));
    EXPECT_EQ(chosen.back(), QStringLiteral("mnuFontName=NanumGothic"));
    EXPECT_TRUE(bar.dropCombo(u"barFormat", u"mnuFontName"));
    EXPECT_EQ(dropped.back(), QStringLiteral("mnuFontName"));
    bar.band(u"barFormat")->setVisible(false);
    EXPECT_FALSE(bar.dropCombo(u"barFormat", u"mnuFontName"));
}

// BandOpen is asked before a pop-up or drop-down opens. Setting cancel keeps mnuChartDataMenu shut
// and closes mnuFile's drop-down again.
TEST_F(CommandBarTest, PopupBandsShowAsMenusUnlessBandOpenRefuses) {
    std::vector<QString> opened;
    QObject::connect(&bar, &CommandBar::BandOpen, &bar, [&](const QString& name, bool& cancel) {
        opened.push_back(name);
        if (name == u"mnuChartDataMenu" || name == u"mnuFile") cancel = true;
    });

    Tool& print = at("mnuProperty", "mnuChartPrint");
    // A caption changed before the pop-up opens appears in the shown menu's action text.
    print.setCaption(QStringLiteral("챠트 인쇄하기(P)..."));
    Band& property = *bar.band(u"mnuProperty");
    ASSERT_TRUE(property.PopupMenu(QPoint(20, 20)));
    ASSERT_NE(property.menu(), nullptr);
    EXPECT_TRUE(property.menu()->isVisible());
    EXPECT_EQ(print.action()->text(), QStringLiteral("챠트 인쇄하기(P)..."));
    EXPECT_TRUE(property.menu()->actions().contains(print.action()));
    print.action()->trigger();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].band, QStringLiteral("mnuProperty"));
    property.menu()->close();

    // Refused by the handler, so PopupMenu answers false and the menu stays hidden.
    EXPECT_FALSE(bar.band(u"mnuChartDataMenu")->PopupMenu(QPoint(20, 20)));
    EXPECT_FALSE(bar.band(u"mnuChartDataMenu")->menu()->isVisible());
    EXPECT_FALSE(bar.band(u"mnuContext")->PopupMenu(QPoint(20, 20)));   // no tools
    EXPECT_FALSE(bar.band(u"barStandard")->PopupMenu(QPoint(20, 20)));  // not a menu
    // Only two BandOpen calls, mnuProperty and mnuChartDataMenu: the empty band and the toolbar
    // are refused before the question is ever asked.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QStringLiteral("mnuProperty"));

    // A drop-down refused while it opens closes again.
    QMenu* file = bar.band(u"mnuFile")->menu();
    // popup bypasses PopupMenu; the refusal is applied while the menu opens, so once the queued
    // events have run the menu is closed.
    file->popup(QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_FALSE(file->isVisible());
    EXPECT_EQ(opened.back(), QStringLiteral("mnuFile"));
}

// A run-time band is added before attach and docked by it. It is later removed with its dock and
// its hosted window, and it can be added again after removal.
TEST_F(CommandBarTest, WindowBandDocksAtTheBottomAndIsRemovedByName) {
    const QString bandName = QStringLiteral("DockToBand_SessionDoc");
    const QString toolName = QStringLiteral("DockToTool_SessionDoc");
    const QString caption = QStringLiteral("세션 창(Session)");
    // A band added before the window is attached is docked by attach.
    QPointer<QPlainTextEdit> log = new QPlainTextEdit;
    ASSERT_NE(bar.addWindowBand(bandName, toolName, caption, log, true), nullptr);
    attach();
    auto* dock = window.findChild<QDockWidget*>(bandName);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(window.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->widget(), log.data());
    EXPECT_EQ(dock->windowTitle(), caption);
    Band& band = *bar.band(bandName);
    EXPECT_EQ(band.Caption(), caption);
    ASSERT_NE(band.tool(toolName), nullptr);
    EXPECT_EQ(band.tool(toolName)->kind(), ToolKind::HostedWindow);
    EXPECT_EQ(band.tool(toolName)->widget(), log.data());

    // The band's Visible drives the dock; closing the dock writes back into the band.
    band.setVisible(false);
    EXPECT_TRUE(dock->isHidden());
    band.setVisible(true);
    EXPECT_FALSE(dock->isHidden());
    window.show();
    dock->close();  // the user's close box hides the band
    EXPECT_FALSE(band.Visible());

    // A second band with the same name is refused with nullptr. The editor passed here is parented
    // to the window, so the window still deletes it.
    EXPECT_EQ(bar.addWindowBand(bandName, toolName, caption, new QPlainTextEdit(&window), true),
              nullptr);
    // Stored bands cannot be removed, only run-time ones.
    EXPECT_FALSE(bar.removeBand(u"mnuFile"));
    QPointer<QDockWidget> gone = dock;
    EXPECT_TRUE(bar.removeBand(bandName));
    EXPECT_EQ(bar.band(bandName), nullptr);
    EXPECT_FALSE(bar.removeBand(bandName));
    // The dock and the editor are gone only after the posted deferred deletions run, so those are
    // flushed before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(log.isNull());

    // Docked again after a cancelled quit, hidden.
    Band* again = bar.addWindowBand(bandName, toolName, caption, new QPlainTextEdit, false);
    ASSERT_NE(again, nullptr);
    auto* dock2 = window.findChild<QDockWidget*>(bandName);
    ASSERT_NE(dock2, nullptr);
    EXPECT_TRUE(dock2->isHidden());
}

// The Window menu, filled as it opens, lists each MDI child with an &n prefix. An & in a title is
// doubled so it shows literally: R&D becomes "&2 R&&D".
TEST_F(CommandBarTest, WindowMenuListsTheOpenChildWindows) {
    auto* mdi = new QMdiArea;
    window.setCentralWidget(mdi);
    attach();
    for (const char* title : {"WorkSheet 1", "R&D"}) {
        QMdiSubWindow* sub = mdi->addSubWindow(new QWidget);
        sub->setWindowTitle(QString::fromUtf8(title));
    }
    QMenu* menu = bar.band(u"mnuWindow")->menu();
    menu->popup(QPoint(10, 10));
    QStringList texts;
    for (QAction* a : menu->actions()) {
        if (a->isVisible() && !a->isSeparator()) texts << a->text();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("&1 WorkSheet 1"))) << str(texts.join(u'|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("&2 R&&D"))) << str(texts.join(u'|'));
    menu->close();
    // Opening again lists each window once.
    menu->popup(QPoint(10, 10));
    // Counting texts that start with & finds the listed windows. A count of 2 after reopening
    // shows that the list is rebuilt rather than appended to.
    int listed = 0;
    for (QAction* a : menu->actions()) listed += a->text().startsWith(u'&') ? 1 : 0;
    EXPECT_EQ(listed, 2);
}

// The bar may be a member of the window, its child, or outlive it.
TEST(CommandBarLifetime, EitherTheBarOrTheWindowMayGoFirst) {
    // Both destruction orders are run, each with a hosted window band and a pop-up menu left open.
    for (const bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "window first" : "bar first");
        auto window = std::make_unique<QMainWindow>();
        auto bar = std::make_unique<CommandBar>();
        ASSERT_TRUE(bar->attach(window.get()));
        ASSERT_NE(bar->addWindowBand(QStringLiteral("DockToBand_SessionDoc"),
                                     QStringLiteral("DockToTool_SessionDoc"),
                                     QStringLiteral("세션 창(Session)"), new QPlainTextEdit, true),
                  nullptr);
        ASSERT_TRUE(bar->band(u"mnuWorkSheetMenu")->PopupMenu(QPoint(5, 5)));
        if (windowFirst) {
            // With the window destroyed, mainWindow answers null through its QPointer, and the
            // bar's model calls must not touch the deleted widgets.
            window.reset();
            EXPECT_EQ(bar->mainWindow(), nullptr);
            // The model keeps working without its widgets.
            bar->tool(u"barFormat", u"mnuFontName")->setText(QStringLiteral("굴림"));
            bar->tool(u"sb", u"mnuStatus")->setEnabled(false);
            bar->band(u"barStandard")->setVisible(false);
            bar->band(u"DockToBand_SessionDoc")->setVisible(false);
            // Ctrl+N still fires, through the mnuFile placement, which stays reachable even though
            // barStandard was just hidden.
            EXPECT_TRUE(bar->dispatchShortcut(QKeySequence(Qt::CTRL | Qt::Key_N)));
            EXPECT_TRUE(bar->removeBand(u"DockToBand_SessionDoc"));
            bar.reset();
        } else {
            bar.reset();
            window.reset();
        }
    }
    // With the bar as the window's child, attach works once and a second call is refused. Deleting
    // the window then deletes the bar as its Qt child.
    auto window = std::make_unique<QMainWindow>();
    auto* child = new CommandBar(window.get());
    ASSERT_TRUE(child->attach(window.get()));
    EXPECT_FALSE(child->attach(window.get()));
    window.reset();
}

}  // namespace
}  // namespace tarvo
