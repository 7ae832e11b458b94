// The Qt realisation of the command bar on the main window.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/commandbar/command_bar.h"

namespace tarvo {
namespace {

// The bands the main window shows; the other stored bands are reached as
// menus (drop-downs, sub-menus, palette, pop-ups) or are not shown at all.
constexpr QStringView kMenuBarBand = u"mnuMain";
constexpr QStringView kToolbarBands[] = {u"barStandard", u"barFormat"};
constexpr QStringView kStatusBarBand = u"sb";

// Widths that fit a font name and a size like "8.25".
constexpr int kFontNameComboWidth = 160;
constexpr int kFontSizeComboWidth = 60;
constexpr int kSwatchSize = 14;

// A combo box that tells the bar before its list drops down, so the list can
// be filled on first use, and reports Return in its edit field exactly once.
class ToolCombo : public QComboBox {
public:
    explicit ToolCombo(QWidget* parent) : QComboBox(parent) {
        setEditable(true);
        lineEdit()->installEventFilter(this);
    }
    std::function<void()> aboutToDrop;
    std::function<void()> returnPressed;

    void showPopup() override {
        if (aboutToDrop) aboutToDrop();
        QComboBox::showPopup();
    }

protected:
    // The edit field and the combo would each act on Return (one through its
    // own signal, the other by matching a listed entry); the key is taken here
    // so that a typed entry is reported once.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && returnPressed) {
                returnPressed();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }
};

// A status-bar pane; a click on it is a click on its tool.
class PaneLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked) {
            clicked();
        }
        QLabel::mouseReleaseEvent(event);
    }
};

QIcon swatch(std::int32_t value) {
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    if (value >= 0) {
        painter.setBrush(QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
        painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    } else {
        // "Automatic": the default text colour, drawn as an outlined letter box.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
        painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, 0, kSwatchSize, kSwatchSize), Qt::AlignCenter,
                         QStringLiteral("A"));
    }
    return QIcon(pixmap);
}

}  // namespace

bool CommandBar::attach(QMainWindow* window) {
    if (!window || window_) return false;
    window_ = window;
    // Palette tools show their colour.
    if (Band* palette = band(u"barColor")) {
        for (const auto& t : palette->tools()) t->action()->setIcon(swatch(t->DataValue()));
    }
    if (Band* b = band(kMenuBarBand)) realiseMenuBar(*b);
    for (QStringView name : kToolbarBands) {
        if (Band* b = band(name)) realiseToolbar(*b);
    }
    if (Band* b = band(kStatusBarBand)) realiseStatusBar(*b);
    for (const auto& b : bands_) {
        if (b->isRuntime()) realiseWindowBand(*b);
    }
    installShortcuts();
    return true;
}

void CommandBar::realiseMenuBar(Band& b) {
    auto* bar = new QMenuBar(window_);
    bar->setObjectName(b.Name());
    for (const auto& t : b.tools()) {
        QAction* a = t->action();
        if (!t->SubBand().isEmpty()) {
            Band* sub = band(t->SubBand());
            if (QMenu* menu = sub ? sub->menu() : nullptr) a->setMenu(menu);
        }
        bar->addAction(a);
    }
    window_->setMenuBar(bar);
    b.widget_ = bar;
    bar->setVisible(b.Visible());
}

