/*
 * Three parameter dialogs built on `ParameterDialog`. Each constructor lays out its controls,
 * starts in estimate mode with the σ boxes disabled, and wires OK to its click handler and Cancel
 * to `reject`. The OK handlers read the typed text, hand the values back through the shared
 * `state()` slots and then call `finish()`. A failed check goes through `refuse` and returns
 * without calling `finish()`. Cancelling writes `kCancelMarker` into `DlgParam1` through
 * `markCancelled`. That is the slot where every dialog here also puts the estimate marker, so
 * callers read `DlgParam1` first to tell cancel, estimate and typed values apart.
 */
#include "app/inference/sigma_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "app/shell/class_module.h"
#include "app/shell/numtext_qt.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"

namespace tarvo {

namespace {

constexpr const char* kSelectionCancelLine = "변수 선택이 취소되었습니다";
constexpr const char* kInvalidNumber = "유효한 숫자를 입력하세요";
// This is the starting text of every σ box. It is also the text that the estimate option puts back
// in `Estimation` and `TwoEstimation`.
const QString kSigmaDefault = QStringLiteral("1.0");

// The height of `MeanHypoth` in variance mode, which leaves the standard-deviation frame below
// the window's edge.
constexpr int kVarianceModeHeight = 2115;

}  // namespace

// --- Estimation ----------------------------------------------------------------------------------

Estimation::Estimation(TarvoMainMDI& main)
    : ParameterDialog(main, "Estimation", kSelectionCancelLine, 4590, 1935) {
    QGroupBox* box = frame(QStringLiteral("표준편차(Sigma) 선택"), 120, 120, 3375, 1695);
    InputSigma = option(box, "InputSigma", QStringLiteral("입력 :"), 240, 360, 975, 375);
    Sigmatxt = textBox(box, "Sigmatxt", kSigmaDefault, 1200, 360, 1935, 375, true);
    EstSigma = option(box, "EstSigma", QStringLiteral("추정 "), 240, 1080, 975, 375);
    QPushButton* ok = button("SelectOk", QStringLiteral("확인"), 3600, 240, 855, 375);
    QPushButton* cancel = button("SelectCanlce", QStringLiteral("취소"), 3600, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);

    // Estimate is the starting choice, so an OK with nothing touched returns the estimate marker
    // and never reads the disabled box.
    EstSigma->setChecked(true);
    Sigmatxt->setEnabled(false);
    // Going back to estimate also puts "1.0" back, so choosing input again starts from the default
    // and not from an earlier half-typed value.
    connect(EstSigma, &QRadioButton::clicked, this, [this] {
        Sigmatxt->setText(kSigmaDefault);
        Sigmatxt->setEnabled(false);
    });
    connect(InputSigma, &QRadioButton::clicked, this, [this] { Sigmatxt->setEnabled(true); });
    connect(ok, &QPushButton::clicked, this, &Estimation::SelectOk_Click);
    connect(cancel, &QPushButton::clicked, this, &Estimation::reject);
}

void Estimation::SelectOk_Click() {
    // Only the input option leads to parsing. When `nonNegativeIn` gives no value, nothing is
    // written to `DlgParam1` and the dialog stays unfinished.
    if (InputSigma->isChecked()) {
        const std::optional<double> sigma = nonNegativeIn(Sigmatxt);
        if (!sigma) {
            refuse(Sigmatxt, kInvalidNumber, false);
            return;
        }
        state().DlgParam1 = *sigma;
    } else {
        state().DlgParam1 = kEstimateMarker;
    }
    finish();
}

// Cancel overwrites only `DlgParam1`, so any earlier values in the other slots are left as they
// were.
void Estimation::markCancelled() { state().DlgParam1 = kCancelMarker; }

// --- TwoEstimation -------------------------------------------------------------------------------

TwoEstimation::TwoEstimation(TarvoMainMDI& main)
    : ParameterDialog(main, "TwoEstimation", kSelectionCancelLine, 4410, 3045) {
    QGroupBox* box = frame(QStringLiteral("표준편차(Sigma)"), 120, 120, 3135, 2655);
    InputSigma = option(box, "InputSigma", QStringLiteral("입력 :"), 240, 360, 975, 375);
    label(box, QStringLiteral("모평균1"), 600, 840, 735, 255);
    Sigmatxt1 = textBox(box, "Sigmatxt1", kSigmaDefault, 1440, 720, 1455, 375);
    label(box, QStringLiteral("모평균2"), 600, 1560, 735, 255);
    Sigmatxt2 = textBox(box, "Sigmatxt2", kSigmaDefault, 1440, 1440, 1455, 375);
    EstSigma = option(box, "EstSigma", QStringLiteral("추정 "), 240, 2160, 975, 375);
    QPushButton* ok = button("SelectOk", QStringLiteral("확인"), 3360, 240, 855, 375);
    QPushButton* cancel = button("SelectCanlce", QStringLiteral("취소"), 3360, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);

    EstSigma->setChecked(true);
    Sigmatxt1->setEnabled(false);
    Sigmatxt2->setEnabled(false);
    connect(EstSigma, &QRadioButton::clicked, this, [this] {
        // Both boxes return to "1.0" and are locked together, because the pair shares one
        // estimate/input choice.
        for (SelectAllLineEdit* sigma : {Sigmatxt1, Sigmatxt2}) {
            sigma->setText(kSigmaDefault);
            sigma->setEnabled(false);
        }
    });
    connect(InputSigma, &QRadioButton::clicked, this, [this] {
        Sigmatxt1->setEnabled(true);
        Sigmatxt2->setEnabled(true);
    });
    connect(ok, &QPushButton::clicked, this, &TwoEstimation::SelectOk_Click);
    connect(cancel, &QPushButton::clicked, this, &TwoEstimation::reject);
}

// With estimate chosen, only `DlgParam1` is written. `DlgParam0` keeps whatever an earlier dialog
// left in it, so it has meaning only when `DlgParam1` holds a typed σ2.
void TwoEstimation::SelectOk_Click() {
    if (EstSigma->isChecked()) {
        state().DlgParam1 = kEstimateMarker;
        finish();
        return;
    }
    // σ1 is checked before σ2, and neither slot is written until both pass. A refusal of the
    // second box therefore leaves both slots unchanged.
    const std::optional<double> sigma1 = nonNegativeIn(Sigmatxt1);
    if (!sigma1) {
        refuse(Sigmatxt1, kInvalidNumber, false);
        return;
    }
    const std::optional<double> sigma2 = nonNegativeIn(Sigmatxt2);
    if (!sigma2) {
        refuse(Sigmatxt2, kInvalidNumber, false);
        return;
    }
    // σ2 goes into `DlgParam1`, the same slot as the markers. That slot is where the caller tells
    // a typed pair from estimate or cancel.
    state().DlgParam0 = *sigma1;
    state().DlgParam1 = *sigma2;
    finish();
}

void TwoEstimation::markCancelled() { state().DlgParam1 = kCancelMarker; }

// --- MeanHypoth ----------------------------------------------------------------------------------

MeanHypoth::MeanHypoth(TarvoMainMDI& main)
    : ParameterDialog(main, "MeanHypoth", kSelectionCancelLine, 4320, 3465) {
    setWindowTitle(QStringLiteral("변수선택"));
    QGroupBox* input = frame(QStringLiteral("검정입력"), 120, 120, 3135, 1575);
    Label1 = label(input, QStringLiteral("모평균 = "), 360, 480, 855, 255,
                   Qt::AlignRight | Qt::AlignVCenter);
    Meantxt = textBox(input, "Meantxt", QStringLiteral("0"), 1440, 360, 1215, 375);
    label(input, QStringLiteral("유의수준 :"), 360, 1080, 975, 255);
    Alphatxt = textBox(input, "Alphatxt", QStringLiteral("5"), 1440, 960, 975, 375);
    // The spin box is tied to `Alphatxt` and steps the level in percent by 5 between 0 and 100. OK
    // reads the text box, not the spin box.
    AlphaScroll = upDown(input, "AlphaScroll", Alphatxt, 0, 100, 5, SpinFollow::LevelInside, 2400,
                         960, 255, 375);
    label(input, QStringLiteral("%"), 2760, 1080, 255, 255, Qt::AlignCenter);

    SigmaFrame = frame(QStringLiteral("표준편차"), 120, 1800, 3135, 1575);
    Inputsigma = option(SigmaFrame, "Inputsigma", QStringLiteral("입력 :"), 360, 360, 855, 375);
    Sigmatxt = textBox(SigmaFrame, "Sigmatxt", kSigmaDefault, 1440, 360, 1335, 375);
    EstSigma = option(SigmaFrame, "EstSigma", QStringLiteral("추정"), 360, 1080, 735, 255);
    QPushButton* ok = button("cmdOk", QStringLiteral("확인"), 3360, 240, 855, 375);
    QPushButton* cancel = button("cmdCancle", QStringLiteral("취소"), 3360, 840, 855, 375);
    ui::answerKeys(*this, ok, cancel);

    EstSigma->setChecked(true);
    Sigmatxt->setEnabled(false);
    connect(Inputsigma, &QRadioButton::clicked, this, [this] { Sigmatxt->setEnabled(true); });
    connect(EstSigma, &QRadioButton::clicked, this, [this] { Sigmatxt->setEnabled(false); });
    connect(ok, &QPushButton::clicked, this, &MeanHypoth::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &MeanHypoth::reject);
}

// Nothing clears the mode once it is set. It relabels the hypothesised value as a variance and
// removes the σ choice, so OK always writes the estimate marker.
void MeanHypoth::setVarianceMode() {
    varianceMode_ = true;
    setFixedHeight(px(kVarianceModeHeight));
    Label1->setText(QStringLiteral("모분산 ="));
    // Out of view is not enough: its option buttons stay reachable by the keyboard.
    EstSigma->setChecked(true);
    SigmaFrame->setVisible(false);
}

void MeanHypoth::cmdOk_Click() {
    ClassModule& s = state();
    // In variance mode σ is never parsed. `DlgParam1` is written here, before the hypothesised
    // value is checked, so a refusal further down still leaves this slot changed.
    if (Inputsigma->isChecked() && !varianceMode_) {
        const std::optional<double> sigma = nonNegativeIn(Sigmatxt);
        if (!sigma) {
            refuse(Sigmatxt, kInvalidNumber, true);
            return;
        }
        s.DlgParam1 = *sigma;
    } else {
        s.DlgParam1 = kEstimateMarker;
    }
    const std::optional<double> hypothesised = numberIn(Meantxt);
    // The variance check comes before the number check. In variance mode, text that is not a
    // number, "0" and "-1" all get the variance message instead of the invalid-number one.
    if (varianceMode_ && !(hypothesised && *hypothesised > 0)) {
        refuse(Meantxt, "분산은 0보다 커야 합니다", true);
        return;
    }
    if (!hypothesised) {
        refuse(Meantxt, kInvalidNumber, true);
        return;
    }
    s.DlgParam2 = *hypothesised;
    // The level is stored from its leading number before `acceptLevel` judges the box. A refused
    // level therefore still leaves `DlgParam3` written, and `finish()` runs only after the level
    // passes.
    s.DlgParam3 = leadingNumber(Alphatxt->text());
    if (!acceptLevel(Alphatxt)) return;
    finish();
}

void MeanHypoth::markCancelled() { state().DlgParam1 = kCancelMarker; }

}  // namespace tarvo
