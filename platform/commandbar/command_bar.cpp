/*
 * Builds every band from the band layout table and binds keyboard shortcuts from the shortcut
 * table, recording for each tool name the bands its key may reach it on. It finds bands and tools
 * by name, adds and removes run-time bands that host a window, and decides whether a tool can be
 * reached by walking which enabled, visible tools open which bands. Clicks, shortcuts and combo
 * choices are turned into the ToolClick, ComboDrop and ComboSelChange signals; BandOpen lets
 * handlers cancel a menu before it shows.
 */
#include "platform/commandbar/command_bar.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace tarvo {
namespace {

QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Menus drop menus only a few levels deep; a longer chain of openers can only
// be a loop, which opens nothing.
constexpr int kMaxMenuDepth = 8;

}  // namespace

CommandBar::CommandBar(QObject* parent) : QObject(parent) {
    const auto layout = bandLayout();
    bands_.reserve(layout.size());
    for (const BandDef& def : layout) bands_.push_back(std::make_unique<Band>(*this, def));

    for (const ShortcutDef& def : shortcutLayout()) {
        const QString toolName = fromTable(def.tool);
        QString firstKey;
        for (std::string_view keyText : def.keys) {
            if (keyText.empty()) continue;
            const QKeySequence key =
                QKeySequence::fromString(fromTable(keyText), QKeySequence::PortableText);
            // A key already taken stays with its first tool: a key bound twice
            // would fire neither.
            if (key.isEmpty() || shortcuts_.contains(key)) continue;
            shortcuts_.insert(key, toolName);
            // Only the first key that binds is shown as the tool's shortcut text, in the
            // platform's own notation.
            if (firstKey.isEmpty()) firstKey = key.toString(QKeySequence::NativeText);
        }
        QStringList& placements = keyPlacements_[toolName];
        for (std::string_view bandName : def.placements) {
            if (bandName.empty()) continue;
            placements.append(fromTable(bandName));
            // The entry is recorded even when the band or tool is missing; dispatchShortcut skips
            // such entries.
            if (Tool* t = tool(placements.back(), toolName)) t->setShortcutText(firstKey);
        }
    }
}

CommandBar::~CommandBar() {
    // A hosted window that never got a dock is still ours.
    for (auto& b : bands_) {
        // A run-time band with a widget has its dock, which owns the hosted window; only
        // parentless hosted windows of undocked bands are deleted here.
        if (!b->isRuntime() || b->widget()) continue;
        for (const auto& t : b->tools()) {
            QWidget* w = t->widget();
            if (w && !w->parent()) delete w;
        }
    }
    // Actions may show the menus of other bands: all tools go first.
    for (auto& b : bands_) b->tools_.clear();
    bands_.clear();
}

QMainWindow* CommandBar::mainWindow() const { return window_.data(); }

Band* CommandBar::band(QStringView name) const {
    for (const auto& b : bands_) {
        if (b->Name() == name) return b.get();
    }
    return nullptr;
}

Tool* CommandBar::tool(QStringView bandName, QStringView toolName) const {
    Band* b = band(bandName);
    return b ? b->tool(toolName) : nullptr;
}

Tool* CommandBar::libraryTool(QStringView name) const {
    for (const LibraryAlias& alias : libraryAliases()) {
        // The first alias with the name decides; an alias whose band or tool is missing yields
        // nullptr.
        if (name == fromTable(alias.alias))
            return tool(fromTable(alias.band), fromTable(alias.tool));
    }
    return nullptr;
}

void CommandBar::RecalcLayout() {
    for (const auto& b : bands_) {
        if (QWidget* w = b->widget()) w->updateGeometry();
    }
}

void CommandBar::RefreshBars() {
    for (const auto& b : bands_) {
        if (QWidget* w = b->widget()) w->update();
    }
}

Band* CommandBar::addWindowBand(const QString& bandName, const QString& toolName,
                                const QString& caption, QWidget* hosted, bool visible) {
    // A null window, an empty name or a name already taken adds nothing and returns nullptr.
    if (!hosted || bandName.isEmpty() || band(bandName)) return nullptr;
    auto b = std::make_unique<Band>(*this, bandName, caption, BandKind::Other, visible);
    Tool& t = b->addTool(std::make_unique<Tool>(*b, toolName, caption, ToolKind::HostedWindow));
    t.widget_ = hosted;
    bands_.push_back(std::move(b));
    Band& added = *bands_.back();
    // The band is realised into the main window only when one is already set.
    if (window_) realiseWindowBand(added);
    return &added;
}

bool CommandBar::removeBand(QStringView name) {
    const auto it = std::find_if(bands_.begin(), bands_.end(),
                                 [name](const auto& b) { return b->Name() == name; });
    // Bands from the layout table cannot be removed, only run-time ones.
    if (it == bands_.end() || !(*it)->isRuntime()) return false;
    Band& b = **it;
    // The dock holds the hosted window; without a dock the window is ours.
    if (QWidget* dock = b.widget()) {
        if (auto* d = qobject_cast<QDockWidget*>(dock)) {
            // Cuts the dock's toggle action from this bar so the hide below and later toggles no
            // longer reach it once the band is gone.
            disconnect(d->toggleViewAction(), nullptr, this, nullptr);
        }
        dock->hide();
        // deleteLater defers destruction to the event loop, while the band itself is erased at
        // once.
        dock->deleteLater();
    } else {
        for (const auto& t : b.tools()) {
            if (QWidget* w = t->widget()) w->deleteLater();
        }
    }
    bands_.erase(it);
    return true;
}

