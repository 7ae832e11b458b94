/*
 * Builds the Qt parameter dialogs of the CUSUM, EWMA/moving-average and CV charts and writes their
 * results into the main window's shared state. TimeWeightedForm lays out the target and σ boxes
 * shared by OptionForm (h and k) and EWMAForm (λ and L, or the span once prepareMovingAverage
 * hides the L frame). On OK it runs checkParameters for the subclass's mode, stores each passing
 * field, then warns about and focuses each failing box. CVEstimation does the same for one CV
 * value. A closing_ flag lets either cancel path write its cancel marker at most once.
 */
#include "app/timeweighted/parameter_forms.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/shell/tarvo_main_mdi.h"
#include "app/timeweighted/parameter_checks.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {

// Title of every warning box raised by warn.
const QString kTitle = QStringLiteral("자료 확인");
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");
// Height in twips shared by both time-weighted forms.
constexpr int kFormHeight = 2865;

void warn(const char* message) {
    ui::messageBox(QString::fromUtf8(message), kTitle, ui::Icon::Warning, ui::Buttons::Ok);
}

// A fixed tool window without minimise and maximise boxes.
void makeToolWindow(QDialog& dialog, const char* name, int widthTwips, int heightTwips) {
    // The object name identifies the dialog; the child boxes are found by their own names later.
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QStringLiteral("변수 선택"));
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Sizes are given in twips and converted by twips(); the dialog cannot be resized.
    dialog.setFixedSize(twips(0, 0, widthTwips, heightTwips).size());
}

QLineEdit* rightAlignedBox(QWidget* parent, const char* name, const char* text, QRect where) {
    // The name given here must equal the field string checkParameters reports (such as
    // "Targettxt"), or boxNamed cannot focus the box.
    auto* box = place(new QLineEdit(QString::fromUtf8(text), parent), name, where);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, QRect where) {
    return place(new QGroupBox(QString::fromUtf8(caption), parent), name, where);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect where) {
    auto* b = place(new QPushButton(QString::fromUtf8(caption), parent), name, where);
    // Keeps a button from becoming the default just by taking focus.
    b->setAutoDefault(false);
    return b;
}

void centreOnOwner(QDialog& dialog) {
    // Maps the owner's centre to screen coordinates and subtracts the dialog's own centre. A
    // dialog without an owner keeps the position Qt gave it.
    if (const QWidget* owner = dialog.parentWidget())
        dialog.move(owner->mapToGlobal(owner->rect().center()) - dialog.rect().center());
}

// After the focus change has settled, so that the click that gave the focus does not undo the
// selection: typing then replaces the whole text.
bool selectAllOnFocusIn(QObject* watched, QEvent* event) {
    // Deferred with a zero timer, so selectAll runs after the click that gave focus has placed the
    // cursor. Returning false lets the event continue.
    if (event->type() == QEvent::FocusIn)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return false;
}

}  // namespace

TimeWeightedForm::TimeWeightedForm(TarvoMainMDI& main, QWidget* parent, const char* objectName,
                                   const char* frameName, int widthTwips)
    : QDialog(parent ? parent : &main), main_(main) {
    makeToolWindow(*this, objectName, widthTwips, kFormHeight);
    auto* outer =
        frame(this, frameName, "목표값/표준편차 입력 및 선택", twips(120, 120, 2895, 2655));
    targetFrame_ = frame(outer, "TargetFrame", "목표값(Target) : ", twips(120, 360, 2655, 735));
    Targettxt = rightAlignedBox(targetFrame_, "Targettxt", "0.0", twips(120, 240, 2415, 375));
    sigmaFrame_ = frame(outer, "SigmaFrame", "표준편차(Sigma) :", twips(120, 1200, 2655, 1335));
    estopt = place(new QRadioButton(QStringLiteral("추정"), sigmaFrame_), "estopt",
                   twips(120, 360, 975, 255));
    inputopt = place(new QRadioButton(QStringLiteral("입력"), sigmaFrame_), "inputopt",
                     twips(120, 840, 735, 255));
    sigmatxt = rightAlignedBox(sigmaFrame_, "sigmatxt", "1.0", twips(960, 840, 1575, 375));

    // The radio buttons only toggle the σ box's enabled state; OK reads that state, not the
    // buttons.
    connect(estopt, &QRadioButton::clicked, this, [this] { estopt_Click(); });
    connect(inputopt, &QRadioButton::clicked, this, [this] { inputopt_Click(); });
    // Only the shared boxes are filtered here; subclasses add their own.
    for (QLineEdit* box : {Targettxt, sigmatxt}) selectAllOnFocus(box);
}

void TimeWeightedForm::selectAllOnFocus(QLineEdit* box) { box->installEventFilter(this); }

bool TimeWeightedForm::eventFilter(QObject* watched, QEvent* event) {
    // Always passes the event on; the focus handling only schedules a selection.
    selectAllOnFocusIn(watched, event);
    return QDialog::eventFilter(watched, event);
}

void TimeWeightedForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centres after the base show, when the dialog's final size is known.
    centreOnOwner(*this);
}

void TimeWeightedForm::estopt_Click() {
    estopt->setChecked(true);
    sigmatxt->setEnabled(false);
}

void TimeWeightedForm::inputopt_Click() {
    inputopt->setChecked(true);
    sigmatxt->setEnabled(true);
}

QLineEdit* TimeWeightedForm::boxNamed(const std::string& name) const {
    return findChild<QLineEdit*>(QString::fromStdString(name));
}

void TimeWeightedForm::OptionOk_Click() {
    ParameterTexts texts;
    texts.target = Targettxt->text().toStdString();
    texts.sigma = sigmatxt->text().toStdString();
    // The enabled state decides between a typed σ and kEstimateSigma.
    texts.sigmaEnabled = sigmatxt->isEnabled();
    texts.weight = weightBox()->text().toStdString();
    // When widthBox gives null, the width text stays empty.
    if (QLineEdit* width = widthBox()) texts.width = width->text().toStdString();
    const ParameterCheck check = checkParameters(mode(), texts);

    // Each field that passed is stored at once, even when another one failed.
    ClassModule& state = main_.state();
    // Slots are target → DlgParam0, σ → DlgParam1, weight → DlgParam3, width → DlgParam2. Weight
    // and width do not follow the field order.
    if (check.target) state.DlgParam0 = *check.target;
    if (check.sigma) state.DlgParam1 = *check.sigma;
    if (check.weight) state.DlgParam3 = *check.weight;
    if (check.width) state.DlgParam2 = *check.width;
    // One message box per failure, moving focus each time. If target and h both fail, two warnings
    // appear and focus ends on Htxt.
    for (const FieldFailure& failure : check.failures) {
        warn(failure.message.c_str());
        if (QLineEdit* box = boxNamed(failure.field)) box->setFocus();
    }
    // On any failure the dialog stays open with the passing values already stored.
    if (!check.accepted()) return;
    // reject checks closing_, so after a successful OK no cancel line or marker is written.
    closing_ = true;
    accept();
}

void TimeWeightedForm::reject() {
    // QDialog sends Escape and the close box through reject as well as the cancel button. The
    // guard writes the session line once.
    if (!closing_) {
        closing_ = true;
        main_.AppendSessionText(kCancelLine);
        // Overwrites any σ a failed OK had already stored, so callers see the cancel.
        main_.state().DlgParam1 = kDialogCancelled;
    }
    QDialog::reject();
}

OptionForm::OptionForm(TarvoMainMDI& main, QWidget* parent)
    : TimeWeightedForm(main, parent, "OptionForm", "OptionFrame", 5535) {
    // CUSUM starts with a typed σ; the base form leaves the σ box enabled.
    inputopt->setChecked(true);
    selectHK = frame(this, "selectHK", "h 및 k ", twips(3120, 120, 2295, 1575));
    auto* hLabel =
        place(new QLabel(QStringLiteral("h :"), selectHK), "Hlbl", twips(120, 480, 375, 255));
    hLabel->setAlignment(Qt::AlignCenter);
    Htxt = rightAlignedBox(selectHK, "Htxt", "5.0", twips(600, 360, 1575, 375));
    auto* kLabel =
        place(new QLabel(QStringLiteral("k :"), selectHK), "KLbl", twips(120, 1080, 375, 255));
    kLabel->setAlignment(Qt::AlignCenter);
    Ktxt = rightAlignedBox(selectHK, "Ktxt", "0.5", twips(600, 960, 1575, 375));
    OptionOk = button(this, "OptionOk", "확인", twips(3240, 2160, 975, 375));
    OptionCacle = button(this, "OptionCacle", "취소", twips(4440, 2160, 975, 375));
    connect(OptionOk, &QPushButton::clicked, this, [this] { OptionOk_Click(); });
    connect(OptionCacle, &QPushButton::clicked, this, [this] { reject(); });
    ui::answerKeys(*this, OptionOk, OptionCacle);
    for (QLineEdit* box : {Htxt, Ktxt}) selectAllOnFocus(box);
    // The target box takes the first focus; with its filter, typing replaces "0.0".
    Targettxt->setFocus();
}

ParameterDialog OptionForm::mode() const { return ParameterDialog::Cusum; }

