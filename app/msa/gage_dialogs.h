// The design dialog of a Gage R&R study, GageRRFactor: parts and operators
// chosen from lists, the replicates typed into a box with a spin button
// beside it, the process tolerance typed; each box checked at every change.
// OK stores the design and has its sheet made while the dialog is still
// shown. And the small question for the tolerance of a sheet that does not
// carry one.
#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;
class QListWidget;
class QSpinBox;

namespace tarvo {

class TarvoMainMDI;

class GageRRFactor : public QDialog {
public:
    explicit GageRRFactor(TarvoMainMDI& main, QWidget* parent = nullptr);

    // The handlers, under the names of the design.
    void TotalRepeat_Change();
    void UpDown_Change();
    void Toltxt_Change();
    void Ok_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TarvoMainMDI& main_;
    QListWidget* parts_ = nullptr;
    QListWidget* operators_ = nullptr;
    QLineEdit* totalRepeat_ = nullptr;
    QSpinBox* upDown_ = nullptr;
    QLineEdit* toltxt_ = nullptr;
};

// The command "mnuGageRR".
void showGageRRFactor(TarvoMainMDI& main);

// Asks for the process tolerance of a study whose sheet does not carry it
// (form "GageToleranceForm"); nothing when the question is cancelled.
std::optional<double> askGageTolerance(QWidget* parent);

}  // namespace tarvo
