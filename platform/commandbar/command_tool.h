// One placement of a tool on a band of the command bar. A tool name may stand
// on several bands; each placement keeps its own caption and its own
// Enabled/Checked/Visible state, and is shown by its own QAction.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/commandbar/command_layout.h"

class QAction;
class QWidget;

namespace tarvo {

class Band;
class CommandBar;

class Tool {
public:
    Tool(Band& band, const ToolDef& def);
    // A tool made at run time (the window tool of a hosting band).
    Tool(Band& band, const QString& name, const QString& caption, ToolKind kind);
    ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    const QString& Name() const { return name_; }
    const QString& Category() const { return category_; }
    const QString& Caption() const { return caption_; }
    void setCaption(const QString& caption);
    const QString& Tooltip() const { return tooltip_; }
    const QString& Description() const { return description_; }
    // The band this tool drops down; empty for a tool that runs a command.
    const QString& SubBand() const { return subBand_; }
    ToolKind kind() const { return kind_; }
    // Palette colour (rgbValue, or kAutomaticColour); 0 for other tools.
    std::int32_t DataValue() const { return dataValue_; }

    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void setChecked(bool checked);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // Combo tools: the text in the edit field and the list entries. Setting
    // them from code raises no ComboSelChange.
    const QString& Text() const { return text_; }
    void setText(const QString& text);
    void AddComboItem(const QString& item);
    void ClearComboItems();
    const QStringList& comboItems() const { return comboItems_; }

    Band& band() const { return band_; }
    const QString& bandName() const;

    // The placement's own action: the menu item or toolbar button. Tools shown
    // by a widget of their own (combo, status pane, hosted window) keep an
    // action too, which mirrors the state but is placed nowhere.
    QAction* action() const { return action_.get(); }
    // The widget of a combo, status pane or hosted window once realised.
    QWidget* widget() const;

private:
    friend class CommandBar;
    friend class Band;

    void pushState();
    void pushText();
    void setShortcutText(const QString& text);

    Band& band_;
    QString name_;
    QString category_;
    QString caption_;
    QString tooltip_;
    QString description_;
    QString subBand_;
    ToolKind kind_;
    std::int32_t dataValue_ = 0;
    bool enabled_ = true;
    bool checked_ = false;
    bool visible_ = true;
    QString text_;
    QStringList comboItems_;
    QString shortcutText_;  // shown beside a menu caption, never bound to the action

    std::unique_ptr<QAction> action_;
    QPointer<QWidget> widget_;
    QPointer<QAction> widgetAction_;  // the toolbar's holder of widget_, if any
    bool pushing_ = false;            // a change is being copied to the widgets
};

}  // namespace tarvo
