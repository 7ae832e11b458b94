#include "app/shell/tarvo_main_mdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <algorithm>

#include "app/shell/analysis_kind.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/help_window.h"
#include "app/shell/info_dialogs.h"
#include "app/shell/lodding_form.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/pictures.h"
#include "app/shell/selection_dialog.h"
#include "app/shell/session_doc.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tool_sets.h"
#include "app/shell/window_arrangement.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

const QString kProgramCaption = QStringLiteral("Tarvo 2.0");
const QString kGreeting =
    QStringLiteral("Tarvo 2.0을 사용하여 주셔서 감사합니다. 도움말을 보시려면 <F1>을 누르세요");
const QString kQuitQuestion =
    QStringLiteral("열려있는 WorkSheet 또는 창이 있습니다\r\n\r정말로 종료하시겠습니까?");
const QString kSessionBand = QStringLiteral("DockToBand_SessionDoc");
const QString kSessionTool = QStringLiteral("DockToTool_SessionDoc");
// The style sheet that gives the program its blue look, and the help file,
// both in the program folder.
const QString kSkinFile = QStringLiteral("TarvoGUI.qss");
const QString kHelpFile = QStringLiteral("Tarvo 2.0.html");

const QStringList kFontSizes = {QStringLiteral(" 6"), QStringLiteral(" 7"), QStringLiteral(" 8"),
                                QStringLiteral(" 9"), QStringLiteral("10"), QStringLiteral("11"),
                                QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                                QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                                QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"),
                                QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")};

// Desktop programs that stand in for the calculator and the text editor.
const QStringList kCalculators = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                  QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
                                  QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
const QStringList kTextEditors = {QStringLiteral("gnome-text-editor"),
                                  QStringLiteral("gedit"),
                                  QStringLiteral("kate"),
                                  QStringLiteral("kwrite"),
                                  QStringLiteral("mousepad"),
                                  QStringLiteral("xed"),
                                  QStringLiteral("pluma"),
                                  QStringLiteral("leafpad"),
                                  QStringLiteral("xedit")};

// Strips one pair of surrounding quotes from a command-line argument, as a
// shell association passes a path with blanks.
QString unquote(QString path) {
    path = path.trimmed();
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) {
        path = path.mid(1, path.size() - 2);
    }
    return path;
}

}  // namespace

// Routes a close request of an MDI frame through its window's close handler.
class ChildCloseFilter : public QObject {
public:
    ChildCloseFilter(TarvoMainMDI& main, ChildWindow* window)
        : QObject(window), main_(main), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        if (!main_.onChildCloseRequest(window_)) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    TarvoMainMDI& main_;
    ChildWindow* window_;
};

