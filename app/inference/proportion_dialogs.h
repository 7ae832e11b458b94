#pragma once

// The parameter dialogs of the proportion commands: `Proportions`, `HypothProportion`,
// `TwoProportions` and `TwoHypothProportion`. Sizes and counts are the numbers typed (fractions
// kept); each spin button beside a box steps it by whole numbers.

#include <array>

#include "app/analysis_common/parameter_dialog.h"

namespace tarvo {

// OK: `DlgParam0` = n, `DlgParam1` = d / n; Cancel: `DlgParam1` = −2.
class Proportions : public ParameterDialog {
public:
    explicit Proportions(TarvoMainMDI& main);

    std::array<SelectAllLineEdit*, 2> Sample{};
    std::array<QSpinBox*, 2> SampleScroll{};

    void CmdOk_Click();

protected:
    void markCancelled() override;
};

// OK: `DlgParam0` = p0, `DlgParam1` = n, `DlgParam2` = d, `DlgParam3` = the level in percent;
// Cancel: `DlgParam1` = −2.
class HypothProportion : public ParameterDialog {
public:
    explicit HypothProportion(TarvoMainMDI& main);

    SelectAllLineEdit* proportiontxt;
    SelectAllLineEdit* sampletxt;
    SelectAllLineEdit* defecttxt;
    SelectAllLineEdit* alphatxt;
    QSpinBox* SampleUpDown;
    QSpinBox* defectUpDown;
    QSpinBox* alphaUpDown;

    void cmdOk_Click();

protected:
    void markCancelled() override;
};

// OK: `DlgParam0` = n1, `DlgParam1` = d1 / n1, `DlgParam2` = n2, `DlgParam3` = d2 / n2;
// Cancel: `DlgParam1` = −2.
class TwoProportions : public ParameterDialog {
public:
    explicit TwoProportions(TarvoMainMDI& main);

    std::array<SelectAllLineEdit*, 4> Sample{};
    std::array<QSpinBox*, 4> SampleScroll{};

    void CmdOk_Click();

protected:
    void markCancelled() override;
};

// OK: `DlgParam0` = nA, `DlgParam1` = nB, `DlgParam2` = dA, `DlgParam3` = the level in percent,
// `DlgParam4` = dB, `HypothValue` = d0; Cancel: `DlgParam1` = −2, `HypothValue` = −1.
class TwoHypothProportion : public ParameterDialog {
public:
    explicit TwoHypothProportion(TarvoMainMDI& main);

    std::array<SelectAllLineEdit*, 2> sampletxt{};
    std::array<SelectAllLineEdit*, 2> defecttxt{};
    std::array<QSpinBox*, 2> sampleUD{};
    std::array<QSpinBox*, 2> defectUD{};
    SelectAllLineEdit* Propotxt;
    SelectAllLineEdit* Alphatxt;
    QSpinBox* alphaUpDown;

    void cmdOk_Click();

protected:
    void markCancelled() override;
};

}  // namespace tarvo
