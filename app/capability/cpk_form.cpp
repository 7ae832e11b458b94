/*
 * Builds the fixed-size limit dialog, keeps its controls consistent while the user clicks and
 * types, and on OK reads them into a CpkFormFields and checks that with checkCpkForm. The rules
 * themselves live in cpk_form_check; this file only reads and writes widgets. When the check
 * accepts, the limits go into the main window's state and the CpkHas flags, the study callback
 * runs while the dialog is hidden, and unload then closes it. The unloading_ flag stops reject
 * from logging a second cancel during that close.
 */
#include "app/capability/cpk_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

using capability::LimitKind;


// Every layout number in the constructor passes through px. The widget is returned so that place
// and named can nest.
template <typename W>
W* place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(px(x), px(y), px(w), px(h));
    return widget;
}

template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Right-aligned line edit used for the two limits and the subgroup size.
QLineEdit* numberBox(const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

}  // namespace

CpkForm::CpkForm(TarvoMainMDI& main, std::size_t acceptedCount, Study study)
    : QDialog(&main), main_(main), acceptedCount_(acceptedCount), study_(std::move(study)) {
    setObjectName(QStringLiteral("CpkForm"));
    setWindowTitle(QString::fromUtf8(capability::kCpkFormCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(4560), px(3960));

    auto* kindFrame = place(new QGroupBox(QStringLiteral("규격 유형"), this), 120, 240, 2295, 2295);
    TwoOpt =
        named(place(new QRadioButton(QStringLiteral("양쪽규격"), kindFrame), 330, 240, 1095, 495),
              "TwoOpt");
    OneOpt =
        named(place(new QRadioButton(QStringLiteral("한쪽규격"), kindFrame), 330, 720, 1095, 300),
              "OneOpt");
    // UpOpt and LowOpt are children of this inner frame, so they form their own exclusive pair,
    // apart from TwoOpt and OneOpt.
    auto* sideFrame = place(new QGroupBox(kindFrame), 120, 960, 2055, 1215);
    UpOpt = named(
        place(new QRadioButton(QStringLiteral("규격상한만 있음"), sideFrame), 210, 240, 1695, 375),
        "UpOpt");
    LowOpt = named(
        place(new QRadioButton(QStringLiteral("규격하한만 있음"), sideFrame), 210, 720, 1695, 375),
        "LowOpt");

    auto* limitFrame = place(new QGroupBox(QStringLiteral("규격값"), this), 2520, 240, 1935, 2295);
    place(new QLabel(QStringLiteral("규격상한(Upper):"), limitFrame), 120, 360, 1455, 255);
    Uppertxt =
        named(place(numberBox(QStringLiteral("0"), limitFrame), 120, 720, 1695, 375), "Uppertxt");
    place(new QLabel(QStringLiteral("규격하한(Lower):"), limitFrame), 120, 1320, 1455, 255);
    Lowertxt =
        named(place(numberBox(QStringLiteral("0"), limitFrame), 120, 1680, 1695, 375), "Lowertxt");

    auto* sizeFrame = place(new QGroupBox(QStringLiteral("부분군 크기(Subgroup size)"), this), 120,
                            2610, 4335, 765);
    SubNo = named(place(new QRadioButton(QStringLiteral("없음"), sizeFrame), 420, 360, 765, 315),
                  "SubNo");
    SubYes =
        named(place(new QRadioButton(QStringLiteral("있음 :"), sizeFrame), 1800, 360, 885, 285),
              "SubYes");
    Subsize =
        named(place(numberBox(QStringLiteral("5"), sizeFrame), 2640, 240, 1335, 375), "Subsize");
    // Subsize_Change only passes this box values from 3 up to kSubsizeSpinMax.
    UpDown = named(place(new QSpinBox(sizeFrame), 3960, 240, 255, 375), "UpDown");
    UpDown->setRange(capability::kSubsizeSpinMin, capability::kSubsizeSpinMax);
    UpDown->setSingleStep(1);
    UpDown->setValue(5);
    // The spin button only steps; its value shows in Subsize.
    UpDown->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));

    CpkOk =
        named(place(new QPushButton(QStringLiteral("확인"), this), 840, 3480, 1215, 375), "CpkOk");
    CpkCancle = named(place(new QPushButton(QStringLiteral("취소"), this), 2528, 3495, 1215, 375),
                      "CpkCancle");
    ui::answerKeys(*this, CpkOk, CpkCancle);

    // These states are set before the connects below, so no handler fires. The dialog starts
    // two-sided, with UpOpt checked but both side buttons disabled, and with no subgroups.
    TwoOpt->setChecked(true);
    UpOpt->setChecked(true);
    UpOpt->setEnabled(false);
    LowOpt->setEnabled(false);
    SubNo->setChecked(true);

    connect(TwoOpt, &QRadioButton::clicked, this, &CpkForm::TwoOpt_Click);
    connect(OneOpt, &QRadioButton::clicked, this, &CpkForm::OneOpt_Click);
    connect(UpOpt, &QRadioButton::clicked, this, &CpkForm::UpOpt_Click);
    connect(LowOpt, &QRadioButton::clicked, this, &CpkForm::LowOpt_Click);
    connect(SubNo, &QRadioButton::clicked, this, &CpkForm::SubNo_Click);
    connect(SubYes, &QRadioButton::clicked, this, &CpkForm::SubYes_Click);
    connect(Subsize, &QLineEdit::textChanged, this, &CpkForm::Subsize_Change);
    connect(UpDown, &QSpinBox::valueChanged, this, &CpkForm::UpDown_Change);
    connect(CpkOk, &QPushButton::clicked, this, &CpkForm::CpkOk_Click);
    connect(CpkCancle, &QPushButton::clicked, this, &CpkForm::CpkCancle_Click);
    // The filter selects all of a limit box when it gains focus and repairs any of the three boxes
    // when it loses focus.
    for (QLineEdit* box : {Uppertxt, Lowertxt, Subsize}) box->installEventFilter(this);
}