// The menu bar takes the keyboard for Alt and a menu's letter, and when it lets go of its
// highlight it gives the keyboard back only to the widget it took it from, if it still knows
// one. It forgets that widget when a menu is opened by its letter while the bar is highlighted
// already (Alt+F, Esc, Alt+F), and after the Esc that ends the highlight it keeps the keyboard
// itself, unhighlighted, and every key is lost. So whenever the bar holds the keyboard with no
// menu open and nothing highlighted, the keyboard goes to the active window, and a key that
// finds the bar so goes there with it.
class MenuBarKeyboard : public QObject {
public:
    MenuBarKeyboard(TarvoMainMDI& main, QMenuBar& bar) : QObject(&bar), main_(main), bar_(bar) {
        bar.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (holdsKeyboardIdle()) {
                    main_.keyboardToActiveWindow();
                    QWidget* home = QApplication::focusWidget();
                    if (!home || home == &bar_) return false;
                    QCoreApplication::sendEvent(home, event);
                    return true;
                }
                settleLater();
                return false;
            case QEvent::KeyRelease:
                settle();
                return false;
            case QEvent::FocusIn:
                settleLater();
                return false;
            case QEvent::StatusTip:
                // A menu's tips speak while it is open; once it has closed, the status bar says
                // again what it said before.
                if (static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
                    main_.statusBar()->showMessage(main_.restingStatus());
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

private:
    bool holdsKeyboardIdle() const {
        return bar_.hasFocus() && !bar_.activeAction() && !QApplication::activePopupWidget();
    }
    void settle() {
        if (holdsKeyboardIdle()) main_.keyboardToActiveWindow();
    }
    // The bar's own handling of the event may end its highlight: looked at once it has finished.
    void settleLater() {
        QMetaObject::invokeMethod(
            this, [this] { settle(); }, Qt::QueuedConnection);
    }

    TarvoMainMDI& main_;
    QMenuBar& bar_;
};

TarvoMainMDI::TarvoMainMDI(QString programFolder, QWidget* parent)
    : QMainWindow(parent),
      programFolder_(std::move(programFolder)),
      bar_(std::make_unique<CommandBar>()) {
    setObjectName(QStringLiteral("TarvoMainMDI"));
    setCaption(kProgramCaption);
    setWindowIcon(QIcon(drawProgramIcon(64)));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &TarvoMainMDI::onSubWindowActivated);

    bar_->attach(this);
    connect(bar_.get(), &CommandBar::ToolClick, this, &TarvoMainMDI::TarvoMDI_ToolClick);
    connect(bar_.get(), &CommandBar::BandOpen, this, [](const QString& band, bool& cancel) {
        // The control's own customisation pop-up never opens.
        if (band == QStringLiteral("SysCustomize")) cancel = true;
    });
    connect(bar_.get(), &CommandBar::ComboDrop, this, [this](const Tool& tool) {
        if ((tool.Name() == QStringLiteral("mnuFontName") ||
             tool.Name() == QStringLiteral("mnuFontSize")) &&
            !FontListsFilled) {
            FillFontCombos();
            FontListsFilled = true;
        }
    });
    connect(bar_.get(), &CommandBar::ComboSelChange, this, [this](const Tool& tool) {
        // A font chosen in a tool-bar box is a command like any other: it acts on the cell as
        // the user sees it, and the keyboard goes back to the sheet.
        if (commitTypedEntry())
            ApplyFontCombo(tool.Name());
        else if (TarvoDoc* doc = activeWorkSheet())
            mirrorFontCombos(
                *bar_, doc->sheet().format(doc->sheet().ActiveCol(), doc->sheet().ActiveRow()));
        keyboardToActiveWindow();
    });
    if (auto* menus = qobject_cast<QMenuBar*>(menuWidget()))
        menuBarKeyboard_ = new MenuBarKeyboard(*this, *menus);
    bindFrameCommands();
}

TarvoMainMDI::~TarvoMainMDI() {
    // Nothing may call back into this half-destroyed window: the menu bar's
    // keyboard watch goes, the MDI area, the command bar and the child windows
    // lose their connections first, and the children go while the main window
    // is still whole.
    delete menuBarKeyboard_;
    disconnect(mdi_, nullptr, this, nullptr);
    bar_->disconnect(this);
    for (ChildWindow* w : windows_) {
        w->disconnect(this);
        if (w->frame()) w->frame()->disconnect(this);
    }
    // The title bar is left as it is while the window area goes.
    showingCaption_ = true;
    windows_.clear();
    delete mdi_;
    mdi_ = nullptr;
    delete help_;
    delete splash_;
    delete selection_;
}

void TarvoMainMDI::MDIForm_Load(const QStringList& arguments) {
    // 1. The skin: a style sheet in the program folder, applied when present.
    QFile skin(QDir(programFolder_).filePath(kSkinFile));
    if (skin.open(QIODevice::ReadOnly)) setStyleSheet(QString::fromUtf8(skin.readAll()));

    // 2. The session window, docked at the bottom edge.
    dockSessionWindow(true);

    // 3. Maximised.
    setWindowState(windowState() | Qt::WindowMaximized);

    // 4. The log box.
    session_->setLocked(true);
    session_->setText(kGreeting);
    session_->setLogFont(QStringLiteral("굴림"));
    session_->setLogVisible(false);

    // 5. Bands.
    setBandVisible(*bar_, kSessionBand, false);
    setBandVisible(*bar_, QStringLiteral("barStandard"), true);
    // The status bar's date pane shows the day the program runs.
    if (Tool* date = bar_->tool(QStringLiteral("sb"), QStringLiteral("mnuDate"))) {
        date->setCaption(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    bar_->RecalcLayout();

    // 6-7.
    CreateFirstWorkSheet();
    SyncViewMenuChecks();

    // 8. The splash, hidden again by its own timer.
    splash_ = new LoddingForm;
    splash_->show();
    splash_->timer()->start();

    // 9. A document named on the command line replaces the start-up worksheet
    // only when it opens; on failure the worksheet stays.
    if (!arguments.isEmpty()) {
        const QString path = unquote(arguments.first());
        if (!path.isEmpty() && FileOpenFromCommand) {
            const QString previousPath = state_.DocumentPath;
            state_.DocumentPath = path;
            if (!FileOpenFromCommand(path)) state_.DocumentPath = previousPath;
        }
    }

    // 10.
    helpFile_ = QDir(programFolder_).filePath(kHelpFile);
}

void TarvoMainMDI::dockSessionWindow(bool visible) {
    session_ = new SessionDoc;
    bar_->addWindowBand(kSessionBand, kSessionTool, SessionDoc::caption(), session_, visible);
}

// ---------------------------------------------------------------------------
// Windows

QMdiSubWindow* TarvoMainMDI::addChildWindow(ChildWindow* window, bool maximised, bool show) {
    auto* frame = new QMdiSubWindow;
    frame->setWidget(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowTitle(window->caption());
    frame->setWindowIcon(windowIcon());
    frame->installEventFilter(new ChildCloseFilter(*this, window));
    window->setFrame(frame);
    // Maximising, restoring or renaming the window changes the title bar.
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &TarvoMainMDI::showCaption);
    connect(frame, &QWidget::windowTitleChanged, this, &TarvoMainMDI::showCaption);
    windows_.push_back(window);
    connect(window, &QObject::destroyed, this, [this, window] { std::erase(windows_, window); });
    mdi_->addSubWindow(frame);
    frame->resize(px(8730), px(4785));
    frame->move(px(60), px(450));
    // A window added hidden stays hidden, whatever its state, until its
    // creator has filled it and shows it.
    if (show) {
        if (maximised)
            frame->showMaximized();
        else
            frame->show();
        activateChild(window);
    }
    return frame;
}

void TarvoMainMDI::activateChild(ChildWindow* window) {
    if (!window || !window->frame()) return;
    if (window->frame()->isHidden()) window->frame()->show();
    mdi_->setActiveSubWindow(window->frame());
    // The MDI area reports activation only while the frame window itself is
    // active; the handlers must run in every case.
    onSubWindowActivated(window->frame());
}

ChildWindow* TarvoMainMDI::activeChild() const { return activeChild_.data(); }

ChildWindow* TarvoMainMDI::activeDocument() const {
    for (ChildWindow* w : windows_) {
        if (w->hwnd() == state_.ActiveDocHwnd) return w;
    }
    return nullptr;
}

TarvoDoc* TarvoMainMDI::activeWorkSheet() const {
    return qobject_cast<TarvoDoc*>(activeChild_.data());
}

void TarvoMainMDI::onSubWindowActivated(QMdiSubWindow* sub) {
    showCaption();
    ChildWindow* next = sub ? qobject_cast<ChildWindow*>(sub->widget()) : nullptr;
    // A null report comes when the frame loses focus to a dialog; the active
    // child stays what it was.
    if (!next) return;
    // The status bar speaks of the window in front: why a text typed in another window was
    // refused waits there with it.
    statusBar()->showMessage(grid::SheetView::pendingRefusalIn(*next));
    if (next == activeChild_) return;
    if (ChildWindow* previous = activeChild_.data()) previous->Form_Deactivate();
    activeChild_ = next;
    next->Form_Activate();
}

bool TarvoMainMDI::onChildCloseRequest(ChildWindow* window) {
    // A window closes with what was typed in it; quitting takes everything down as it is.
    if (state_.AnalysisKind != akQuitting && !grid::SheetView::commitEdits(*window)) return false;
    if (!window->Form_QueryUnload()) return false;
    if (activeChild_ == window) activeChild_ = nullptr;
    window->Form_Unload();
    std::erase(windows_, window);
    return true;
}

void TarvoMainMDI::EnterNoDocumentState(ChildWindow* closing) {
    // The reset belongs to the last document or result window only; dialogs
    // and the permanent windows do not count.
    const bool last = windows_.size() == 1 && windows_.front() == closing;
    if (!last) return;
    setCaption(kProgramCaption);
    switchToolsForNoDocument(*bar_);
}

void TarvoMainMDI::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption();
}

void TarvoMainMDI::showCaption() {
    if (showingCaption_) return;
    const QScopedValueRollback guard(showingCaption_, true);
    QString title = caption_;
    const QMdiSubWindow* sub = mdi_ ? mdi_->currentSubWindow() : nullptr;
    if (sub && sub->isMaximized() && !sub->isHidden() && !sub->windowTitle().isEmpty())
        title += QStringLiteral(" - [") + sub->windowTitle() + QLatin1Char(']');
    if (windowTitle() != title) setWindowTitle(title);
}

void TarvoMainMDI::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised window writes the title bar from a copy of the caption it
    // took when it was maximised, and writes that copy back when it is
    // restored or goes, also after the caption has changed; the title bar
    // always returns to the caption kept here.
    if (event->type() == QEvent::WindowTitleChange) showCaption();
}

// ---------------------------------------------------------------------------
// Session log

void TarvoMainMDI::AppendSessionText(const QString& message) {
    if (!session_) dockSessionWindow(false);
    session_->append(message);
}

QString TarvoMainMDI::sessionText() const { return session_ ? session_->text() : QString(); }

void TarvoMainMDI::ToggleSessionWindow() {
    if (!session_) return;
    const bool shown = bandVisible(*bar_, kSessionBand);
    session_->setLogVisible(!shown);
    setBandVisible(*bar_, kSessionBand, !shown);
    bar_->RecalcLayout();
}

// ---------------------------------------------------------------------------
// Worksheets

void TarvoMainMDI::NewWorkSheetCommand() { NewWorkSheet(); }

// Steps shared by the New command and the start-up worksheet: created (its
// settings applied), numbered, captioned and given the sheet's font size.
TarvoDoc* TarvoMainMDI::createWorkSheet() {
    auto* doc = new TarvoDoc(*this);
    CurrentWorkSheet = doc;
    ++WorkSheetCount;
    doc->setKind(WindowKind::WorkSheet);
    doc->setCaption(QStringLiteral("WorkSheet ") + QString::number(WorkSheetCount));
    doc->sheet().setFontSize(grid::kAll, grid::kAll, 8.25f);
    doc->sheet().setUserColAction(0);
    return doc;
}

TarvoDoc* TarvoMainMDI::NewWorkSheet() {
    TarvoDoc* doc = createWorkSheet();
    switchToolsForDocumentOpened(*bar_);
    addChildWindow(doc, true);
    AppendSessionText(doc->caption() + QStringLiteral(" 생성되었습니다"));
    return doc;
}

void TarvoMainMDI::CreateFirstWorkSheet() {
    TarvoDoc* doc = createWorkSheet();
    addChildWindow(doc, true);
    AppendSessionText(doc->caption() + QStringLiteral(" 생성되었습니다"));
}

// ---------------------------------------------------------------------------
// Dispatcher

bool TarvoMainMDI::commitTypedEntry(bool everyWindow) {
    ChildWindow* active = activeChild();
    if (!everyWindow) return !active || grid::SheetView::commitEdits(*active);
    // A syllable still being composed belongs to the text it is typed into, and is judged with it.
    ui::commitComposition();
    // Every window gives what was typed in it; a text refused anywhere, found before or while
    // committing, stops the command, and its window comes forward, restored if it was
    // minimised, with the editor and the reason (the active window's first).
    ChildWindow* refused = nullptr;
    for (ChildWindow* w : std::vector<ChildWindow*>(windows_)) {
        if (grid::SheetView::pendingRefusalIn(*w).isEmpty() && grid::SheetView::commitEdits(*w))
            continue;
        if (!refused || w == active) refused = w;
    }
    if (!refused) return true;
    if (QMdiSubWindow* frame = refused->frame(); frame && frame->isMinimized()) frame->showNormal();
    activateChild(refused);
    grid::SheetView::commitEdits(*refused);  // tells why and gives the editor the keyboard
    return false;
}

QString TarvoMainMDI::restingStatus() const {
    const ChildWindow* child = activeChild();
    return child ? grid::SheetView::pendingRefusalIn(*child) : QString();
}

void TarvoMainMDI::keyboardToActiveWindow() {
    // Another window of the program in front (a dialog, the help) keeps the keyboard. While no
    // window is in front the active window is only noted as the one to take the keyboard when
    // the program comes back to the front.
    const QWidget* front = QApplication::activeWindow();
    if (!isVisible() || (front && front != this && front->isVisible()) ||
        QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    ChildWindow* child = activeChild();
    if (!child || !child->isVisible()) return;
    QWidget* home = child->focusWidget();
    if (!home || !home->isVisible() || !home->isEnabled()) {
        home = child;
        for (grid::SheetView* grid : child->findChildren<grid::SheetView*>()) {
            if (grid->isVisible()) {
                home = grid;
                break;
            }
        }
    }
    if (QApplication::focusWidget() != home) home->setFocus(Qt::OtherFocusReason);
}

void TarvoMainMDI::TarvoMDI_ToolClick(const Tool& tool) {
    const QByteArray name = tool.Name().toUtf8();
    const CommandRow* row = findCommandRow(std::string_view(name.constData(), name.size()));
    // Every command acts on the sheet as the user sees it: the cell being typed in is committed
    // first, and a text its cell refuses stops the command where the user can mend it.
    if (!commitTypedEntry(row && row->wholeDocument)) return;
    if (tool.Category() == QStringLiteral("Color")) {
        if (commands_.colorCommand()) commands_.colorCommand()(tool.DataValue());
        return;
    }
    if (!row) return;
    if (row->analysisKind) state_.AnalysisKind = *row->analysisKind;
    if (row->showsSignificanceBox) selectionDialog().showSignificanceBox();
    if (const Command* command = commands_.command(row->name)) (*command)();
    if (row->clearsFromDialogFlag) state_.FromDialogFlag = false;
    // The dialog is unloaded at the end of every use, also when the entry
    // refused the selection before showing it.
    unloadSelectionDialog();
}

void TarvoMainMDI::clickTool(const QString& name) {
    for (const auto& band : bar_->bands()) {
        if (Tool* t = band->tool(name)) {
            TarvoMDI_ToolClick(*t);
            return;
        }
    }
}

void TarvoMainMDI::bindFrameCommands() {
    commands_.bind("mnuNew", [this] { NewWorkSheetCommand(); });
    commands_.bind("mnuExit", [this] { ExitApplication(); });
    commands_.bind("mnuStandardToolbar", [this] { ToggleStandardToolbar(); });
    commands_.bind("mnuFormatToolbar", [this] { ToggleFormatToolbar(); });
    commands_.bind("mnuStatusBar", [this] { ToggleStatusBar(); });
    commands_.bind("mnuTileH", [this] { TileHorizontal(); });
    commands_.bind("mnuTileV", [this] { TileVertical(); });
    commands_.bind("mnuCascade", [this] { CascadeWindows(); });
    commands_.bind("mnuArrangeIcons", [this] { ArrangeMinimizedWindows(); });
    commands_.bind("mnuSelectAll", [this] { SelectAll(); });
    commands_.bind("mnuSession", [this] { ToggleSessionWindow(); });
    commands_.bind("mnuWorkSheetName", [this] { RenameWorkSheet(); });
    commands_.bind("mnuSheetHeaderName", [this] { RenameColumnTitle(); });
    commands_.bind("mnuDotplot", [this] { ShowVariableSelection(); });
    commands_.bind("mnuSimpleReg", [this] { ShowVariableSelection(); });
    commands_.bind("mnuOneway", [this] { ShowVariableSelection(); });
    commands_.bind("mnuTwoway", [this] { ShowVariableSelection(); });
    commands_.bind("mnuInformation", [this] { ShowInformation(); });
    commands_.bind("mnuContents", [this] { HelpContents(); });
    commands_.bind("mnuCal", [this] { StartCalculator(); });
    commands_.bind("mnuMemo", [this] { StartTextEditor(); });
}

// ---------------------------------------------------------------------------
// Quit

bool TarvoMainMDI::askQuit() {
    return ui::messageBox(kQuitQuestion, QStringLiteral("확인"), ui::Icon::Question,
                          ui::Buttons::OkCancel) == ui::Answer::Ok;
}

void TarvoMainMDI::ExitApplication() {
    if (!windows_.empty() && !askQuit()) return;
    quitConfirmed_ = true;
    close();
}

void TarvoMainMDI::closeEvent(QCloseEvent* event) {
    // The close box is the quit command: a text refused in any window stops it there.
    if (!quitConfirmed_ && !commitTypedEntry(true)) {
        event->ignore();
        return;
    }
    const std::optional<int> previousKind = state_.AnalysisKind;
    state_.AnalysisKind = akQuitting;
    // The question comes before anything is torn down, so that Cancel leaves
    // the session log and every window as they were.
    if (!windows_.empty() && !quitConfirmed_ && !askQuit()) {
        state_.AnalysisKind = previousKind;
        event->ignore();
        return;
    }
    quitConfirmed_ = true;
    if (session_) {
        bar_->removeBand(kSessionBand);
        session_ = nullptr;
        bar_->RecalcLayout();
        bar_->RefreshBars();
    }
    // Worksheets close without their own question while quitting.
    for (ChildWindow* w : std::vector<ChildWindow*>(windows_)) {
        if (w->frame())
            w->frame()->close();
        else
            w->requestClose();
    }
    // MDIForm_Unload: the windows outside the MDI area go too.
    if (splash_) splash_->close();
    if (help_) help_->close();
    unloadSelectionDialog();
    event->accept();
}

// ---------------------------------------------------------------------------
// View, windows and fonts

void TarvoMainMDI::ToggleStandardToolbar() {
    const QString band = QStringLiteral("barStandard");
    setBandVisible(*bar_, band, !bandVisible(*bar_, band));
    setLibraryChecked(*bar_, QStringLiteral("miVStandardToolbar"), bandVisible(*bar_, band));
    bar_->RecalcLayout();
}

void TarvoMainMDI::ToggleFormatToolbar() {
    const QString band = QStringLiteral("barFormat");
    setBandVisible(*bar_, band, !bandVisible(*bar_, band));
    const bool shown = bandVisible(*bar_, band);
    setLibraryChecked(*bar_, QStringLiteral("miVFormatToolbar"), shown);
    setLibraryEnabled(*bar_, QStringLiteral("miVFormatToolbar"), shown);
    bar_->RecalcLayout();
}

void TarvoMainMDI::ToggleStatusBar() {
    const QString band = QStringLiteral("sb");
    setBandVisible(*bar_, band, !bandVisible(*bar_, band));
    setLibraryChecked(*bar_, QStringLiteral("miVStatusBar"), bandVisible(*bar_, band));
    bar_->RecalcLayout();
}

void TarvoMainMDI::SyncViewMenuChecks() {
    setLibraryChecked(*bar_, QStringLiteral("miVStandardToolbar"),
                      bandVisible(*bar_, QStringLiteral("barStandard")));
    setLibraryChecked(*bar_, QStringLiteral("miVFormatToolbar"),
                      bandVisible(*bar_, QStringLiteral("barFormat")));
    setLibraryChecked(*bar_, QStringLiteral("miVStatusBar"),
                      bandVisible(*bar_, QStringLiteral("sb")));
}

namespace {
std::vector<QMdiSubWindow*> arrangeable(QMdiArea* mdi) {
    std::vector<QMdiSubWindow*> list;
    for (QMdiSubWindow* w : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible() && !w->isMinimized()) list.push_back(w);
    }
    return list;
}
}  // namespace

void TarvoMainMDI::TileHorizontal() {
    // One window above the other, each the full width.
    const auto list = arrangeable(mdi_);
    if (list.empty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int h = area.height() / static_cast<int>(list.size());
    int y = 0;
    for (QMdiSubWindow* w : list) {
        w->showNormal();
        w->setGeometry(0, y, area.width(), h);
        y += h;
    }
}

void TarvoMainMDI::TileVertical() {
    // Side by side, each the full height.
    const auto list = arrangeable(mdi_);
    if (list.empty()) return;
    const QRect area = mdi_->viewport()->rect();
    const int w = area.width() / static_cast<int>(list.size());
    int x = 0;
    for (QMdiSubWindow* sub : list) {
        sub->showNormal();
        sub->setGeometry(x, 0, w, area.height());
        x += w;
    }
}

void TarvoMainMDI::CascadeWindows() {
    // Qt's own cascade shrinks every window to its size hint, a few hundred pixels for a chart;
    // the windows keep a working size here instead, and the active one stays on top.
    std::vector<QMdiSubWindow*> list = arrangeable(mdi_);
    if (list.empty()) return;
    QMdiSubWindow* active = mdi_->activeSubWindow();
    const auto activeAt = std::find(list.begin(), list.end(), active);
    if (activeAt != list.end()) std::rotate(activeAt, activeAt + 1, list.end());
    std::vector<QSize> sizes;
    for (QMdiSubWindow* w : list) {
        w->showNormal();
        sizes.push_back(w->size());
    }
    const QStyle* style = list.front()->style();
    const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, list.front()) +
                     style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, list.front());
    const std::vector<QRect> places = cascadeGeometry(mdi_->viewport()->rect(), sizes, step);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->setGeometry(places[i]);
        list[i]->raise();
    }
    if (activeAt != list.end()) mdi_->setActiveSubWindow(list.back());
}

