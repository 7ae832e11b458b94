// The design dialogs DOEOneFactor, DOETwoFactor and DOESelection: the levels
// (or the number of factors) chosen from a list, the replicates typed into a
// box with a spin button beside it and checked at every change, and OK,
// which stores the design's numbers and makes its sheet while the dialog is
// still shown. One dialog class laid out from a table per design.
#pragma once

#include <QDialog>

#include "app/doe/design_layout.h"

class QLineEdit;
class QListWidget;
class QSpinBox;

namespace tarvo {

class TarvoMainMDI;
struct DesignDialogForm;

class DesignDialog : public QDialog {
public:
    DesignDialog(TarvoMainMDI& main, DesignKind kind, QWidget* parent = nullptr);

    // The handlers, under the names of the design.
    void Repeat_Change();
    void UpDown_Change();
    void Ok_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TarvoMainMDI& main_;
    DesignKind kind_;
    const DesignDialogForm& form_;
    QListWidget* first_ = nullptr;   // ALevel or FactorList
    QListWidget* second_ = nullptr;  // BLevel of the two-factor dialog
    QLineEdit* repeat_ = nullptr;
    QSpinBox* upDown_ = nullptr;
};

// The commands "mnuOneDesign", "mnuTwoDesign" and "mnuFactorDesign".
void showDesignDialog(TarvoMainMDI& main, DesignKind kind);

}  // namespace tarvo
