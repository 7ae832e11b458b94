/*
 * Numbers each child window from a counter starting at 1, mirrors its caption onto its frame, and
 * closes through the frame or, without one, through the unload handlers.
 */
#include "app/shell/child_window.h"

#include <QMdiSubWindow>

namespace tarvo {

namespace {
int nextHwnd = 1;
}

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent), hwnd_(nextHwnd++) {}

ChildWindow::~ChildWindow() = default;

void ChildWindow::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (frame_) frame_->setWindowTitle(caption);
}

bool ChildWindow::requestClose() {
    if (frame_) return frame_->close();
    if (!Form_QueryUnload()) return false;
    Form_Unload();
    deleteLater();
    return true;
}

}  // namespace tarvo