void TarvoMainMDI::ArrangeMinimizedWindows() {
    const QRect area = mdi_->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized()) continue;
        w->move(x, area.height() - w->height());
        x += w->width();
    }
}

void TarvoMainMDI::FillFontCombos() {
    if (Tool* names = bar_->tool(QStringLiteral("barFormat"), QStringLiteral("mnuFontName"))) {
        for (const QString& family : QFontDatabase::families()) names->AddComboItem(family);
    }
    if (Tool* sizes = bar_->tool(QStringLiteral("barFormat"), QStringLiteral("mnuFontSize"))) {
        for (const QString& size : kFontSizes) sizes->AddComboItem(size);
    }
}

void TarvoMainMDI::ApplyFontCombo(const QString& toolName) {
    const bool isName = toolName == QStringLiteral("mnuFontName");
    const bool isSize = toolName == QStringLiteral("mnuFontSize");
    if (!isName && !isSize) return;
    TarvoDoc* doc = activeWorkSheet();
    if (!doc) return;
    const QString value = toolText(*bar_, QStringLiteral("barFormat"), toolName);
    grid::CellFormat format;
    grid::FormatMember member = grid::FormatMember::Font;
    if (isName) {
        format.Font = value.toStdString();
    } else {
        const auto size = parseNumber(value);
        if (!size || *size <= 0) return;
        format.FontSize = static_cast<float>(*size);
        member = grid::FormatMember::FontSize;
    }
    grid::Sheet& sheet = doc->sheet();
    // The block in whichever direction it was dragged, -1 pairs for whole
    // rows, columns or the sheet, as one format record.
    if (sheet.IsBlockSelected()) {
        sheet.setFormatRange(sheet.SelBlockCol(), sheet.SelBlockRow(), sheet.SelBlockCol2(),
                             sheet.SelBlockRow2(), member, format);
    } else {
        sheet.setFormatRange(sheet.ActiveCol(), sheet.ActiveRow(), sheet.ActiveCol(),
                             sheet.ActiveRow(), member, format);
    }
}

