#pragma once

// The parameter dialogs of the mean and variance commands: `Estimation` (σ of the interval of a
// mean), `TwoEstimation` (σ1 and σ2 of the interval of a difference of means) and `MeanHypoth`
// (μ0 or σ0², the level and σ of the tests of a mean and of a variance). Each hands its values
// back in the program-wide slots `DlgParam0` .. `DlgParam3`.

#include "app/analysis_common/parameter_dialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace tarvo {

// OK: `DlgParam1` = the typed σ (≥ 0) or −1 (estimate); Cancel: −2.
class Estimation : public ParameterDialog {
public:
    explicit Estimation(TarvoMainMDI& main);

    QRadioButton* InputSigma;
    QRadioButton* EstSigma;
    SelectAllLineEdit* Sigmatxt;

    void SelectOk_Click();

protected:
    void markCancelled() override;
};

// OK: `DlgParam0` = σ1 and `DlgParam1` = σ2 (both typed, ≥ 0), or `DlgParam1` = −1 (estimate);
// Cancel: `DlgParam1` = −2.
class TwoEstimation : public ParameterDialog {
public:
    explicit TwoEstimation(TarvoMainMDI& main);

    QRadioButton* InputSigma;
    QRadioButton* EstSigma;
    SelectAllLineEdit* Sigmatxt1;
    SelectAllLineEdit* Sigmatxt2;

    void SelectOk_Click();

protected:
    void markCancelled() override;
};

// OK: `DlgParam1` = σ typed or −1, `DlgParam2` = μ0 (mean mode) or σ0² (variance mode),
// `DlgParam3` = the level in percent; Cancel: `DlgParam1` = −2.
class MeanHypoth : public ParameterDialog {
public:
    explicit MeanHypoth(TarvoMainMDI& main);

    // The dialog of the variance test: the hypothesised value is σ0², and the standard-deviation
    // frame, which that test has no use for, is out of view and out of reach.
    void setVarianceMode();
    bool varianceMode() const { return varianceMode_; }

    QLabel* Label1;
    SelectAllLineEdit* Meantxt;
    SelectAllLineEdit* Alphatxt;
    QSpinBox* AlphaScroll;
    QGroupBox* SigmaFrame;
    QRadioButton* Inputsigma;
    QRadioButton* EstSigma;
    SelectAllLineEdit* Sigmatxt;

    void cmdOk_Click();

protected:
    void markCancelled() override;

private:
    bool varianceMode_ = false;
};

}  // namespace tarvo