void CommandBar::realiseToolbar(Band& b) {
    auto* toolbar = new QToolBar(b.Caption(), window_);
    toolbar->setObjectName(b.Name());
    toolbar->setFloatable(false);
    for (const auto& t : b.tools()) {
        switch (t->kind()) {
            case ToolKind::Combo:
                realiseCombo(*t, toolbar);
                t->widgetAction_ = toolbar->addWidget(t->widget());
                break;
            case ToolKind::Button:
            case ToolKind::Separator: {
                QAction* a = t->action();
                Band* sub = t->SubBand().isEmpty() ? nullptr : band(t->SubBand());
                if (QMenu* menu = sub ? sub->menu() : nullptr) a->setMenu(menu);
                toolbar->addAction(a);
                if (a->menu()) {
                    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(a))) {
                        button->setPopupMode(QToolButton::InstantPopup);
                    }
                }
                break;
            }
            case ToolKind::TextPane:
            case ToolKind::WindowList:
            case ToolKind::HostedWindow:
                break;
        }
        t->pushState();
    }
    window_->addToolBar(Qt::TopToolBarArea, toolbar);
    b.widget_ = toolbar;
    toolbar->setVisible(b.Visible());
    // The window's own toolbar menu can hide a bar too; the band follows.
    Band* bandPtr = &b;
    connect(toolbar->toggleViewAction(), &QAction::toggled, this,
            [bandPtr](bool on) { bandPtr->visible_ = on; });
}

void CommandBar::realiseCombo(Tool& t, QWidget* parent) {
    auto* combo = new ToolCombo(parent);
    combo->setObjectName(t.Name());
    // Typed text is applied, not added to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(t.Name() == u"mnuFontName" ? kFontNameComboWidth : kFontSizeComboWidth);
    t.widget_ = combo;
    t.pushText();

    Tool* tool = &t;
    QPointer<CommandBar> self(this);
    combo->aboutToDrop = [self, tool] {
        if (self) emit self->ComboDrop(*tool);
    };
    connect(combo, &QComboBox::editTextChanged, this,
            [this, tool](const QString& text) { comboTextEdited(*tool, text); });
    connect(combo, &QComboBox::activated, this, [this, tool, combo](int index) {
        if (!tool->pushing_) comboChosen(*tool, combo->itemText(index));
    });
    // Return chooses the typed text, listed or not.
    QPointer<CommandBar> owner(this);
    combo->returnPressed = [owner, tool, combo] {
        if (owner) owner->comboChosen(*tool, combo->currentText());
    };
}

void CommandBar::realiseStatusBar(Band& b) {
    auto* status = new QStatusBar(window_);
    status->setObjectName(b.Name());
    bool first = true;
    for (const auto& t : b.tools()) {
        if (t->kind() != ToolKind::TextPane) continue;
        auto* pane = new PaneLabel(t->Caption(), status);
        pane->setObjectName(t->Name());
        Tool* tool = t.get();
        QPointer<CommandBar> self(this);
        pane->clicked = [self, tool] {
            if (self && self->isReachable(*tool, false)) self->activate(*tool);
        };
        // The first pane takes the free width, the others sit at the right.
        if (first) {
            status->addWidget(pane, 1);
            first = false;
        } else {
            status->addPermanentWidget(pane);
        }
        t->widget_ = pane;
        t->pushState();
    }
    window_->setStatusBar(status);
    b.widget_ = status;
    status->setVisible(b.Visible());
}

void CommandBar::realiseWindowBand(Band& b) {
    auto* dock = new QDockWidget(b.Caption(), window_);
    dock->setObjectName(b.Name());
    dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    for (const auto& t : b.tools()) {
        if (t->kind() == ToolKind::HostedWindow && t->widget()) {
            dock->setWidget(t->widget());
            break;
        }
    }
    window_->addDockWidget(Qt::BottomDockWidgetArea, dock);
    b.widget_ = dock;
    dock->setVisible(b.Visible());
    // Closing the dock hides the band.
    Band* bandPtr = &b;
    connect(dock->toggleViewAction(), &QAction::toggled, this,
            [bandPtr](bool on) { bandPtr->visible_ = on; });
}

void CommandBar::installShortcuts() {
    for (auto it = shortcuts_.cbegin(); it != shortcuts_.cend(); ++it) {
        auto* shortcut = new QShortcut(it.key(), window_);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        const QKeySequence key = it.key();
        connect(shortcut, &QShortcut::activated, this, [this, key] { dispatchShortcut(key); });
    }
}

}  // namespace tarvo
