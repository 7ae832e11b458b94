// The viewer as a user meets it: the view and its keys, the frame's commands,
// the status bar and the about box.
#include "glyphtest/glyphtest_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <vector>

#include "glyphtest/about_dialog.h"

namespace glyphtest {
namespace {

// Fixture icon files live in an icons folder inside the directory named by an environment
// variable; when the variable is unset the path starts at /icons/.
QString fixturePath(const char* name) {
    return qEnvironmentVariable("TARVO_FIXTURES") + QStringLiteral("/icons/") +
           QString::fromLatin1(name);
}

// An icon source that remembers what it was asked for and answers a red
// square for every identifier in `shown`.
struct RecordingIcons {
    // Every identifier the view asked for, in order. Tests clear it before the step they watch, so
    // back() is the latest request.
    std::vector<std::uint16_t> asked;
    // Identifiers answered with the red square; any other identifier gets a null image, which the
    // view draws as nothing.
    std::vector<std::uint16_t> shown;

    IconSource source() {
        // The lambda captures this, so the RecordingIcons must outlive every view that holds this
        // source.
        return [this](std::uint16_t id) {
            asked.push_back(id);
            QImage red(16, 16, QImage::Format_ARGB32);
            red.fill(Qt::red);
            return std::find(shown.begin(), shown.end(), id) != shown.end() ? red : QImage();
        };
    }
};

// The view's picture in its own client coordinates.
QImage clientPicture(ChildView& view) {
    // Grabbing renders the widget at once, running paintEvent and so calling the icon source, even
    // when the widget is not shown. contentsRect drops the frame border, so (0,0) is the client
    // corner that kIconPlace and kTextPlace are measured from.
    return view.grab(view.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Any pixel with a gray level under 100 counts as ink. The loops are inclusive because right() and
// bottom() are the last pixel, not one past it.
bool hasDarkPixel(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

TEST(ChildView, ArrowKeysStepTheIndexAndTheIdentifierIsItsLow16Bits) {
    // Counts start from the first index, 101. Pressing left 102 times ends at -1, whose low 16
    // bits give 65535. Pressing right 65536 times ends at 65637, which is 101 + 65536, so
    // identifier 101 is asked for again. Keys other than the arrows leave the index alone.
    const struct {
        const char* what;
        Qt::Key key;
        int presses;
        std::int32_t index;
        std::uint16_t id;
    } cases[] = {
        {"at start", Qt::Key_unknown, 0, 101, 101},
        {"left once", Qt::Key_Left, 1, 100, 100},
        {"right once", Qt::Key_Right, 1, 102, 102},
        {"left past 0", Qt::Key_Left, 102, -1, 65535},
        {"right past 65535", Qt::Key_Right, 65536, 65637, 101},
        {"space", Qt::Key_Space, 3, 101, 101},
        {"a letter", Qt::Key_A, 1, 101, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingIcons icons;
        ChildView view(icons.source());
        view.resize(300, 200);
        // keyClick sends the press and the release straight to the view, so no window needs to be
        // shown.
        for (int i = 0; i < c.presses; ++i) QTest::keyClick(&view, c.key);
        EXPECT_EQ(view.iconIndex(), c.index);
        EXPECT_EQ(view.indexText(), QStringLiteral("IconIndex %1").arg(c.index));
        // Only requests made by the grab below are counted, so back() is the identifier painted
        // for the final index.
        icons.asked.clear();
        (void)clientPicture(view);
        ASSERT_FALSE(icons.asked.empty());
        EXPECT_EQ(icons.asked.back(), c.id);
    }
}

TEST(ChildView, EveryKeyRepaintsAndIsNotConsumed) {
    RecordingIcons icons;
    QWidget parent;
    auto* view = new ChildView(icons.source(), &parent);
    view->resize(300, 200);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Space, a letter, an arrow and a lone modifier must each trigger a repaint.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Q, Qt::Key_Left, Qt::Key_Control}) {
        SCOPED_TRACE(key);
        // Lets pending paints finish first, so the cleared list sees only the repaint this key
        // causes.
        QTest::qWait(20);
        icons.asked.clear();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        // After delivery the event is left unaccepted, so the view did not keep the key for
        // itself.
        EXPECT_FALSE(press.isAccepted());
        // update() only schedules a paint, so the test waits up to a second for the icon source to
        // be called.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !icons.asked.empty(); }, 1000));
    }
}

TEST(ChildView, PaintsTheIconAtTenTenAndTheTextBelowIt) {
    for (bool withIcon : {true, false}) {
        SCOPED_TRACE(withIcon);
        RecordingIcons icons;
        // Only identifier 101, the one the first index asks for, gets a picture.
        if (withIcon) icons.shown = {101};
        ChildView view(icons.source());
        view.resize(300, 200);
        const QImage picture = clientPicture(view);
        // A 16-pixel image fills the standard 32-pixel icon place.
        const QColor expected = withIcon ? QColor(Qt::red) : view.palette().base().color();
        // (10,10) and (41,41) are the first and last pixels of the 32-pixel place whose corner is
        // at (10,10); (42,42) and (9,9) lie just outside it.
        EXPECT_EQ(picture.pixelColor(10, 10), expected);
        EXPECT_EQ(picture.pixelColor(41, 41), expected);
        EXPECT_NE(picture.pixelColor(42, 42), QColor(Qt::red));
        EXPECT_NE(picture.pixelColor(9, 9), QColor(Qt::red));
        // The text starts at (10, 50) and nothing is drawn left of or above it.
        EXPECT_TRUE(hasDarkPixel(picture, QRect(10, 50, 100, 20)));
        // The strip left of x = 10, beside the text's rows, holds no ink, so the text does not
        // begin further left.
        EXPECT_FALSE(hasDarkPixel(picture, QRect(0, 44, 9, 30)));
    }
}

// A frame made by the program on a given icon file, with lock keys the test
// sets.
struct Viewer {
    // The lambda returns this field when called, so assigning to it changes what the frame reads
    // next.
    LockKeys locks;
    // Declared after locks, and its lambda points at this Viewer's own locks field.
    GlyphtestApp app;
    explicit Viewer(const QString& path, FrameResources resources = FrameResources::standard())
        : app(path, std::move(resources), [this] { return locks; }) {}
    CMainFrame& frame() { return *app.mainFrame(); }
};

TEST(Glyphtest, ShowsIcon101OfTheGivenFileAtStart) {
    Viewer viewer(fixturePath("icons64.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer.frame()));
    EXPECT_EQ(viewer.frame().windowTitle(), QStringLiteral("glyphtest"));
    // An empty status message shows the file was found and read.
    EXPECT_TRUE(viewer.frame().statusBar()->currentMessage().isEmpty());
    const QImage picture = clientPicture(*viewer.frame().view());
    // Icon 101 is drawn at its own 32 pixels: colour A at the top right,
    // colour B at the bottom left, the view's background through its
    // transparent quadrant.
    EXPECT_EQ(picture.pixel(41, 10), qRgb(0, 0, 200));
    EXPECT_EQ(picture.pixel(10, 41), qRgb(200, 0, 200));
    EXPECT_EQ(picture.pixelColor(10, 10), viewer.frame().view()->palette().base().color());
}

TEST(Glyphtest, AFileThatCannotBeShownIsSaidOnceAndTheIndexStillShows) {
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("junk.dll")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A few bytes that exist on disk but do not form a readable icon file. The missing case uses a
    // name that is never created in the empty temporary folder.
    junk.write("MZ but nothing more");
    junk.close();
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {dir.filePath(QStringLiteral("icon.dll")), QStringLiteral("아이콘 파일이 없습니다: ")},
        {junk.fileName(), QStringLiteral("아이콘 파일을 읽을 수 없습니다: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Viewer viewer(c.path);
        ASSERT_TRUE(viewer.app.InitInstance());
        // The expected message is the fixed text followed by the path as given.
        EXPECT_EQ(viewer.frame().statusBar()->currentMessage(), c.message + c.path);
        const QImage picture = clientPicture(*viewer.frame().view());
        EXPECT_TRUE(hasDarkPixel(picture, QRect(10, 50, 100, 20)));
        // No ink in the icon place shows that nothing is drawn there when no picture is available,
        // while the index text still appears.
        EXPECT_FALSE(hasDarkPixel(picture, QRect(10, 10, 32, 32)));
    }
}

TEST(Glyphtest, WithoutAPathTheFileInTheProgramsFolderIsRead) {
    EXPECT_EQ(GlyphtestApp::iconPathFrom({QStringLiteral("glyphtest")}),
              QCoreApplication::applicationDirPath() + QStringLiteral("/icon.dll"));
    EXPECT_EQ(GlyphtestApp::iconPathFrom({QStringLiteral("glyphtest"), QStringLiteral("/x/y.dll")}),
              QStringLiteral("/x/y.dll"));
}

TEST(Glyphtest, AFrameThatCannotBeMadeIsNotShown) {
    // Empty FrameResources are expected to make LoadFrame fail, so InitInstance returns before it
    // keeps or shows the frame.
    Viewer viewer(fixturePath("icons32.dll"), FrameResources{});
    EXPECT_FALSE(viewer.app.InitInstance());
    EXPECT_EQ(viewer.app.mainFrame(), nullptr);
    // Every top-level widget is checked, so a frame that was built and then dropped must not have
    // appeared in between.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

TEST(Glyphtest, CommandsWithoutAHandlerAreDisabledAndDoNothing) {
    Viewer viewer(fixturePath("icons32.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    CMainFrame& frame = viewer.frame();
    using namespace command;
    // These commands exist in the frame but have no handler.
    for (int id : {EditUndo, EditCut, EditCopy, EditPaste, FilePrint, NextPane, PrevPane}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(frame.action(id)->isEnabled());
    }
    for (int id : {AppAbout, AppExit, ViewToolBar, ViewStatusBar}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame.action(id)->isEnabled());
    }
    // Their keys reach the view, which only repaints.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    for (QKeyCombination keys :
         {Qt::CTRL | Qt::Key_C, Qt::SHIFT | Qt::Key_Insert, Qt::ALT | Qt::Key_Backspace,
          QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6}) {
        // Each combination is a shortcut of a disabled command, so the view receives the key. None
        // of them is an arrow, so the index stays at 101.
        QTest::keyClick(frame.view(), keys.key(), keys.keyboardModifiers());
    }
    EXPECT_EQ(frame.view()->iconIndex(), 101);
    // None of these keys, Alt+Backspace and F6 included, closes or hides the frame.
    EXPECT_TRUE(frame.isVisible());
}

TEST(Glyphtest, ViewMenuHidesAndShowsTheBarsAndChecksItsItems) {
    Viewer viewer(fixturePath("icons32.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    CMainFrame& frame = viewer.frame();
    const struct {
        int command;
        QWidget* bar;
    } bars[] = {{command::ViewToolBar, frame.toolBar()},
                {command::ViewStatusBar, frame.statusBar()}};
    for (const auto& b : bars) {
        SCOPED_TRACE(b.command);
        QAction* toggle = frame.action(b.command);
        EXPECT_TRUE(toggle->isChecked());
        // Triggering the checkable action flips both the bar's visibility and the check mark.
        toggle->trigger();
        EXPECT_FALSE(b.bar->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        EXPECT_TRUE(b.bar->isVisible());
        EXPECT_TRUE(toggle->isChecked());
    }
    // Hiding the tool bar some other way (its own context menu) unchecks the item too.
    frame.toolBar()->hide();
    EXPECT_FALSE(frame.action(command::ViewToolBar)->isChecked());
}

TEST(Glyphtest, ExitClosesTheFrame) {
    Viewer viewer(fixturePath("icons32.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    viewer.frame().action(command::AppExit)->trigger();
    EXPECT_FALSE(viewer.frame().isVisible());
}

TEST(Glyphtest, StatusBarShowsPromptsIdleTextAndLockKeys) {
    Viewer viewer(fixturePath("icons32.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    CMainFrame& frame = viewer.frame();
    EXPECT_EQ(frame.idlePane()->text(), QStringLiteral("준비"));
    EXPECT_TRUE(frame.idlePane()->isVisible());

    // A command's prompt covers the idle text while it is pointed at.
    frame.action(command::EditCopy)->showStatusText();
    EXPECT_EQ(frame.statusBar()->currentMessage(),
              QStringLiteral("선택 부분을 복사하여 클립보드에 넣습니다"));
    EXPECT_EQ(frame.action(command::EditCopy)->toolTip(), QStringLiteral("복사"));
    // Clearing the temporary message brings the idle pane back.
    frame.statusBar()->clearMessage();
    EXPECT_TRUE(frame.idlePane()->isVisible());
    // Menu items prompt too when their command is disabled.
    QAction* cut = frame.action(command::EditCut);
    QMenu* edit = nullptr;
    // Finds the menu that holds Cut by walking the menu bar's titles; if several matched, the last
    // one would be kept.
    for (QAction* title : frame.menuBar()->actions())
        if (title->menu() != nullptr && title->menu()->actions().contains(cut))
            edit = title->menu();
    ASSERT_NE(edit, nullptr);
    edit->popup(frame.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    // Hovering over a disabled item in an open popup must still show its prompt.
    QTest::mouseMove(edit, edit->actionGeometry(cut).center());
    EXPECT_EQ(frame.statusBar()->currentMessage(),
              QStringLiteral("선택 부분을 잘라내어 클립보드에 넣습니다"));
    edit->hide();
    EXPECT_TRUE(frame.idlePane()->isVisible());

    const struct {
        LockKeys locks;
        QStringList panes;
    } cases[] = {
        {{true, false, false}, {"CAP", "", ""}},
        {{false, true, true}, {"", "NUM", "SCRL"}},
        {{false, false, false}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        viewer.locks = c.locks;
        // The key press gives the frame a reason to read the lock keys again. The pane texts then
        // follow viewer.locks, not the real keyboard.
        QTest::keyClick(frame.view(), Qt::Key_CapsLock);
        QStringList panes;
        for (int i = 0; i < 3; ++i) panes << frame.indicatorPane(i)->text();
        EXPECT_EQ(panes, c.panes);
    }
    // The panes keep their width when their lock is off.
    for (int i = 0; i < 3; ++i) {
        QLabel* pane = frame.indicatorPane(i);
        // Each pane is at least as wide as its own label, so turning a lock on never resizes the
        // bar.
        EXPECT_GE(pane->minimumWidth(),
                  pane->fontMetrics().horizontalAdvance(QStringList{"CAP", "NUM", "SCRL"}[i]));
    }
}

// Runs `open` and, once the about box is up, hands it to `check` and closes it
// with `close`.
void withAboutBox(const std::function<void()>& open, const std::function<void(AboutDialog&)>& check,
                  const std::function<void(AboutDialog&)>& close) {
    bool seen = false;
    // The zero-delay timer fires inside the modal loop that open() starts, so the box is already
    // up when the lambda looks for it. The lambda must close the box, or open() never returns.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* about = qobject_cast<AboutDialog*>(w);
            if (about == nullptr || !about->isVisible()) continue;
            seen = true;
            EXPECT_TRUE(about->isModal());
            check(*about);
            close(*about);
            return;
        }
    });
    open();
    // seen stays false if open() returned without a visible about box ever appearing.
    EXPECT_TRUE(seen);
}

TEST(Glyphtest, AboutBoxOpensFromMenuAndToolBarAndCloses) {
    Viewer viewer(fixturePath("icons32.dll"));
    ASSERT_TRUE(viewer.app.InitInstance());
    CMainFrame& frame = viewer.frame();
    QToolButton* aboutButton = qobject_cast<QToolButton*>(
        frame.toolBar()->widgetForAction(frame.action(command::AppAbout)));
    ASSERT_NE(aboutButton, nullptr);
    // Each way of opening is paired with each way of closing: the OK button, Escape and close().
    const std::function<void()> opens[] = {
        [&] { frame.action(command::AppAbout)->trigger(); },
        [&] { aboutButton->click(); },
    };
    const std::function<void(AboutDialog&)> closes[] = {
        [](AboutDialog& d) { d.findChild<QPushButton*>(QStringLiteral("ok"))->click(); },
        [](AboutDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](AboutDialog& d) { d.close(); },
    };
    for (const auto& open : opens) {
        for (const auto& close : closes) {
            withAboutBox(
                open,
                [](AboutDialog& d) {
                    EXPECT_EQ(d.windowTitle(), QStringLiteral("glyphtest 정보"));
                    QStringList texts;
                    for (QLabel* l : d.findChildren<QLabel*>()) texts << l->text();
                    EXPECT_TRUE(texts.contains(QStringLiteral("glyphtest 버전 1.0")));
                    auto* ok = d.findChild<QPushButton*>(QStringLiteral("ok"));
                    ASSERT_NE(ok, nullptr);
                    EXPECT_EQ(ok->text(), QStringLiteral("확인"));
                    // Because it is the default button, the OK button is the one Enter activates.
                    EXPECT_TRUE(ok->isDefault());
                    // Everything lies inside the box.
                    for (QWidget* child : d.findChildren<QWidget*>())
                        EXPECT_TRUE(d.rect().contains(child->geometry()))
                            << child->objectName().toStdString();
                },
                close);
        }
    }
    // However the box is closed, the main frame stays open.
    EXPECT_TRUE(frame.isVisible());
}

}  // namespace
}  // namespace glyphtest
