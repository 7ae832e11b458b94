#include "platform/commandbar/command_tool.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "platform/commandbar/command_band.h"
#include "platform/commandbar/command_bar.h"

namespace tarvo {
namespace {

QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isMenuLike(BandKind kind) {
    return kind == BandKind::DropDown || kind == BandKind::SubMenu || kind == BandKind::Popup ||
           kind == BandKind::Palette;
}

// Flags a scope during which the tool copies its state to its widgets, so that
// the widgets' change signals are not taken for the user's edits.
class PushScope {
public:
    explicit PushScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~PushScope() { flag_ = old_; }
    PushScope(const PushScope&) = delete;
    PushScope& operator=(const PushScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

Tool::Tool(Band& band, const ToolDef& def)
    : band_(band),
      name_(fromTable(def.name)),
      category_(fromTable(def.category)),
      caption_(fromTable(def.caption)),
      tooltip_(fromTable(def.tooltip)),
      description_(fromTable(def.description)),
      subBand_(fromTable(def.subBand)),
      kind_(def.kind),
      dataValue_(def.dataValue),
      enabled_(def.enabled),
      checked_(def.checked),
      visible_(def.visible),
      text_(fromTable(def.comboText)),
      action_(std::make_unique<QAction>()) {
    action_->setObjectName(name_);
    action_->setSeparator(kind_ == ToolKind::Separator);
    action_->setToolTip(tooltip_);
    action_->setStatusTip(description_);
    if (kind_ == ToolKind::Button && subBand_.isEmpty()) {
        QObject::connect(action_.get(), &QAction::triggered, band.commandBar(),
                         [this] { band_.commandBar()->activate(*this); });
    }
    pushState();
}

Tool::Tool(Band& band, const QString& name, const QString& caption, ToolKind kind)
    : band_(band),
      name_(name),
      caption_(caption),
      kind_(kind),
      action_(std::make_unique<QAction>()) {
    action_->setObjectName(name_);
    pushState();
}

Tool::~Tool() = default;

const QString& Tool::bandName() const { return band_.Name(); }

QWidget* Tool::widget() const { return widget_.data(); }

void Tool::setCaption(const QString& caption) {
    caption_ = caption;
    pushState();
}

void Tool::setEnabled(bool enabled) {
    enabled_ = enabled;
    pushState();
}

void Tool::setChecked(bool checked) {
    checked_ = checked;
    pushState();
}

void Tool::setVisible(bool visible) {
    visible_ = visible;
    pushState();
}

void Tool::setText(const QString& text) {
    text_ = text;
    pushText();
}

void Tool::AddComboItem(const QString& item) {
    comboItems_.append(item);
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) {
        PushScope scope(pushing_);
        combo->addItem(item);
        // Adding the first entry would replace the shown text with it.
        combo->setEditText(text_);
    }
}

void Tool::ClearComboItems() {
    comboItems_.clear();
    pushText();
}

void Tool::setShortcutText(const QString& text) {
    shortcutText_ = text;
    pushState();
}

void Tool::pushState() {
    PushScope scope(pushing_);
    QString shown = caption_;
    // Menus show the key after a tab; the key itself is bound only once, by
    // the bar's dispatcher.
    if (!shortcutText_.isEmpty() && isMenuLike(band_.kind())) shown += u'\t' + shortcutText_;
    action_->setText(shown);
    action_->setEnabled(enabled_);
    // Only an action that shows a check mark is checkable, so unchecked menu
    // items carry no empty indicator and a click never toggles by itself.
    if (checked_) {
        action_->setCheckable(true);
        action_->setChecked(true);
    } else {
        action_->setChecked(false);
        action_->setCheckable(false);
    }
    // The window list's own item has no caption; the open windows are listed
    // in its place when the menu opens.
    action_->setVisible(visible_ && kind_ != ToolKind::WindowList);

    if (widgetAction_) widgetAction_->setVisible(visible_);
    if (QWidget* w = widget_.data()) {
        w->setEnabled(enabled_);
        w->setToolTip(tooltip_);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(caption_);
            label->setVisible(visible_);
        }
    }
}

void Tool::pushText() {
    auto* combo = qobject_cast<QComboBox*>(widget_.data());
    if (!combo) return;
    PushScope scope(pushing_);
    combo->clear();
    combo->addItems(comboItems_);
    combo->setEditText(text_);
}

}  // namespace tarvo
