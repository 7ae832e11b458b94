#pragma once

// `NormalityVariable`: the parameter dialog of the normality test. The user chooses whether the
// mean and the standard deviation of the reference normal distribution are estimated from the
// data ("추정") or typed ("입력").
//
//   ShowNormalityVariable(main);
//   const double marker = main.state().DlgParam1;
//   if (marker == kCancelMarker) return;            // cancelled: the dialog logged its line
//   if (marker == kEstimateBothMarker) ...          // estimate mean and sd from the data
//   else ... mean = DlgParam0, sd = DlgParam1 ...   // typed (sd ≥ 0)

#include "app/analysis_common/parameter_dialog.h"

class QRadioButton;

namespace tarvo {

class NormalityVariable : public ParameterDialog {
public:
    explicit NormalityVariable(TarvoMainMDI& main);

    QRadioButton* Estimation;
    QRadioButton* inputopt;
    SelectAllLineEdit* Averagetxt;
    SelectAllLineEdit* Stdtxt;

    void cmdOk_Click();

protected:
    void markCancelled() override;
};

// Shows the dialog modally, afresh each time; the values are in `DlgParam0` and `DlgParam1` when
// it returns: −2 cancelled, −3 estimate, else the typed mean and standard deviation.
void ShowNormalityVariable(TarvoMainMDI& main);

}  // namespace tarvo
