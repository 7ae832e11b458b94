// The viewer's main window: menu, keyboard accelerators, a dockable tool bar,
// a status bar with command prompts and lock-key indicators, and the view.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <map>

#include "glyphtest/child_view.h"
#include "glyphtest/lock_keys.h"

class QLabel;
class QToolBar;

namespace glyphtest {

// Command identifiers of the menu, the tool bar and the accelerators.
namespace command {
inline constexpr int FilePrint = 57607;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
inline constexpr int ViewToolBar = 59392;
inline constexpr int ViewStatusBar = 59393;
}  // namespace command

// The pictures the frame is made with.
struct FrameResources {
    QPixmap toolBarImages;  // the buttons' images side by side, 16 x 15 pixels each
    QIcon icon;             // the program's icon: the frame's and the about box's

    static FrameResources standard();
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Lock keys are read through `locks` whenever a key is pressed or released.
    explicit CMainFrame(IconSource icons, LockKeyReader locks = readLockKeys);

    // Makes the menu, accelerators, tool bar, status bar and view. A part
    // that cannot be made writes a debug trace and the frame is not usable:
    // false.
    bool LoadFrame(const FrameResources& resources);

    ChildView* view() const { return m_view; }
    QToolBar* toolBar() const { return m_toolBar; }
    // The action of a command of the menu, tool bar or accelerators; nullptr
    // for other identifiers.
    QAction* action(int command) const;
    // The status bar's panes: the message pane's idle text, then the
    // indicators "CAP", "NUM" and "SCRL".
    QLabel* idlePane() const { return m_idlePane; }
    QLabel* indicatorPane(int i) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int OnCreate(const FrameResources& resources);
    void createActions();
    void createMenus();
    bool createToolBar(const QPixmap& images);
    void createStatusBar();
    void refreshIndicators();

    IconSource m_icons;
    LockKeyReader m_locks;
    ChildView* m_view = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_idlePane = nullptr;
    std::vector<QLabel*> m_indicators;
    std::map<int, QAction*> m_actions;
    QString m_menuPrompt;  // the prompt a disabled menu item put up
};

}  // namespace glyphtest
