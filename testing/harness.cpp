/*
 * Drives the real main window from tests. The constructor builds it for the program folder, binds
 * the commands, runs an optional hook, then runs the start-up load and shows the window. The
 * destructor registers an Ok answer for message boxes before destroying the window. Cell and
 * selection helpers write into the active worksheet's grid; selections pass −1 for the axis taken
 * whole. Dialog answers are registered on the scripted UI by form name, before the command that
 * shows the form runs.
 */
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>

#include "app/command_bindings.h"
#include "app/shell/bar_access.h"
#include "app/shell/child_window.h"
#include "app/shell/session_doc.h"
#include "app/shell/tarvo_doc.h"
#include "platform/commandbar/command_bar.h"
#include "platform/grid/sheet.h"
#include "platform/grid/sheet_view.h"

namespace tarvo::testing {

namespace {
// TARVO_PROGRAM_DIR overrides the folder handed to the main window; unset or empty falls back to
// the test binary's folder.
QString programFolder() {
    const QByteArray dir = qgetenv("TARVO_PROGRAM_DIR");
    return dir.isEmpty() ? QApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}
}  // namespace

Harness::Harness(const QStringList& arguments,
                 const std::function<void(TarvoMainMDI&)>& beforeStartUp)
    : main_(std::make_unique<TarvoMainMDI>(programFolder())) {
    // Commands are bound before the hook, and the hook runs before MDIForm_Load, so it can script
    // answers to start-up dialogs.
    bindCommands(*main_);
    if (beforeStartUp) beforeStartUp(*main_);
    main_->MDIForm_Load(arguments);
    main_->show();
}

Harness::~Harness() {
    // No question on the way out: the test is over.
    ui_.answerMessage(ui::Answer::Ok);
    // Reset after the Ok answer is registered, so any message shown while the window closes is
    // answered.
    main_.reset();
}

grid::Sheet& Harness::sheet() {
    TarvoDoc* doc = main_->activeWorkSheet();
    // Falls back to CurrentWorkSheet when no worksheet is active. One of the two must be non-null.
    if (!doc) doc = main_->CurrentWorkSheet.data();
    return doc->sheet();
}

void Harness::type(int col, int row, const QString& text) {
    sheet().setText(col, row, text.toStdString());
}

void Harness::fill(int col, int row, const std::vector<QStringList>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Row r lands at row + r and its c-th text at col + c; the rows may differ in length.
        for (int c = 0; c < rows[r].size(); ++c)
            type(col + c, row + static_cast<int>(r), rows[r].at(c));
    }
}

void Harness::typeColumn(int col, const QStringList& values) {
    // values[0] goes to row 1.
    for (int i = 0; i < values.size(); ++i) type(col, i + 1, values[i]);
}

void Harness::answer(const QString& form, const QStringList& clicks,
                     const std::vector<std::pair<QString, QString>>& texts) {
    // clicks and texts are captured by value, since the handler runs later, at each showing of the
    // form.
    ui_.onForm(form, [clicks, texts](QDialog& d) {
        // Boxes are typed before any click, so an Ok button sees the typed values.
        for (const auto& [box, text] : texts) setText(d, box, text);
        for (const QString& button : clicks) clickButton(d, button);
    });
}

void Harness::answerControlDialogs() {
    // The button names differ: Okay on the two limit forms, Ok on ControlData.
    answer(QStringLiteral("ControlTwoLimit"), {QStringLiteral("Okay")});
    answer(QStringLiteral("ControlLimit"), {QStringLiteral("Okay")});
    answer(QStringLiteral("ControlData"), {QStringLiteral("Ok")});
}

