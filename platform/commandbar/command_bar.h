// The main window's command bar: menus, toolbars, palette, status bar and
// pop-up menus built from the stored layout (command_layout.h), addressed by
// band name and tool name. Every click, pop-up choice and shortcut ends in one
// signal, ToolClick, which the command dispatcher handles by the tool's name.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/commandbar/command_band.h"
#include "platform/commandbar/command_layout.h"
#include "platform/commandbar/command_tool.h"

class QMainWindow;
class QWidget;

namespace tarvo {

class CommandBar : public QObject {
    Q_OBJECT

public:
    explicit CommandBar(QObject* parent = nullptr);
    ~CommandBar() override;

    // Lookups answer nullptr for a name the bar does not hold.
    Band* band(QStringView name) const;
    Tool* tool(QStringView bandName, QStringView toolName) const;
    // The tool library: miVStandardToolbar, miVFormatToolbar and miVStatusBar
    // are the View-menu placements themselves, so a state set under the
    // library name shows on the menu item.
    Tool* libraryTool(QStringView name) const;
    std::span<const std::unique_ptr<Band>> bands() const { return bands_; }

    // Every change already shows at once; these keep the control's calls.
    void RecalcLayout();
    void RefreshBars();

    // Adds a band that hosts a whole window (the session window), docked at
    // the bottom edge of the main window; the band's Visible is the dock's
    // visibility. The bar takes ownership of the window. nullptr when a band of
    // that name exists already or the window is null.
    Band* addWindowBand(const QString& bandName, const QString& toolName, const QString& caption,
                        QWidget* hosted, bool visible);
    // Removes a band added at run time, with its dock and hosted window. The
    // stored bands cannot be removed. False when nothing was removed.
    bool removeBand(QStringView name);

    // Builds the menu bar (mnuMain), the toolbars barStandard and barFormat,
    // the status bar sb, the docks of run-time bands and the one shortcut
    // dispatcher on the window. Once per bar; false on a second call.
    bool attach(QMainWindow* window);
    QMainWindow* mainWindow() const;

    // Whether a user could click the placement now: it is enabled and
    // visible, and its band is open to the user (a shown bar, a menu whose
    // openers are enabled and visible up to a shown bar). Pop-up bands count
    // as open when popupsOpen is true, as they are while one is shown.
    bool isReachable(const Tool& tool, bool popupsOpen) const;

    // The tool a key runs, after the duplicate binding was resolved; empty
    // when the key is not a shortcut.
    QString shortcutTool(const QKeySequence& key) const;
    // Raises ToolClick for the key's tool when one of its keyed placements is
    // reachable (menus closed). True when a ToolClick was raised.
    bool dispatchShortcut(const QKeySequence& key);

    // Entries for the test harness; each acts exactly like the user's action
    // and refuses (false) what the user could not do.
    bool clickTool(QStringView bandName, QStringView toolName);
    bool dropCombo(QStringView bandName, QStringView toolName);
    bool chooseComboText(QStringView bandName, QStringView toolName, const QString& text);

signals:
    void ToolClick(const tarvo::Tool& tool);
    // Raised before a menu or pop-up band opens; setting cancel keeps it shut.
    void BandOpen(const QString& bandName, bool& cancel);
    void ComboDrop(const tarvo::Tool& tool);
    void ComboSelChange(const tarvo::Tool& tool);

private:
    friend class Band;
    friend class Tool;

    void activate(Tool& tool);
    bool bandOpenable(const Band& band, bool popupsOpen, int depth) const;
    bool askBandOpen(const Band& band);
    void buildMenu(Band& band, QMenu& menu);
    void realiseToolbar(Band& band);
    void realiseStatusBar(Band& band);
    void realiseMenuBar(Band& band);
    void realiseWindowBand(Band& band);
    void realiseCombo(Tool& tool, QWidget* parent);
    void installShortcuts();
    void comboTextEdited(Tool& tool, const QString& text);
    void comboChosen(Tool& tool, const QString& text);

    std::vector<std::unique_ptr<Band>> bands_;
    QHash<QKeySequence, QString> shortcuts_;     // key -> tool name
    QHash<QString, QStringList> keyPlacements_;  // tool name -> bands whose placement is keyed
    QPointer<QMainWindow> window_;
    QPointer<QMenu> menuBeingPoppedUp_;
};

}  // namespace tarvo