EWMAForm::EWMAForm(TarvoMainMDI& main, QWidget* parent)
    : TimeWeightedForm(main, parent, "EWMAForm", "EWMAFrame", 5295) {
    // EWMA moves estopt and the σ box and starts with σ estimated, the box disabled.
    estopt->setGeometry(twips(120, 360, 855, 255));
    sigmatxt->setGeometry(twips(960, 720, 1575, 375));
    estopt->setChecked(true);
    sigmatxt->setEnabled(false);
    SelectLamda = frame(this, "SelectLamda", "가중치(Lamda)", twips(3120, 120, 2055, 855));
    Lamdatxt = rightAlignedBox(SelectLamda, "Lamdatxt", "0.1", twips(120, 360, 1815, 375));
    SelectL = frame(this, "SelectL", "EWMA 관리한계선", twips(3120, 1080, 2055, 855));
    Ltxt = rightAlignedBox(SelectL, "Ltxt", "2.7", twips(120, 360, 1815, 375));
    OptionOk = button(this, "OptionOk", "확인", twips(3120, 2280, 975, 375));
    OptionCacle = button(this, "OptionCacle", "취소", twips(4200, 2280, 975, 375));
    connect(OptionOk, &QPushButton::clicked, this, [this] { OptionOk_Click(); });
    connect(OptionCacle, &QPushButton::clicked, this, [this] { reject(); });
    ui::answerKeys(*this, OptionOk, OptionCacle);
    for (QLineEdit* box : {Lamdatxt, Ltxt}) selectAllOnFocus(box);
    Targettxt->setFocus();
}

// Turns the form into the moving-average dialog. The λ box becomes the span with "3", and hiding
// the L frame is what mode reads, so this must run before OK.
void EWMAForm::prepareMovingAverage() {
    SelectLamda->setTitle(QStringLiteral("이동평균(MA) 길이"));
    Lamdatxt->clear();
    Lamdatxt->setText(QStringLiteral("3"));
    SelectL->hide();
}

// The frame of L, not the caption, tells the two charts apart.
ParameterDialog EWMAForm::mode() const {
    // Reads isHidden, the frame's own hidden flag, rather than its visibility on screen.
    return SelectL->isHidden() ? ParameterDialog::MovingAverage : ParameterDialog::Ewma;
}

CVEstimation::CVEstimation(TarvoMainMDI& main, QWidget* parent)
    : QDialog(parent ? parent : &main), main_(main) {
    makeToolWindow(*this, "CVEstimation", 4935, 2175);
    auto* box = frame(this, "CVFrame", "CV값 선택", twips(120, 120, 3735, 1935));
    InputCV = place(new QRadioButton(QStringLiteral("입력 :"), box), "InputCV",
                    twips(240, 360, 975, 375));
    CVtxt = rightAlignedBox(box, "CVtxt", "0.1", twips(1320, 360, 1935, 400));
    EstCV =
        place(new QRadioButton(QStringLiteral("추정 "), box), "EstCV", twips(240, 1200, 975, 375));
    SelectOk = button(this, "SelectOk", "확인", twips(3960, 360, 855, 375));
    SelectCanlce = button(this, "SelectCanlce", "취소", twips(3960, 960, 855, 375));
    // Estimation is the default, with the typed box disabled and its "0.1" kept.
    EstCV->setChecked(true);
    CVtxt->setEnabled(false);
    // Only CVtxt gets select-all on focus in this dialog.
    CVtxt->installEventFilter(this);
    connect(InputCV, &QRadioButton::clicked, this, [this] { InputCV_Click(); });
    connect(EstCV, &QRadioButton::clicked, this, [this] { EstCV_Click(); });
    connect(SelectOk, &QPushButton::clicked, this, [this] { SelectOk_Click(); });
    connect(SelectCanlce, &QPushButton::clicked, this, [this] { reject(); });
    ui::answerKeys(*this, SelectOk, SelectCanlce);
}

void CVEstimation::InputCV_Click() {
    InputCV->setChecked(true);
    CVtxt->setEnabled(true);
}

// The typed text stays in the disabled box.
void CVEstimation::EstCV_Click() {
    EstCV->setChecked(true);
    CVtxt->setEnabled(false);
}

void CVEstimation::SelectOk_Click() {
    ClassModule& state = main_.state();
    if (InputCV->isChecked()) {
        const std::optional<double> cv = checkTypedCv(CVtxt->text().toStdString());
        // A rejected text leaves DlgParam1 untouched and the dialog open, with focus back in the
        // box.
        if (!cv) {
            warn(kMsgValidNumber);
            CVtxt->setFocus();
            return;
        }
        // DlgParam1 is the same slot the time-weighted forms use for σ; here it holds the CV,
        // where 0 is accepted.
        state.DlgParam1 = *cv;
    } else {
        // Reuses the σ estimate marker −1 to mean "estimate the CV from the data".
        state.DlgParam1 = kEstimateSigma;
    }
    closing_ = true;
    accept();
}

// Same cancel path as the time-weighted forms: one session line and kDialogCancelled in DlgParam1.
void CVEstimation::reject() {
    if (!closing_) {
        closing_ = true;
        main_.AppendSessionText(kCancelLine);
        main_.state().DlgParam1 = kDialogCancelled;
    }
    QDialog::reject();
}

bool CVEstimation::eventFilter(QObject* watched, QEvent* event) {
    selectAllOnFocusIn(watched, event);
    return QDialog::eventFilter(watched, event);
}

// Centred after the base show, as in the time-weighted forms.
void CVEstimation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnOwner(*this);
}

}  // namespace tarvo
