/*
 * Runs a dialog that asks for the subgroup size of an np chart and hands the result back through
 * the main window's shared state. The constructor lays out fixed widgets whose places are given in
 * twips. onOk reads the leading number of the text box and checks it against the largest count.
 * reject handles both the cancel button and the close box. The two methods share closing_:
 * whichever runs first decides the outcome, so later calls only close the dialog.
 */
#include "app/attribute/pn_sub_form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

const QString kCancelLine = QStringLiteral("np 관리도 작성 중 시료군 선택이 취소되었습니다");
// -1 marks a cancel both in the shared state and in size_, which sampleSize() reports.
constexpr int kCancelled = -1;

// Places in twips (1/1440 inch) at 96 dots per inch: 15 twips a pixel.
QRect twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// The state keeps a whole number; a size too large for it is held at the largest one.
}  // namespace

PnSubForm::PnSubForm(TarvoMainMDI& main, double largestCount, QWidget* parent)
    : QDialog(parent), main_(main), largestCount_(largestCount) {
    setObjectName(QStringLiteral("PnSubForm"));
    setWindowTitle(QStringLiteral("시료군의 크기 입력"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // 4005 × 2025 twips divide to 267 × 135 pixels.
    setFixedSize(twips(0, 0, 4005, 2025).size());

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twips(135, 120, 3735, 1095));
    Pntxt = new QLineEdit(QStringLiteral("0"), this);
    Pntxt->setObjectName(QStringLiteral("Pntxt"));
    Pntxt->setAlignment(Qt::AlignRight);
    Pntxt->setGeometry(twips(1680, 360, 1575, 375));
    auto* label = new QLabel(QStringLiteral("시료군의 크기 :"), this);
    label->setObjectName(QStringLiteral("Pnlbl"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(twips(240, 480, 1335, 255));
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("PnOk"));
    ok->setGeometry(twips(795, 1440, 975, 375));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("PnCancle"));
    cancel->setGeometry(twips(2235, 1440, 975, 375));
    // No button takes Enter through focus, so answerKeys alone decides what Enter does.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Enter in the text box reaches the dialog as the OK button's key.
    ui::answerKeys(*this, ok, cancel);
    // With the initial "0" selected, the first keystroke replaces it.
    Pntxt->setFocus();
    Pntxt->selectAll();
}

void PnSubForm::onOk() {
    ClassModule& state = main_.state();
    const double size = leadingNumber(Pntxt->text());
    // The state is written before the checks, so it holds the typed size even when it is refused;
    // a later cancel overwrites it with -1.
    state.PnSampleSize = size;
    // With largestCount_ 5, a typed 4 is refused and 5 passes, because only a size below the count
    // is refused.
    QString refusal;
    // A subgroup holds a positive number of items.
    if (!(size > 0))
        refusal = QStringLiteral("유효한 숫자를 입력하세요");
    else if (size < largestCount_)
        refusal = QStringLiteral("시료군의 크기는 부적합품수보다 커야합니다");
    // A refusal keeps the dialog open and reselects the text for another try.
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, QStringLiteral("자료 확인"), ui::Icon::Warning, ui::Buttons::Ok);
        Pntxt->setFocus();
        Pntxt->selectAll();
        return;
    }
    size_ = size;
    // Set before accept, so a later reject neither logs a cancel nor replaces the accepted size
    // with -1.
    closing_ = true;
    accept();
}

void PnSubForm::reject() {
    // Only the first reject logs a session line and records -1; the base close below runs every
    // time.
    if (!closing_) {
        closing_ = true;
        main_.AppendSessionText(kCancelLine);
        main_.state().PnSampleSize = kCancelled;
        size_ = kCancelled;
        cancelled_ = true;
    }
    QDialog::reject();
}

}  // namespace tarvo
