/*
 * Builds the viewer's main window from constant tables: one QAction per command, placed in menus,
 * bound to extra keys and given tool-bar images, then a status bar with a message pane and three
 * lock-key panes. Each action is kept in m_actions by command identifier, and the menu, tool bar
 * and accelerator tables reach it only through action(), so createActions must run first. The
 * frame filters every event of the application, re-reading the lock keys on key presses, releases
 * and activation, and shows disabled menu items' prompts itself.
 */
#include "glyphtest/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QtDebug>
#include <utility>

namespace glyphtest {
namespace {

using namespace command;

// Who carries a command out. A command nobody carries out is shown disabled
// and does nothing.
enum class Handler { None, Frame, Application };

struct CommandInfo {
    int id;
    // The status-bar prompt, then after "\n" the tool tip; nullptr: neither.
    const char* strings;
    // Only None disables an action; of the enabled rows, this file connects AppExit and the two
    // view toggles.
    Handler handler;
};

constexpr CommandInfo kCommands[] = {
    {FilePrint, nullptr, Handler::None},
    {EditCopy, "선택 부분을 복사하여 클립보드에 넣습니다\n복사", Handler::None},
    {EditCut, "선택 부분을 잘라내어 클립보드에 넣습니다\n잘라내기", Handler::None},
    {EditPaste, "클립보드의 내용을 붙여 넣습니다\n붙여넣기", Handler::None},
    {EditUndo, "마지막으로 한 동작을 취소합니다\n실행 취소", Handler::None},
    {AppAbout, "프로그램 정보와 버전 정보, 저작권 정보를 표시합니다\n정보", Handler::Application},
    {AppExit, "응용 프로그램을 종료하기 위해 문서를 저장할 것인지 묻습니다\n종료", Handler::Frame},
    {NextPane, "다음 창으로 전환합니다\n다음 창", Handler::None},
    {PrevPane, "이전 창으로 전환합니다\n이전 창", Handler::None},
    {ViewToolBar, "도구 모음을 보이거나 감춥니다\n도구 모음 전환", Handler::Frame},
    {ViewStatusBar, "상태 표시줄을 표시하거나 감춥니다\n상태 표시줄 전환", Handler::Frame},
};

struct MenuItem {
    const char* menu;
    const char* text;  // "\t" comes before the shortcut's text; nullptr: a separator
    int command;
};

// Rows share a menu while their titles are equal; a new menu starts whenever the title changes, so
// one menu's rows must stay together or it would appear twice.
constexpr MenuItem kMenuItems[] = {
    {"파일(&F)", "종료(&X)", AppExit},
    {"편집(&E)", "취소(&U)\tCtrl+Z", EditUndo},
    {"편집(&E)", nullptr, 0},
    {"편집(&E)", "잘라내기(&T)\tCtrl+X", EditCut},
    {"편집(&E)", "복사(&C)\tCtrl+C", EditCopy},
    {"편집(&E)", "붙여넣기(&P)\tCtrl+V", EditPaste},
    {"보기(&V)", "도구 모음(&T)", ViewToolBar},
    {"보기(&V)", "상태 표시줄(&S)", ViewStatusBar},
    {"도움말(&H)", "glyphtest 정보(&A)...", AppAbout},
};

struct Accelerator {
    QKeyCombination keys;
    int command;
};

// createActions appends each row's key to its command's shortcuts, so EditCopy answers both Ctrl+C
// and Ctrl+Insert. Every command here must be in kCommands, or action() gives nullptr.
constexpr Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_C, EditCopy},        {Qt::CTRL | Qt::Key_Insert, EditCopy},
    {Qt::CTRL | Qt::Key_V, EditPaste},       {Qt::SHIFT | Qt::Key_Insert, EditPaste},
    {Qt::CTRL | Qt::Key_X, EditCut},         {Qt::SHIFT | Qt::Key_Delete, EditCut},
    {Qt::CTRL | Qt::Key_Z, EditUndo},        {Qt::ALT | Qt::Key_Backspace, EditUndo},
    {QKeyCombination(Qt::Key_F6), NextPane}, {Qt::SHIFT | Qt::Key_F6, PrevPane},
};

// Tool bar buttons in order; 0 is a separator. Each button takes the next
// image of the tool bar's picture.
constexpr int kToolBarButtons[] = {EditCut, EditCopy, EditPaste, 0, FilePrint, 0, AppAbout};
// Buttons take consecutive 16-pixel slices; FilePrint, the fourth image, takes x from 48 to 63.
constexpr QSize kButtonImageSize{16, 15};

constexpr const char* kIdleText = "준비";
constexpr const char* kIndicators[] = {"CAP", "NUM", "SCRL"};

// The status bar's indicators: the lock key each one shows.
constexpr bool LockKeys::*kIndicatorKeys[] = {&LockKeys::capsLock, &LockKeys::numLock,
                                              &LockKeys::scrollLock};

constexpr QSize kDefaultFrameSize{640, 480};

}  // namespace

CMainFrame::CMainFrame(IconSource icons, LockKeyReader locks)
    : m_icons(std::move(icons)), m_locks(std::move(locks)) {
    setWindowTitle(QStringLiteral("glyphtest"));
}

bool CMainFrame::LoadFrame(const FrameResources& resources) {
    setWindowIcon(resources.icon);
    if (OnCreate(resources) == -1) return false;
    resize(kDefaultFrameSize);
    return true;
}

