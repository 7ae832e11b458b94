// The dialog cases of the keyboard tests: how each dialog is opened, its OK and cancel
// buttons, and the line its cancel logs. The parameter dialogs of the interval and test commands
// are listed in a file of their own: their base class shares its name with an enum of the
// time-weighted forms.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "testing/harness.h"

namespace tarvo {

// Opens the dialog and hands it to `check` while it is up.
using DialogOpener =
    std::function<void(testing::Harness&, const std::function<void(QDialog&)>& check)>;

// A dialog the test constructs and owns (its parent may be the main window).
template <typename Make>
DialogOpener owned(Make make) {
    return [make](testing::Harness& h, const std::function<void(QDialog&)>& check) {
        QPointer<QDialog> dialog = make(h);
        check(*dialog);
        delete dialog.data();
    };
}

struct DialogCase {
    const char* name;
    DialogOpener open;
    const char* ok;
    const char* cancel;
    QString cancelLine;  // logged once by a cancel; empty where the dialog logs none
};

inline const QString kChoiceCancelled = QStringLiteral("변수 선택이 취소되었습니다");

std::vector<DialogCase> inferenceDialogCases();

}  // namespace tarvo