void Harness::fillDesignSheetAndPress(const std::vector<QStringList>& columns) {
    // The last child window, the most recently loaded one, is taken as the design sheet. The test
    // fails if it has no SheetView.
    ChildWindow* doc = main_->childWindows().empty() ? nullptr : main_->childWindows().back();
    auto* view = doc ? doc->findChild<grid::SheetView*>() : nullptr;
    if (!view) {
        ADD_FAILURE() << "no design sheet in front";
        return;
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (int r = 0; r < columns[c].size(); ++r)
            view->sheet().setText(static_cast<int>(c) + 1, r + 1, columns[c][r].toStdString());
    // Brought to the front before the signal, which carries the sheet's last cell, where the
    // button sits.
    main_->activateChild(doc);
    emit view->ButtonClicked(view->sheet().MaxCols(), view->sheet().MaxRows());
}

void Harness::selectBlock(int col1, int row1, int col2, int row2) {
    sheet().SetSelection(col1, row1, col2, row2);
}
// −1 rows select whole columns, −1 columns select whole rows, and all −1 selects the sheet.
void Harness::selectColumns(int col1, int col2) { sheet().SetSelection(col1, -1, col2, -1); }
void Harness::selectRows(int row1, int row2) { sheet().SetSelection(-1, row1, -1, row2); }
void Harness::selectSheet() { sheet().SetSelection(-1, -1, -1, -1); }
void Harness::selectCell(int col, int row) {
    // Cleared first, so an earlier block does not stay selected beside the active cell.
    sheet().ClearSelection();
    sheet().SetActiveCell(col, row);
}

void Harness::click(const QString& toolName) { main_->clickTool(toolName); }

bool Harness::enabled(const QString& band, const QString& tool) {
    return toolEnabled(main_->TarvoMDI(), band, tool);
}
bool Harness::checked(const QString& band, const QString& tool) {
    return toolChecked(main_->TarvoMDI(), band, tool);
}
bool Harness::visible(const QString& band, const QString& tool) {
    return toolVisible(main_->TarvoMDI(), band, tool);
}
bool Harness::bandVisible(const QString& band) {
    return tarvo::bandVisible(main_->TarvoMDI(), band);
}

// QString::split keeps empty parts, so a log ending in CR LF has an empty last element.
QStringList Harness::log() const { return main_->sessionText().split(QStringLiteral("\r\n")); }

// split always yields at least one element, so constLast always has one to return.
QString Harness::lastLogLine() const { return log().constLast(); }

QStringList Harness::windowCaptions() const {
    QStringList captions;
    for (const ChildWindow* w : main_->childWindows()) captions << w->caption();
    return captions;
}

Harness::TwoWorksheets Harness::secondWorksheetBehind(int numbersOnlyCol) {
    TwoWorksheets w;
    w.first = qobject_cast<TarvoDoc*>(main_->activeChild());
    // Both stay null when the active child is not a worksheet.
    if (!w.first) return w;
    click(QStringLiteral("mnuNew"));
    // mnuNew leaves the new worksheet active, so it is read before the first one is brought back.
    w.second = main_->activeChild();
    main_->activateChild(w.first);
    grid::CellTypeSettings number;
    number.CellType = grid::kCellTypeNumber;
    // Only column numbersOnlyCol, all rows, takes the number cell type.
    w.first->sheet().setCellType(numbersOnlyCol, grid::kAll, numbersOnlyCol, grid::kAll, number);
    return w;
}

bool Harness::closeActiveWindow() {
    ChildWindow* window = main_->activeChild();
    // False when no child is active or the window refuses to close.
    return window && window->requestClose();
}

void Harness::clickButton(QDialog& dialog, const QString& objectName) {
    // Controls are found by object name; a name that matches nothing is ignored without error.
    if (auto* button = dialog.findChild<QAbstractButton*>(objectName)) button->click();
}

void Harness::setText(QDialog& dialog, const QString& objectName, const QString& text) {
    if (auto* edit = dialog.findChild<QLineEdit*>(objectName)) edit->setText(text);
}

void Harness::chooseRow(QDialog& dialog, const QString& listName, int row) {
    if (auto* list = dialog.findChild<QListWidget*>(listName)) list->setCurrentRow(row);
}

}  // namespace tarvo::testing
