#pragma once

// The subgroup-size dialog of the np chart: the size typed, checked against the largest
// nonconforming count, handed back in the program-wide state (-1 when cancelled or closed).

#include <QDialog>

class QLineEdit;

namespace tarvo {

class TarvoMainMDI;

class PnSubForm : public QDialog {
public:
    // `largestCount` is the largest count of the column.
    PnSubForm(TarvoMainMDI& main, double largestCount, QWidget* parent = nullptr);

    // The accepted size as typed (fractions kept); -1 after a cancel.
    double sampleSize() const { return size_; }
    // Cancel button or close box: no size was accepted.
    bool cancelled() const { return cancelled_; }

    void onOk();
    void reject() override;

private:
    TarvoMainMDI& main_;
    QLineEdit* Pntxt = nullptr;
    double largestCount_ = 0;
    double size_ = -1;
    bool closing_ = false;
    bool cancelled_ = false;  // the dialog's own close after OK or cancel does nothing more
};

}  // namespace tarvo