// TwoOpt wins over the side buttons. Otherwise UpOpt alone decides, so OneOpt with UpOpt unchecked
// gives LowerOnly.
capability::CpkFormFields CpkForm::fields() const {
    capability::CpkFormFields f;
    f.kind = TwoOpt->isChecked()  ? LimitKind::TwoSided
             : UpOpt->isChecked() ? LimitKind::UpperOnly
                                  : LimitKind::LowerOnly;
    f.upperText = Uppertxt->text().toStdString();
    f.lowerText = Lowertxt->text().toStdString();
    f.subgroups = SubYes->isChecked();
    f.subsizeText = Subsize->text().toStdString();
    return f;
}

bool CpkForm::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    const bool limitBox = box == Uppertxt || box == Lowertxt;
    if (event->type() == QEvent::FocusIn && limitBox) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // On focus loss an empty limit box becomes "0", and a subgroup size whose leading number
        // is below 2 becomes "2". The text is only set when the rule changes it.
        const std::string text = box->text().toStdString();
        const std::string kept = limitBox ? capability::limitTextAfterFocusLoss(text)
                                          : capability::subsizeTextAfterFocusLoss(text);
        if (kept != text) box->setText(QString::fromStdString(kept));
    }
    // The event is never consumed, so the boxes keep their normal focus handling.
    return QDialog::eventFilter(watched, event);
}

void CpkForm::TwoOpt_Click() {
    TwoOpt->setChecked(true);
    UpOpt->setEnabled(false);
    LowOpt->setEnabled(false);
    Uppertxt->setEnabled(true);
    Lowertxt->setEnabled(true);
    Uppertxt->setFocus();
}

// Shared by OneOpt_Click (upper by default), UpOpt_Click and LowOpt_Click. It enables both side
// buttons but only the box of the chosen limit.
void CpkForm::chooseOneSided(bool upper) {
    OneOpt->setChecked(true);
    UpOpt->setEnabled(true);
    LowOpt->setEnabled(true);
    (upper ? UpOpt : LowOpt)->setChecked(true);
    Uppertxt->setEnabled(upper);
    Lowertxt->setEnabled(!upper);
}

void CpkForm::OneOpt_Click() { chooseOneSided(true); }

void CpkForm::UpOpt_Click() {
    chooseOneSided(true);
    Uppertxt->setFocus();
}

void CpkForm::LowOpt_Click() {
    chooseOneSided(false);
    Lowertxt->setFocus();
}

void CpkForm::SubNo_Click() {
    Subsize->setEnabled(false);
    SubNo->setChecked(true);
    // This flag follows every click; CpkOk_Click sets it again from SubNo.
    CpkHasSubgroups = false;
}

void CpkForm::SubYes_Click() {
    Subsize->setEnabled(true);
    SubYes->setChecked(true);
    CpkHasSubgroups = true;
}

void CpkForm::Subsize_Change() {
    // Text below 3, or text with no leading number, gives no value and leaves the spin button as
    // it was. Typing "7" while the spin button holds 5 sets it to 7. Its valueChanged then writes
    // "7" back through UpDown_Change, and this handler finds 7 equal and stops.
    const auto value = capability::spinValueForSubsizeText(Subsize->text().toStdString());
    // Moving the spin button writes its value back into the box; the same value leaves the
    // typed text alone.
    if (value && *value != UpDown->value()) UpDown->setValue(*value);
}

// Runs on every spin change, including the setValue from Subsize_Change, and replaces the typed
// text with the plain integer.
void CpkForm::UpDown_Change() { Subsize->setText(QString::number(UpDown->value())); }

void CpkForm::CpkOk_Click() {
    ClassModule& state = main_.state();
    // Both parameters are cleared first, so a refused check leaves them at 0. The subgroup flag is
    // set before the check, so it holds the choice either way.
    state.DlgParam0 = 0;
    state.DlgParam1 = 0;
    CpkHasSubgroups = !SubNo->isChecked();
    const capability::CpkFormDecision decision = capability::checkCpkForm(fields(), acceptedCount_);
    // On a refusal the warning is shown and the dialog stays open with every field unchanged.
    if (decision.message) {
        ui::messageBox(QString::fromStdString(*decision.message),
                       QString::fromUtf8(capability::kCheckTitle), ui::Icon::Warning,
                       ui::Buttons::Ok);
        return;
    }
    CpkHasUSL = decision.limits.hasUpper();
    CpkHasLSL = decision.limits.hasLower();
    state.DlgParam0 = decision.limits.usl;
    state.DlgParam1 = decision.limits.lsl;
    // The dialog is hidden before the study runs and closed only after the study returns. The
    // flags and parameters set above are therefore in place while it runs.
    hide();
    if (study_) study_(decision);
    unload(QDialog::Accepted);
}

void CpkForm::CpkCancle_Click() {
    // Logs the cancel line to the main window, then closes with Rejected.
    main_.AppendSessionText(QString::fromUtf8(capability::kSpecCancelLine));
    unload(QDialog::Rejected);
}

void CpkForm::reject() {
    // While unload is inside done, reject returns at once and logs nothing.
    if (unloading_) return;
    CpkCancle_Click();
}

// Closes with the given result while unloading_ is raised; the flag drops again after done
// returns.
void CpkForm::unload(int result) {
    unloading_ = true;
    QDialog::done(result);
    unloading_ = false;
}

}  // namespace tarvo
