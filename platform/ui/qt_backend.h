// The real dialogs of the running program.
#pragma once

#include "platform/ui/ui.h"

namespace tarvo::ui {

// The backend used when none is installed: ui.cpp keeps one function-static instance of it and
// returns that instance whenever the installed pointer is null.
class QtBackend final : public Backend {
public:
    Answer messageBox(const QString& text, const QString& title, Icon icon,
                      Buttons buttons) override;
    std::optional<FileAnswer> openFile(const FileRequest& request) override;
    std::optional<FileAnswer> saveFile(const FileRequest& request) override;
    std::optional<PrintAnswer> printDialog(QPrinter& printer, int minPage, int maxPage) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QFont> font(const QFont& initial) override;
    // Returns the dialog's own exec result and blocks until the dialog closes.
    int execModal(QDialog& dialog) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void beep() override;
    void commitComposition() override;
};

}  // namespace tarvo::ui
