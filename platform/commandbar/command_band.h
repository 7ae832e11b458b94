// A band of the command bar: a menu bar, menu, toolbar, palette, status bar,
// pop-up menu or window-hosting strip, with its tool placements in order.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/commandbar/command_layout.h"
#include "platform/commandbar/command_tool.h"

class QMenu;
class QWidget;

namespace tarvo {

class CommandBar;

class Band {
public:
    Band(CommandBar& bar, const BandDef& def);
    // A band made at run time.
    Band(CommandBar& bar, const QString& name, const QString& caption, BandKind kind, bool visible);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const QString& Name() const { return name_; }
    const QString& Caption() const { return caption_; }
    BandKind kind() const { return kind_; }
    bool isRuntime() const { return runtime_; }
    CommandBar* commandBar() const { return &bar_; }

    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // The first placement of the name on this band; nullptr when absent.
    Tool* tool(QStringView name) const;
    std::span<const std::unique_ptr<Tool>> tools() const { return tools_; }

    // Shows the band as a pop-up menu at the given screen position (or at the
    // mouse). A chosen item raises ToolClick like any click. Returns false
    // when nothing was shown: a band that is not a menu, an empty band, or a
    // BandOpen handler that cancelled.
    bool PopupMenu(const QPoint& globalPos);
    bool PopupMenu();

    // The Qt menu of a menu-like band, built on first use.
    QMenu* menu();
    // The widget that shows a bar band once attached (toolbar, status bar,
    // menu bar, dock); nullptr otherwise.
    QWidget* widget() const;

private:
    friend class CommandBar;

    Tool& addTool(std::unique_ptr<Tool> tool);
    void refillWindowList();

    CommandBar& bar_;
    QString name_;
    QString caption_;
    BandKind kind_;
    bool visible_ = true;
    bool runtime_ = false;
    bool buildingMenu_ = false;
    // The menu is destroyed after the tools, whose actions it may show.
    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<Tool>> tools_;
    QPointer<QWidget> widget_;
    std::vector<QPointer<QAction>> windowListActions_;
};

}  // namespace tarvo
