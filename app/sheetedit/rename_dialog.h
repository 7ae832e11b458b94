// The twin rename dialogs: "WorkSheet 이름 바꾸기" gives the worksheet
// activated last a new caption, "WorkSheet 열 제목 바꾸기" one of its columns
// a new title. Both start from RenameText and unload on every exit.
#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvo {

class TarvoMainMDI;

class RenameDialog : public QDialog {
    Q_OBJECT
public:
    enum class Target {
        WorkSheetCaption,  // the form "WorkSheetName"
        ColumnTitle,       // the form "HeaderName", column HeaderCol
    };
    RenameDialog(TarvoMainMDI& main, Target target, QWidget* parent = nullptr);

private:
    void CmdOk_Click();

    TarvoMainMDI& main_;
    Target target_;
    QLineEdit* sheettxt_ = nullptr;
};

}  // namespace tarvo
