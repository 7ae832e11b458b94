/*
 * Turns the seam's dialog requests into Qt's standard dialogs and maps their results back into the
 * seam's own enums and structs. Each dialog is parented to the application's active window, so it
 * sits above whichever window has focus. The file dialogs convert the selected filter from an
 * index to its text on the way in and back to an index on the way out. Cancelling any dialog
 * yields std::nullopt, except for message boxes, which always produce an Answer.
 */
#include "platform/ui/qt_backend.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputMethod>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

namespace tarvo::ui {

namespace {

// Icon::None, and any value outside the listed cases, falls through to QMessageBox::NoIcon.
QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Critical: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
        case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Any value outside the four cases gets a box with Ok alone.
QMessageBox::StandardButtons toQt(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// QApplication::activeWindow returns null when no window of the application is active, and the
// dialogs then open as top-level windows.
QWidget* parentWindow() { return QApplication::activeWindow(); }

}  // namespace

Answer QtBackend::messageBox(const QString& text, const QString& title, Icon icon,
                             Buttons buttons) {
    QMessageBox box(toQt(icon), title, text, toQt(buttons), parentWindow());
    // exec returns the standard button that closed the box.
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: break;
    }
    // Any other result, such as Cancel or an escaped box, becomes No for a YesNo box, which has no
    // Cancel to report, and Cancel otherwise.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<FileAnswer> QtBackend::openFile(const FileRequest& request) {
    // The index is turned into filter text: with "A(*.a);;B(*.b)" and selectedFilter 1, the dialog
    // preselects "B(*.b)". An index out of range gives an empty string through value(), and Qt
    // keeps its default.
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    QString selected = filters.value(request.selectedFilter);
    const QString path = QFileDialog::getOpenFileName(parentWindow(), request.title, request.dir,
                                                      request.filter, &selected);
    // Qt reports a cancelled dialog with an empty path.
    if (path.isEmpty()) return std::nullopt;
    // indexOf returns -1 for a filter not in the list, which the clamp turns into 0.
    return FileAnswer{path, std::max<int>(0, filters.indexOf(selected))};
}

std::optional<FileAnswer> QtBackend::saveFile(const FileRequest& request) {
    const QStringList filters = request.filter.split(QStringLiteral(";;"));
    QString selected = filters.value(request.selectedFilter);
    // The program asks its own overwrite question where it needs one.
    const QString path =
        QFileDialog::getSaveFileName(parentWindow(), request.title, request.dir, request.filter,
                                     &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return FileAnswer{path, std::max<int>(0, filters.indexOf(selected))};
}

std::optional<PrintAnswer> QtBackend::printDialog(QPrinter& printer, int minPage, int maxPage) {
    QPrintDialog dialog(&printer, parentWindow());
    // The maximum is raised to at least the minimum, so a request for (3, 1) becomes (3, 3).
    dialog.setMinMax(minPage, std::max(minPage, maxPage));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrintAnswer answer;
    // Page numbers are copied only for an explicit range; otherwise both stay 0, as PrintAnswer
    // defines.
    if (printer.printRange() == QPrinter::PageRange) {
        answer.fromPage = printer.fromPage();
        answer.toPage = printer.toPage();
    }
    answer.copies = printer.copyCount();
    return answer;
}

std::optional<QColor> QtBackend::color(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parentWindow());
    // getColor returns an invalid colour when the dialog is cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QFont> QtBackend::font(const QFont& initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parentWindow());
    // When ok is false the dialog was cancelled, and the returned font is discarded.
    if (!ok) return std::nullopt;
    return chosen;
}

int QtBackend::execModal(QDialog& dialog) { return dialog.exec(); }

}  // namespace tarvo::ui

namespace tarvo::ui {

bool QtBackend::startProgram(const QString& program, const QStringList& arguments) {
    // A program that cannot be found on the search path (or at its given path) is refused before
    // any process is spawned.
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

void QtBackend::beep() { QApplication::beep(); }

// Commits the preedit text of the input method into the widget that has focus.
void QtBackend::commitComposition() { QGuiApplication::inputMethod()->commit(); }

}  // namespace tarvo::ui