int CMainFrame::OnCreate(const FrameResources& resources) {
    m_view = new ChildView(m_icons, this);
    setCentralWidget(m_view);
    // Keys go to the view whenever the frame has the focus.
    setFocusProxy(m_view);

    createActions();
    createMenus();
    if (!createToolBar(resources.toolBarImages)) {
        qDebug("Failed to create toolbar");
        return -1;
    }
    createStatusBar();
    // Installed on the whole application, so key events reach refreshIndicators whichever widget
    // has the focus.
    qApp->installEventFilter(this);
    refreshIndicators();
    return 0;
}

void CMainFrame::createActions() {
    for (const CommandInfo& c : kCommands) {
        auto* a = new QAction(this);
        if (c.strings != nullptr) {
            // A string without "\n" sets only the status tip, as value() gives an empty string for
            // the missing part.
            const QStringList parts = QString::fromUtf8(c.strings).split(u'\n');
            a->setStatusTip(parts.value(0));
            a->setToolTip(parts.value(1));
        }
        a->setEnabled(c.handler != Handler::None);
        // Accelerators work wherever the frame has the focus, also for the
        // commands that are in no menu.
        addAction(a);
        m_actions.emplace(c.id, a);
    }
    for (const Accelerator& k : kAccelerators) {
        QAction* a = action(k.command);
        // Appending keeps the keys earlier rows gave the same command.
        a->setShortcuts(a->shortcuts() << QKeySequence(k.keys));
    }
    connect(action(AppExit), &QAction::triggered, this, &QWidget::close);
}

void CMainFrame::createMenus() {
    QMenu* menu = nullptr;
    const char* title = nullptr;
    for (const MenuItem& item : kMenuItems) {
        if (title == nullptr || qstrcmp(title, item.menu) != 0) {
            title = item.menu;
            menu = menuBar()->addMenu(QString::fromUtf8(title));
            menu->installEventFilter(this);
            // A prompt of a disabled item goes with its menu.
            connect(menu, &QMenu::aboutToHide, this, [this] {
                // Cleared only if the prompt is still showing, so a message put up meanwhile
                // stays.
                if (!m_menuPrompt.isEmpty() && statusBar()->currentMessage() == m_menuPrompt)
                    statusBar()->clearMessage();
                m_menuPrompt.clear();
            });
        }
        if (item.text == nullptr) {
            menu->addSeparator();
            continue;
        }
        QAction* a = action(item.command);
        a->setText(QString::fromUtf8(item.text));
        a->setIconVisibleInMenu(false);
        menu->addAction(a);
    }
}

bool CMainFrame::createToolBar(const QPixmap& images) {
    // Five non-zero buttons need 5 images: a 100-pixel-wide picture holds 6, an 80-pixel one
    // exactly 5. A null picture has width 0, so it fails the count as well.
    const int imageCount = images.width() / kButtonImageSize.width();
    int nextImage = 0;
    for (int id : kToolBarButtons) nextImage += id != 0 ? 1 : 0;
    if (images.isNull() || images.height() < kButtonImageSize.height() || imageCount < nextImage)
        return false;

    m_toolBar = new QToolBar(QString::fromUtf8("도구 모음"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(kButtonImageSize);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    nextImage = 0;
    for (int id : kToolBarButtons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* a = action(id);
        a->setIcon(QIcon(images.copy(
            QRect(QPoint(nextImage++ * kButtonImageSize.width(), 0), kButtonImageSize))));
        m_toolBar->addAction(a);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    QAction* toggle = action(ViewToolBar);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::triggered, m_toolBar, &QWidget::setVisible);
    // Two-way link: the action shows or hides the bar, and the bar hiding by other means unchecks
    // the action.
    connect(m_toolBar, &QToolBar::visibilityChanged, toggle, &QAction::setChecked);
    return true;
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    // The message pane shows the idle text whenever no prompt covers it.
    m_idlePane = new QLabel(QString::fromUtf8(kIdleText), bar);
    bar->addWidget(m_idlePane, 1);
    for (const char* text : kIndicators) {
        auto* pane = new QLabel(bar);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Wide enough for its text, so the pane keeps its place while off.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QLatin1String(text)) +
                              2 * pane->fontMetrics().averageCharWidth());
        // Permanent widgets are not covered by showMessage, so the indicators stay visible while a
        // prompt shows.
        bar->addPermanentWidget(pane);
        m_indicators.push_back(pane);
    }

    QAction* toggle = action(ViewStatusBar);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    connect(toggle, &QAction::triggered, bar, &QWidget::setVisible);
}

QAction* CMainFrame::action(int command) const {
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

QLabel* CMainFrame::indicatorPane(int i) const {
    return i >= 0 && i < static_cast<int>(m_indicators.size())
               ? m_indicators[static_cast<std::size_t>(i)]
               : nullptr;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // A menu item's prompt shows while it is pointed at, also when the
    // command is disabled; the menu itself prompts only for enabled ones.
    if (event->type() == QEvent::MouseMove) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QAction* a =
                menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Enabled items are skipped because the menu prompts for them itself; m_menuPrompt
            // remembers the text so aboutToHide can take it down.
            if (a != nullptr && !a->isEnabled()) {
                m_menuPrompt = a->statusTip();
                statusBar()->showMessage(m_menuPrompt);
            }
        }
    }
    // Runs for every event in the application; activation re-reads the locks because they may have
    // changed while another program had the keyboard.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ApplicationActivate:
            refreshIndicators();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::refreshIndicators() {
    const LockKeys keys = m_locks ? m_locks() : LockKeys{};
    // Panes, kIndicators and kIndicatorKeys share one order. The member pointer picks each pane's
    // LockKeys field, and a lock that is off leaves its pane empty but still at its minimum width.
    for (std::size_t i = 0; i < m_indicators.size(); ++i)
        m_indicators[i]->setText(keys.*kIndicatorKeys[i] ? QLatin1String(kIndicators[i])
                                                         : QString());
}

}  // namespace glyphtest
