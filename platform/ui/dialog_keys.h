// Enter and Esc in the program's dialogs: Enter presses the dialog's OK button and Esc its
// cancel button, with the same effect as a click on them (the buttons' own checks, log lines and
// closing run, nothing more). A dialog whose Esc went straight to QDialog::reject() would skip
// the cancel handler where that handler, not reject(), logs the cancel.
#pragma once

class QDialog;
class QPushButton;

namespace tarvo::ui {

// `ok` becomes the dialog's default button; Esc clicks `cancel` (a disabled cancel button
// leaves the dialog open). Either may be null: no default button, or Esc left to QDialog.
void answerKeys(QDialog& dialog, QPushButton* ok, QPushButton* cancel);

}  // namespace tarvo::ui
