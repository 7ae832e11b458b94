/*
 * A band of the command bar: it owns its tools, built in the order its table row lists them, and
 * builds its Qt menu lazily, once, through CommandBar::buildMenu. PopupMenu asks the bar's
 * BandOpen handlers before showing that menu and marks it on the bar, so the menu's own show
 * handler does not ask a second time. refillWindowList, run by that handler on each show, rebuilds
 * the entries for the main window's MDI sub-windows right after the band's WindowList tool.
 */
#include "platform/commandbar/command_band.h"

#include <QAction>
#include <QCursor>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "platform/commandbar/command_bar.h"

namespace tarvo {
namespace {

// The table's text is a string_view, so its length is passed explicitly rather than relying on a
// terminating null.
QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isMenuLike(BandKind kind) {
    return kind == BandKind::DropDown || kind == BandKind::SubMenu || kind == BandKind::Popup ||
           kind == BandKind::Palette;
}

}  // namespace

Band::Band(CommandBar& bar, const BandDef& def)
    : bar_(bar),
      name_(fromTable(def.name)),
      caption_(fromTable(def.caption)),
      kind_(def.kind),
      visible_(def.visible) {
    tools_.reserve(def.tools.size());
    for (const ToolDef& t : def.tools) tools_.push_back(std::make_unique<Tool>(*this, t));
}

Band::Band(CommandBar& bar, const QString& name, const QString& caption, BandKind kind,
           bool visible)
    : bar_(bar), name_(name), caption_(caption), kind_(kind), visible_(visible), runtime_(true) {}

Band::~Band() {
    // The tools' actions go before the menu that shows them.
    tools_.clear();
}

QWidget* Band::widget() const { return widget_.data(); }

Tool& Band::addTool(std::unique_ptr<Tool> tool) {
    tools_.push_back(std::move(tool));
    return *tools_.back();
}

void Band::setVisible(bool visible) {
    visible_ = visible;
    if (QWidget* w = widget_.data()) w->setVisible(visible);
}

Tool* Band::tool(QStringView name) const {
    for (const auto& t : tools_) {
        if (t->Name() == name) return t.get();
    }
    return nullptr;
}

QMenu* Band::menu() {
    // Only drop-down, sub-menu, pop-up and palette bands with at least one tool get a menu.
    if (!isMenuLike(kind_) || tools_.empty()) return nullptr;
    if (!menu_) {
        // A band that drops itself down, directly or through others, gets no
        // menu of its own inside its own menu.
        if (buildingMenu_) return nullptr;
        // menu_ is set only once building ends, so this flag is what stops buildMenu, when it asks
        // sub-bands for their menus, from recursing back into this band: that inner call returns
        // nullptr and the opener gets no submenu.
        buildingMenu_ = true;
        auto menu = std::make_unique<QMenu>();
        menu->setObjectName(name_);
        menu->setTitle(caption_);
        bar_.buildMenu(*this, *menu);
        menu_ = std::move(menu);
        buildingMenu_ = false;
    }
    return menu_.get();
}

bool Band::PopupMenu(const QPoint& globalPos) {
    QMenu* m = menu();
    if (!m) return false;
    if (!bar_.askBandOpen(*this)) return false;
    // Set around popup() so the menu's show handler in buildMenu knows BandOpen was already asked
    // for this showing.
    bar_.menuBeingPoppedUp_ = m;
    m->popup(globalPos);
    bar_.menuBeingPoppedUp_ = nullptr;
    return true;
}

bool Band::PopupMenu() { return PopupMenu(QCursor::pos()); }

void Band::refillWindowList() {
    // QPointer entries read null for actions already deleted elsewhere, and deleting null does
    // nothing.
    for (const QPointer<QAction>& a : windowListActions_) delete a.data();
    windowListActions_.clear();

    QMenu* m = menu_.get();
    const auto listTool = std::find_if(tools_.begin(), tools_.end(), [](const auto& t) {
        return t->kind() == ToolKind::WindowList;
    });
    // Only the first WindowList tool counts, and nothing is listed while it is hidden or the menu
    // was never built.
    if (!m || listTool == tools_.end() || !(*listTool)->Visible()) return;
    QMainWindow* window = bar_.mainWindow();
    auto* mdi = window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
    if (!mdi) return;
    const QList<QMdiSubWindow*> windows = mdi->subWindowList();
    if (windows.isEmpty()) return;

    const QList<QAction*> shown = m->actions();
    const qsizetype at = shown.indexOf((*listTool)->action());
    // Entries go before the action following the list tool; when the tool is last or not in the
    // menu, a null `before` appends them at the end.
    QAction* before = (at >= 0 && at + 1 < shown.size()) ? shown.at(at + 1) : nullptr;
    auto insert = [&](QAction* a) {
        m->insertAction(before, a);
        windowListActions_.emplace_back(a);
    };
    auto* separator = new QAction(m);
    separator->setSeparator(true);
    insert(separator);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows.at(i);
        QString title = sub->windowTitle();
        // Doubling & keeps a title from turning its letters into mnemonics; the leading &1, &2…
        // give each entry a numbered accelerator.
        title.replace(u'&', QStringLiteral("&&"));
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title), m);
        a->setCheckable(true);
        a->setChecked(sub == mdi->activeSubWindow());
        a->setEnabled((*listTool)->Enabled());
        // The QPointer lets a sub-window closed after the menu was filled be ignored instead of
        // activated.
        QObject::connect(a, &QAction::triggered, mdi, [mdi, target = QPointer<QMdiSubWindow>(sub)] {
            if (target) mdi->setActiveSubWindow(target);
        });
        insert(a);
    }
}

}  // namespace tarvo
