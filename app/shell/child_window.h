// Base of every document and result window inside the main window: its kind
// code, its id (the window handle the commands look windows up by) and the
// activation and close handlers that switch the tools.
#pragma once

#include <QString>
#include <QWidget>

#include "app/shell/window_kind.h"

class QMdiSubWindow;

namespace tarvo {

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);
    ~ChildWindow() override;

    // The window handle of the program's vocabulary: unique for the run, never 0.
    int hwnd() const { return hwnd_; }

    WindowKind kind() const { return kind_; }
    void setKind(WindowKind kind) { kind_ = kind; }
    // The kind as the decimal text that documents store ("4", "-1", ...).
    QString kindText() const { return QString::number(static_cast<int>(kind_)); }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption);

    // The frame inside the main window's MDI area; null until shown there.
    QMdiSubWindow* frame() const { return frame_; }
    void setFrame(QMdiSubWindow* frame) { frame_ = frame; }

    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    // A request to close; returns false to keep the window.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    // Closes the window through its close request, as the close box does.
    // Returns true when the window went.
    bool requestClose();

private:
    int hwnd_;
    WindowKind kind_ = WindowKind::TableOnly;
    QMdiSubWindow* frame_ = nullptr;
};

}  // namespace tarvo
