#pragma once

// The tolerance-limit dialog of the capability study: two-sided or one-sided limits, the
// limits themselves and whether the values come in subgroups of a given size. OK checks the
// limits, hands them over, hides the dialog, runs the study and then closes the dialog; Cancel
// and the close box log the cancel line and close it.

#include <QDialog>
#include <cstddef>
#include <functional>

#include "app/capability/cpk_form_check.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tarvo {

class TarvoMainMDI;

class CpkForm : public QDialog {
    Q_OBJECT
public:
    // Runs the study with the accepted limits and options, while the dialog is hidden.
    using Study = std::function<void(const capability::CpkFormDecision&)>;

    // `acceptedCount` is the number of values the selection holds (the bound of the subgroup
    // size).
    CpkForm(TarvoMainMDI& main, std::size_t acceptedCount, Study study);

    // Controls by the names the program knows them.
    QRadioButton* TwoOpt = nullptr;
    QRadioButton* OneOpt = nullptr;
    QRadioButton* UpOpt = nullptr;
    QRadioButton* LowOpt = nullptr;
    QLineEdit* Uppertxt = nullptr;
    QLineEdit* Lowertxt = nullptr;
    QRadioButton* SubNo = nullptr;
    QRadioButton* SubYes = nullptr;
    QLineEdit* Subsize = nullptr;
    QSpinBox* UpDown = nullptr;
    QPushButton* CpkOk = nullptr;
    QPushButton* CpkCancle = nullptr;

    // The hand-back of the last accepted OK; the subgroup option follows every click as well.
    bool CpkHasUSL = false;
    bool CpkHasLSL = false;
    bool CpkHasSubgroups = false;

    // The fields as OK reads them.
    capability::CpkFormFields fields() const;

    // The close box, the window menu's close and Esc: the user's own cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TwoOpt_Click();
    void OneOpt_Click();
    void UpOpt_Click();
    void LowOpt_Click();
    void SubNo_Click();
    void SubYes_Click();
    void Subsize_Change();
    void UpDown_Change();
    void CpkOk_Click();
    void CpkCancle_Click();
    void chooseOneSided(bool upper);
    void unload(int result);

    TarvoMainMDI& main_;
    std::size_t acceptedCount_ = 0;
    Study study_;
    bool unloading_ = false;
};

}  // namespace tarvo
