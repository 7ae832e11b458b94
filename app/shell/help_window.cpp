/*
 * A top-level help window holding one browser that fills it edge to edge. Showing the contents
 * checks the file first, so an unreadable file leaves the window as it was.
 */
#include "app/shell/help_window.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarvo {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tarvo 2.0 도움말"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(720, 560);
}

bool HelpWindow::showContents(const QString& helpFile) {
    if (!QFileInfo(helpFile).isReadable()) return false;
    browser_->setSource(QUrl::fromLocalFile(helpFile));
    show();
    raise();
    activateWindow();
    return true;
}

}  // namespace tarvo