// ---------------------------------------------------------------------------
// Small commands of the dispatcher

void TarvoMainMDI::SelectAll() {
    TarvoDoc* doc = activeWorkSheet();
    if (!doc) return;
    doc->sheet().SetSelection(0, 0, doc->sheet().MaxCols(), doc->sheet().MaxRows());
}

void TarvoMainMDI::RenameWorkSheet() {
    ChildWindow* window = activeChild();
    if (!window) return;
    state_.RenameText = window->caption();
    if (showWorkSheetNameDialog) showWorkSheetNameDialog();
}

void TarvoMainMDI::RenameColumnTitle() {
    TarvoDoc* doc = activeWorkSheet();
    if (!doc) return;
    grid::Sheet& sheet = doc->sheet();
    // With whole rows or the whole sheet selected the block has no first
    // column; the title renamed is the active column's.
    int col = sheet.SelBlockCol();
    if (col < 1) col = sheet.ActiveCol();
    state_.HeaderCol = col;
    state_.RenameText = QString::fromStdString(sheet.text(col, grid::kHeaderRow2));
    if (showHeaderNameDialog) showHeaderNameDialog();
}

void TarvoMainMDI::StartCalculator() {
    for (const QString& program : kCalculators) {
        if (ui::startProgram(program)) return;
    }
    ui::messageBox(QStringLiteral("계산기 프로그램을 찾을 수 없습니다"), QStringLiteral("안내"),
                   ui::Icon::Information, ui::Buttons::Ok);
}

