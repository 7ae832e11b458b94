// Shows the program's HTML help file from the program folder.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace tarvo {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Opens the help file at its contents page; false when it cannot be read.
    bool showContents(const QString& helpFile);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace tarvo
