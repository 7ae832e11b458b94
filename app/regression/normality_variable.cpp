#include "app/regression/normality_variable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

constexpr double kEstimate = -3;
constexpr double kCancelled = -2;

}  // namespace

NormalityVariable::NormalityVariable(TarvoMainMDI& main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("NormalityVariable"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4200), px(2400));
    auto* frame = new QGroupBox(QStringLiteral("모수의 값 선택"), this);
    frame->setGeometry(px(120), px(120), px(2700), px(2040));
    Estimation = new QRadioButton(QStringLiteral("추정"), frame);
    Estimation->setGeometry(px(240), px(360), px(1000), px(300));
    inputopt = new QRadioButton(QStringLiteral("입력"), frame);
    inputopt->setGeometry(px(1440), px(360), px(1000), px(300));
    auto* meanLabel = new QLabel(QStringLiteral("평균 :"), frame);
    meanLabel->setGeometry(px(240), px(900), px(1100), px(300));
    Averagetxt = new QLineEdit(QStringLiteral("0"), frame);
    Averagetxt->setGeometry(px(1440), px(880), px(1000), px(300));
    auto* sdLabel = new QLabel(QStringLiteral("표준편차 :"), frame);
    sdLabel->setGeometry(px(240), px(1440), px(1100), px(300));
    Stdtxt = new QLineEdit(QStringLiteral("1"), frame);
    Stdtxt->setGeometry(px(1440), px(1420), px(1000), px(300));
    cmdOk = new QPushButton(QStringLiteral("확인"), this);
    cmdOk->setGeometry(px(2950), px(240), px(1095), px(375));
    cmdCancle = new QPushButton(QStringLiteral("취소"), this);
    cmdCancle->setGeometry(px(2950), px(840), px(1095), px(375));

    Estimation->setObjectName(QStringLiteral("Estimation"));
    inputopt->setObjectName(QStringLiteral("inputopt"));
    Averagetxt->setObjectName(QStringLiteral("Averagetxt"));
    Stdtxt->setObjectName(QStringLiteral("Stdtxt"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancle->setObjectName(QStringLiteral("cmdCancle"));

    Estimation->setChecked(true);
    chooseInput(false);
    connect(Estimation, &QRadioButton::clicked, this, [this] { chooseInput(false); });
    connect(inputopt, &QRadioButton::clicked, this, [this] { chooseInput(true); });
    connect(cmdOk, &QPushButton::clicked, this, &NormalityVariable::cmdOk_Click);
    connect(cmdCancle, &QPushButton::clicked, this, &NormalityVariable::cmdCancle_Click);
}

void NormalityVariable::chooseInput(bool typed) {
    inputopt->setChecked(typed);
    Estimation->setChecked(!typed);
    Averagetxt->setEnabled(typed);
    Stdtxt->setEnabled(typed);
}

void NormalityVariable::refuseBox(QLineEdit* box) {
    ui::messageBox(QStringLiteral("유효한 숫자를 입력하세요"), QStringLiteral("자료 확인"),
                   ui::Icon::Warning, ui::Buttons::Ok);
    box->clear();
    box->setFocus();
}

void NormalityVariable::cmdOk_Click() {
    ClassModule& state = main_.state();
    if (!inputopt->isChecked()) {
        state.DlgParam1 = kEstimate;
    } else {
        const auto mean = parseNumber(Averagetxt->text());
        if (!mean) return refuseBox(Averagetxt);
        const auto sd = parseNumber(Stdtxt->text());
        if (!sd || *sd < 0) return refuseBox(Stdtxt);
        state.DlgParam0 = *mean;
        state.DlgParam1 = *sd;
    }
    unloading_ = true;
    accept();
}

void NormalityVariable::cmdCancle_Click() { reject(); }

void NormalityVariable::reject() {
    // Cancel, the close box and Esc: the user's own cancel.
    if (!unloading_) {
        main_.AppendSessionText(QStringLiteral("정규성검정의 변수 선택이 취소되었습니다"));
        main_.state().DlgParam1 = kCancelled;
    }
    unloading_ = true;
    QDialog::reject();
}

std::optional<NormalityChoice> askNormalityParameters(TarvoMainMDI& main) {
    NormalityVariable dialog(main);
    main.state().DlgParam1 = kCancelled;
    if (ui::execModal(dialog) != QDialog::Accepted) return std::nullopt;
    NormalityChoice choice;
    if (main.state().DlgParam1 != kEstimate)
        choice.typed = std::array<double, 2>{main.state().DlgParam0, main.state().DlgParam1};
    return choice;
}

}  // namespace tarvo
