#pragma once

// The parameter dialog of the normality test: the reference normal distribution's mean and
// standard deviation estimated from the sample ("추정") or typed ("입력"). Its answer stays in
// the program-wide values DlgParam0 (mean) and DlgParam1 (standard deviation; -3 estimate,
// -2 cancelled).

#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TarvoMainMDI;

class NormalityVariable : public QDialog {
    Q_OBJECT
public:
    explicit NormalityVariable(TarvoMainMDI& main);

    QRadioButton* Estimation;
    QRadioButton* inputopt;
    QLineEdit* Averagetxt;
    QLineEdit* Stdtxt;
    QPushButton* cmdOk;
    QPushButton* cmdCancle;

    void cmdOk_Click();
    void cmdCancle_Click();
    void reject() override;

private:
    void chooseInput(bool typed);
    void refuseBox(QLineEdit* box);

    TarvoMainMDI& main_;
    bool unloading_ = false;
};

// What the dialog decided: nothing when it was cancelled; else the typed mean and standard
// deviation, or none to estimate them.
struct NormalityChoice {
    std::optional<std::array<double, 2>> typed;
};
std::optional<NormalityChoice> askNormalityParameters(TarvoMainMDI& main);

}  // namespace tarvo
