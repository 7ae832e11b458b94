/*
 * Keeps one process-wide backend pointer and routes every free function of the seam through it. A
 * null pointer means the Qt backend, which is created on first use. The file-name helpers always
 * ask for filter index 0 and drop the selected filter from the answer, returning only the path.
 */
#include "platform/ui/ui.h"

#include <QDialog>

#include "platform/ui/qt_backend.h"

namespace tarvo::ui {

namespace {
// Not owned; only setBackend changes it.
Backend* installed = nullptr;

Backend& realBackend() {
    // Constructed on the first call that finds nothing installed, and it lives until program exit.
    static QtBackend qt;
    return qt;
}
}  // namespace

Backend& backend() { return installed ? *installed : realBackend(); }

void setBackend(Backend* b) { installed = b; }

Answer messageBox(const QString& text, const QString& title, Icon icon, Buttons buttons) {
    return backend().messageBox(text, title, icon, buttons);
}

std::optional<QString> getOpenFileName(const QString& title, const QString& filter,
                                       const QString& dir) {
    // The braces fill title, filter, dir and selectedFilter in declaration order.
    auto answer = backend().openFile({title, filter, dir, 0});
    if (!answer) return std::nullopt;
    return answer->path;
}

std::optional<QString> getSaveFileName(const QString& title, const QString& filter,
                                       const QString& dir) {
    auto answer = backend().saveFile({title, filter, dir, 0});
    if (!answer) return std::nullopt;
    return answer->path;
}

std::optional<PrintAnswer> printDialog(QPrinter& printer, int minPage, int maxPage) {
    return backend().printDialog(printer, minPage, maxPage);
}

std::optional<QColor> getColor(const QColor& initial) { return backend().color(initial); }

std::optional<QFont> getFont(const QFont& initial) { return backend().font(initial); }

int execModal(QDialog& dialog) { return backend().execModal(dialog); }

bool startProgram(const QString& program, const QStringList& arguments) {
    return backend().startProgram(program, arguments);
}

void beep() { backend().beep(); }

void commitComposition() { backend().commitComposition(); }

}  // namespace tarvo::ui
