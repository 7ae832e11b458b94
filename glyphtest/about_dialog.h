// The about box: the program's icon, name and version, and an OK button.
#pragma once

#include <QDialog>
#include <QIcon>

namespace glyphtest {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(const QIcon& icon, QWidget* parent = nullptr);
};

}  // namespace glyphtest