bool CommandBar::bandOpenable(const Band& b, bool popupsOpen, int depth) const {
    // Bar kinds open when visible; a pop-up only when the caller allows pop-ups; the drop-down
    // kinds only through an opener. E.g. a SubMenu opened from a DropDown on a visible MenuBar:
    // SubMenu at depth 0, DropDown at 1, MenuBar at 2 returns true.
    if (depth > kMaxMenuDepth) return false;
    switch (b.kind()) {
        case BandKind::MenuBar:
        case BandKind::Toolbar:
        case BandKind::StatusBar:
        case BandKind::Other:
            return b.Visible();
        case BandKind::Popup:
            return popupsOpen;
        case BandKind::DropDown:
        case BandKind::SubMenu:
        case BandKind::Palette:
            break;
    }
    for (const auto& other : bands_) {
        for (const auto& opener : other->tools()) {
            if (opener->SubBand() == b.Name() && opener->Enabled() && opener->Visible() &&
                bandOpenable(*other, popupsOpen, depth + 1)) {
                return true;
            }
        }
    }
    return false;
}

bool CommandBar::isReachable(const Tool& t, bool popupsOpen) const {
    // The tool itself must be enabled and visible as well as every band on some chain that opens
    // its band.
    return t.Enabled() && t.Visible() && bandOpenable(t.band(), popupsOpen, 0);
}

QString CommandBar::shortcutTool(const QKeySequence& key) const { return shortcuts_.value(key); }

bool CommandBar::dispatchShortcut(const QKeySequence& key) {
    const QString name = shortcuts_.value(key);
    if (name.isEmpty()) return false;
    // Placements are tried in the order the table listed them; the first reachable one fires.
    for (const QString& bandName : keyPlacements_.value(name)) {
        Tool* t = tool(bandName, name);
        // Pop-ups count as closed, so a key never reaches a tool placed only on a pop-up band.
        if (t && isReachable(*t, false)) {
            activate(*t);
            return true;
        }
    }
    return false;
}

void CommandBar::activate(Tool& t) {
    // A click on a checked item must not toggle it: the check mark is the
    // program's to set.
    t.pushState();
    emit ToolClick(t);
}

bool CommandBar::clickTool(QStringView bandName, QStringView toolName) {
    Tool* t = tool(bandName, toolName);
    // Openers of a sub-band and tools of other kinds than Button or TextPane cannot be clicked
    // this way.
    if (!t || !t->SubBand().isEmpty()) return false;
    if (t->kind() != ToolKind::Button && t->kind() != ToolKind::TextPane) return false;
    if (!isReachable(*t, true)) return false;
    activate(*t);
    return true;
}

bool CommandBar::dropCombo(QStringView bandName, QStringView toolName) {
    Tool* t = tool(bandName, toolName);
    if (!t || t->kind() != ToolKind::Combo || !isReachable(*t, false)) return false;
    emit ComboDrop(*t);
    return true;
}

bool CommandBar::chooseComboText(QStringView bandName, QStringView toolName, const QString& text) {
    Tool* t = tool(bandName, toolName);
    if (!t || t->kind() != ToolKind::Combo || !isReachable(*t, false)) return false;
    comboChosen(*t, text);
    return true;
}

bool CommandBar::askBandOpen(const Band& b) {
    bool cancel = false;
    // Handlers cancel by setting the flag through the reference they receive.
    emit BandOpen(b.Name(), cancel);
    return !cancel;
}

void CommandBar::comboTextEdited(Tool& t, const QString& text) {
    if (!t.pushing_) t.text_ = text;
}

void CommandBar::comboChosen(Tool& t, const QString& text) {
    // The text is set before the signal, so handlers read the chosen text from the tool.
    t.setText(text);
    emit ComboSelChange(t);
}

void CommandBar::buildMenu(Band& b, QMenu& menu) {
    for (const auto& t : b.tools()) {
        QAction* a = t->action();
        if (!t->SubBand().isEmpty()) {
            Band* sub = band(t->SubBand());
            // sub->menu() gives nullptr for a missing, empty or non-menu band, or one already
            // being built up the chain; the action then gets no submenu.
            if (QMenu* subMenu = sub ? sub->menu() : nullptr) a->setMenu(subMenu);
        }
        menu.addAction(a);
    }
    QMenu* shown = &menu;
    // Capturing b by reference holds because the band owns this menu through menu_.
    connect(shown, &QMenu::aboutToShow, this, [this, &b, shown] {
        // A pop-up asked BandOpen before it was shown.
        if (menuBeingPoppedUp_ != shown && !askBandOpen(b)) {
            // The close is queued so it runs after the showing under way completes.
            QMetaObject::invokeMethod(shown, &QMenu::close, Qt::QueuedConnection);
            return;
        }
        // Refilled on every showing, so the list matches the sub-windows open at that moment.
        b.refillWindowList();
    });
}

}  // namespace tarvo