void TarvoMainMDI::StartTextEditor() {
    for (const QString& program : kTextEditors) {
        if (ui::startProgram(program)) return;
    }
    ui::messageBox(QStringLiteral("메모장 프로그램을 찾을 수 없습니다"), QStringLiteral("안내"),
                   ui::Icon::Information, ui::Buttons::Ok);
}

void TarvoMainMDI::HelpContents() {
    if (!help_) help_ = new HelpWindow;
    help_->showContents(helpFile_);
}

void TarvoMainMDI::ShowInformation() {
    Information box(this);
    ui::execModal(box);
}

void TarvoMainMDI::ShowDeveloperInfo() {
    DeveloperInfo box(this);
    ui::execModal(box);
}

// ---------------------------------------------------------------------------
// File dialogs

QString TarvoMainMDI::fileDialogFolder() const {
    if (!lastFileFolder_.isEmpty() && QDir(lastFileFolder_).exists()) return lastFileFolder_;
    if (!state_.DocumentPath.isEmpty()) {
        const QString folder = QFileInfo(state_.DocumentPath).absolutePath();
        if (QDir(folder).exists()) return folder;
    }
    return QDir::homePath();
}

void TarvoMainMDI::noteFileUsed(const QString& path) {
    if (!path.isEmpty()) lastFileFolder_ = QFileInfo(path).absolutePath();
}

