/*
 * Builds the normality test's parameter dialog and returns its answer through DlgParam0 and
 * DlgParam1 of the shared state. The boxes are enabled only while "입력" is chosen. cmdOk_Click
 * writes either the estimate marker or both checked typed values. markCancelled writes the cancel
 * marker. ShowNormalityVariable builds a new dialog on each call, so the caller reads the state
 * after it returns.
 */
#include "app/regression/normality_variable.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/class_module.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

constexpr const char* kInvalidNumber = "유효한 숫자를 입력하세요";

}  // namespace

// The form name is what the UI layer records as shown, and the sentence is the log line that a
// cancel leaves.
NormalityVariable::NormalityVariable(TarvoMainMDI& main)
    : ParameterDialog(main, "NormalityVariable", "정규성검정의 변수 선택이 취소되었습니다", 4095,
                      2760) {
    QGroupBox* box = frame(QStringLiteral("모수의 값 선택"), 120, 120, 2775, 2535);
    Estimation = option(box, "Estimation", QStringLiteral("추정"), 360, 480, 975, 255);
    inputopt = option(box, "inputopt", QStringLiteral("입력"), 360, 960, 855, 375);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label(box, QStringLiteral("평균 :"), 480, 1440, 615, 255, right);
    // With the defaults 0 and 1, choosing "입력" and pressing OK unchanged yields mean 0 and sd 1.
    Averagetxt = textBox(box, "Averagetxt", QStringLiteral("0"), 1200, 1320, 1335, 375, true);
    label(box, QStringLiteral("표준편차 :"), 120, 2040, 975, 255, right);
    Stdtxt = textBox(box, "Stdtxt", QStringLiteral("1"), 1200, 1920, 1335, 375, true);
    QPushButton* ok = button("cmdOk", QStringLiteral("확인"), 3000, 360, 975, 375);
    QPushButton* cancel = button("cmdCancle", QStringLiteral("취소"), 3000, 960, 975, 375);
    ui::answerKeys(*this, ok, cancel);

    // setChecked does not emit clicked, so the boxes are disabled here by hand to match the
    // checked option.
    Estimation->setChecked(true);
    Averagetxt->setEnabled(false);
    Stdtxt->setEnabled(false);
    connect(Estimation, &QRadioButton::clicked, this, [this] {
        Averagetxt->setEnabled(false);
        Stdtxt->setEnabled(false);
    });
    connect(inputopt, &QRadioButton::clicked, this, [this] {
        Averagetxt->setEnabled(true);
        Stdtxt->setEnabled(true);
    });
    connect(ok, &QPushButton::clicked, this, &NormalityVariable::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &NormalityVariable::reject);
}

void NormalityVariable::cmdOk_Click() {
    // Estimating sets only DlgParam1 to the marker. DlgParam0 keeps its old value, and the box
    // texts are ignored whether or not they are valid.
    if (!inputopt->isChecked()) {
        state().DlgParam1 = kEstimateBothMarker;
        finish();
        return;
    }
    const std::optional<double> mean = numberIn(Averagetxt);
    if (!mean) {
        // Returning keeps the dialog open. The sd is not checked until the mean is accepted, so
        // one OK shows at most one message.
        refuse(Averagetxt, kInvalidNumber, true);
        return;
    }
    // acceptNonNegative refuses "-1" and empty text on its own, so a null result only returns with
    // the dialog still open.
    const std::optional<double> sd = acceptNonNegative(Stdtxt);
    if (!sd) return;
    // Both slots are written only after both values pass, so a refused OK leaves the state
    // untouched.
    state().DlgParam0 = *mean;
    state().DlgParam1 = *sd;
    finish();
}

void NormalityVariable::markCancelled() { state().DlgParam1 = kCancelMarker; }

void ShowNormalityVariable(TarvoMainMDI& main) {
    NormalityVariable dialog(main);
    ui::execModal(dialog);
}

}  // namespace tarvo