// ---------------------------------------------------------------------------
// Selection

bool TarvoMainMDI::normaliseSelection(const SelectionRules& rules) {
    TarvoDoc* doc = activeWorkSheet();
    if (!doc) return false;
    const grid::Sheet& sheet = doc->sheet();
    const RawSelection raw = rawSelectionOf(sheet);
    const SelectionOutcome outcome = NormaliseSelection(raw, rules);
    if (!outcome.accepted()) {
        if (!outcome.refusal.isEmpty()) {
            ui::messageBox(outcome.refusal, QStringLiteral("자료 확인"), ui::Icon::Warning,
                           ui::Buttons::Ok);
        }
        return false;
    }
    sel_ = *outcome.selection;
    return true;
}

void TarvoMainMDI::ShowVariableSelection() {
    TarvoDoc* doc = activeWorkSheet();
    if (!doc) return;
    const grid::Sheet& sheet = doc->sheet();
    const int kind = state_.AnalysisKind.value_or(0);
    const auto refuse = [](const QString& text) {
        ui::messageBox(text, QStringLiteral("자료 확인"), ui::Icon::Warning, ui::Buttons::Ok);
    };
    if (sheet.DataRowCnt() == 0 && sheet.DataColCnt() == 0) {
        refuse(kNoDataText);
        return;
    }
    if (kind == akTwoWayANOVA && std::abs(sheet.SelBlockCol2() - sheet.SelBlockCol()) < 2) {
        refuse(kThreeColumnsText);
        return;
    }
    SelectionRules rules;
    rules.columnsNeeded = 2;
    rules.tooFewColumnsText = kTwoColumnsText;
    rules.dialogEntry = true;
    // Both lists must offer a second column.
    rules.wholeSheetColumnsCounted = true;
    if (!normaliseSelection(rules)) return;

    QStringList entries;
    for (int c = sel_.colMin(); c <= sel_.colMax(); ++c) entries << QString::number(c);

    if (kind == akTwoWayANOVA) {
        if (showSelection2) showSelection2();
        return;
    }
    Selection& dialog = selectionDialog();
    dialog.setColumns(entries);
    if (kind == akScatter || kind == akRegression) {
        // Titles kept by column number, so a chosen column finds its own
        // title whichever way the block was dragged.
        state_.ColumnTitles.clear();
        state_.ColumnTitlesFirstCol = sel_.colMin();
        for (int c = sel_.colMin(); c <= sel_.colMax(); ++c) {
            state_.ColumnTitles << QString::fromStdString(sheet.text(c, grid::kHeaderRow2));
        }
        dialog.setCaptions(QStringLiteral("X축"), QStringLiteral("Y축"));
    } else if (kind == akOneWayANOVA) {
        dialog.setCaptions(QStringLiteral("인자변수"), QStringLiteral("반응변수"));
    }
    ui::execModal(dialog);
}

QString TarvoMainMDI::columnTitle(int col) const {
    const int index = col - state_.ColumnTitlesFirstCol;
    if (index < 0 || index >= state_.ColumnTitles.size()) return {};
    return state_.ColumnTitles.at(index);
}

Selection& TarvoMainMDI::selectionDialog() {
    if (!selection_) {
        Selection::Hooks hooks;
        hooks.appendSessionText = [this](const QString& line) { AppendSessionText(line); };
        hooks.runAnalysis = [this](int kind, bool fromDialog) {
            if (const DialogAnalysis* analysis = commands_.dialogAnalysis(kind))
                (*analysis)(fromDialog);
        };
        selection_ = new Selection(state_, std::move(hooks), this);
    }
    return *selection_;
}

void TarvoMainMDI::unloadSelectionDialog() {
    if (!selection_ || selection_->isVisible()) return;
    delete selection_;
    selection_ = nullptr;
}

}  // namespace tarvo
