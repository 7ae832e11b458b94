/*
 * Builds the two dialogs of the measurement-system study at fixed twip positions: GageRRFactor
 * collects parts, operators, replicates and tolerance, and askGageTolerance asks for a tolerance
 * alone. Each text box is checked at every textChanged; refuseBox shows a message and puts the
 * start text back, which fires textChanged again with a text that passes. In GageRRFactor the
 * replicate box and the spin box mirror each other, and Ok_Click writes the chosen numbers into
 * the main window's GageState before GageDesign reads them to make the sheet.
 */
#include "app/msa/gage_dialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "app/msa/gage_design_numbers.h"
#include "app/msa/gage_sheet.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

const char* const kCaption = "측정시스템 분석";
const char* const kToleranceLabel = "공정 공차(규격상한 - 규격하한) :";
const QString kStartReps = QString::number(msa::kDefaultReps);
const QString kStartTolerance = QStringLiteral("1");
constexpr int kDialogFontSize = 9;

// The one refusal of the study's dialogs; the refused box gets its start
// text back and the focus.
void refuseBox(QLineEdit* box, const QString& startText) {
    ui::messageBox(QStringLiteral("Please, input valid data"), QStringLiteral("Confirmation Data"),
                   ui::Icon::Information, ui::Buttons::Ok);
    // Setting the start text re-enters the box's change handler, which now finds a valid text and
    // stops there.
    box->setText(startText);
    box->setFocus();
}

// The tolerance box: a number above 0, checked at every change.
void checkToleranceBox(QLineEdit* box) {
    // Zero and negative numbers are refused as well as text that is not a number.
    if (!msa::toleranceValue(box->text().toStdString())) refuseBox(box, kStartTolerance);
}

QLabel* centredLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit* rightAlignedBox(const QString& text, QWidget* parent) {
    auto* box = new QLineEdit(text, parent);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QListWidget* numberList(int from, int to, int selected, QWidget* parent) {
    auto* list = new QListWidget(parent);
    for (int v = from; v <= to; ++v) list->addItem(QString::number(v));
    // The start is given as a value, not a row: the default 10 in a list from 2 is row 8.
    list->setCurrentRow(selected - from);
    return list;
}

void prepareDialog(QDialog& d, const char* objectName, int widthTwips, int heightTwips) {
    d.setObjectName(QString::fromLatin1(objectName));
    d.setWindowTitle(QString::fromUtf8(kCaption));
    d.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kDialogFontSize);
    d.setFont(font);
    // The fixed size keeps the twip-placed controls where they were laid out.
    d.setFixedSize(px(widthTwips), px(heightTwips));
}

double selectedNumber(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // With no current item the result is 0, which the range checks in GageDesign refuse, so no
    // sheet is made.
    return item ? leadingNumber(item->text()) : 0;
}

}  // namespace

GageRRFactor::GageRRFactor(TarvoMainMDI& main, QWidget* parent) : QDialog(parent), main_(main) {
    prepareDialog(*this, "GageRRFactor", 6480, 4590);
    auto* frame = place(new QGroupBox(QStringLiteral("Gage R&&R"), this), "Frame1",
                        twips(120, 120, 6255, 3735));
    place(centredLabel("부품 수 : ", frame), "PartsLabel", twips(300, 960, 735, 225));
    // From two parts on: one part has no part-to-part range.
    parts_ = place(numberList(msa::kMinParts, msa::kMaxParts, msa::kDefaultParts, frame), "Parts",
                   twips(1200, 480, 1215, 1410));
    place(centredLabel("측정자 수 :", frame), "PeratorsLabel", twips(2760, 960, 885, 225));
    operators_ =
        place(numberList(msa::kMinOperators, msa::kMaxOperators, msa::kDefaultOperators, frame),
              "Operators", twips(3840, 480, 1215, 1410));
    place(centredLabel("반복 측정수 :", frame), "ReplicatesLabel", twips(1740, 2280, 1065, 225));
    totalRepeat_ =
        place(rightAlignedBox(kStartReps, frame), "TotalRepeat", twips(3015, 2160, 1455, 365));
    // The spin range matches the replicate box's valid counts, so every step it makes passes
    // TotalRepeat_Change.
    upDown_ = place(new QSpinBox(frame), "UpDown", twips(4455, 2160, 255, 375));
    upDown_->setRange(msa::kMinReps, msa::kMaxReps);
    upDown_->setSingleStep(1);
    upDown_->setValue(msa::kDefaultReps);
    // The spin button only steps; its value shows in the box beside it.
    upDown_->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    place(centredLabel(kToleranceLabel, frame), "Label1", twips(480, 3075, 2595, 225));
    toltxt_ =
        place(rightAlignedBox(kStartTolerance, frame), "Toltxt", twips(3210, 3000, 2535, 375));
    auto* ok =
        place(new QPushButton(QStringLiteral("OK"), this), "Ok", twips(1905, 4080, 1095, 375));
    auto* cancel = place(new QPushButton(QStringLiteral("Cancel"), this), "Cancel",
                         twips(3450, 4080, 1095, 375));
    connect(ok, &QPushButton::clicked, this, &GageRRFactor::Ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::answerKeys(*this, ok, cancel);
    connect(totalRepeat_, &QLineEdit::textChanged, this, &GageRRFactor::TotalRepeat_Change);
    connect(upDown_, &QSpinBox::valueChanged, this, &GageRRFactor::UpDown_Change);
    connect(toltxt_, &QLineEdit::textChanged, this, &GageRRFactor::Toltxt_Change);
    // Only the replicate box is watched; the other boxes keep the default focus behaviour.
    totalRepeat_->installEventFilter(this);
}

bool GageRRFactor::eventFilter(QObject* watched, QEvent* event) {
    // The box's whole text is selected when it gets the focus, so that typing
    // replaces it (after the click that gave the focus has placed the cursor).
    if (watched == totalRepeat_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, totalRepeat_, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void GageRRFactor::TotalRepeat_Change() {
    // Whole numbers only: a fractional count would never complete a block.
    const std::optional<int> count = msa::replicateCount(totalRepeat_->text().toStdString());
    if (!count) {
        refuseBox(totalRepeat_, kStartReps);
        return;
    }
    // When the value differs, setValue fires UpDown_Change, which rewrites the box as the plain
    // number (" 7" becomes "7"); the equality guard ends that round trip.
    if (upDown_->value() != *count) upDown_->setValue(*count);
}

// Spin steps replace the box's text, so the box stays the one place the count is read from.
void GageRRFactor::UpDown_Change() { totalRepeat_->setText(QString::number(upDown_->value())); }

void GageRRFactor::Toltxt_Change() { checkToleranceBox(toltxt_); }

void GageRRFactor::Ok_Click() {
    // Both boxes were checked as they changed; a text that is still not valid
    // has just been put back, so nothing is stored from it.
    const std::optional<int> reps = msa::replicateCount(totalRepeat_->text().toStdString());
    const std::optional<double> tolerance = msa::toleranceValue(toltxt_->text().toStdString());
    if (!reps || !tolerance) return;
    GageState& state = gageState(main_);
    state.GageReps = *reps;
    // GageParts is a double in GageState and takes the number as read, while operators are cut to
    // int; GageDesign checks both against the ranges.
    state.GageParts = selectedNumber(parts_);
    state.GageOperators = static_cast<int>(selectedNumber(operators_));
    state.GageTolerance = *tolerance;
    // The sheet is made while the dialog is still on screen.
    GageDesign(main_, kGageDesignKind);
    // Accepted only after the sheet is made, and only when both boxes passed the checks above.
    accept();
}

void showGageRRFactor(TarvoMainMDI& main) {
    // The dialog is parented to the main window and lives on the stack for the length of the modal
    // run.
    GageRRFactor dialog(main, &main);
    ui::execModal(dialog);
}

std::optional<double> askGageTolerance(QWidget* parent) {
    QDialog d(parent);
    prepareDialog(d, "GageToleranceForm", 5100, 2160);
    place(new QLabel(QStringLiteral("이 설계 시트에는 공정 공차가 없습니다."), &d), "Label2",
          twips(240, 180, 4620, 300));
    place(centredLabel(kToleranceLabel, &d), "Label1", twips(240, 720, 2595, 300));
    QLineEdit* box =
        place(rightAlignedBox(kStartTolerance, &d), "Toltxt", twips(2880, 660, 1980, 375));
    // The lone box gets the same check at every change as the design dialog's tolerance box.
    QObject::connect(box, &QLineEdit::textChanged, &d, [box] { checkToleranceBox(box); });
    auto* ok = place(new QPushButton(QStringLiteral("OK"), &d), "Ok", twips(1320, 1440, 1095, 375));
    auto* cancel = place(new QPushButton(QStringLiteral("Cancel"), &d), "Cancel",
                         twips(2685, 1440, 1095, 375));
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    ui::answerKeys(d, ok, cancel);
    // Only OK reaches the reading; the text is checked again, so a refused text still yields
    // nothing.
    if (ui::execModal(d) != QDialog::Accepted) return std::nullopt;
    return msa::toleranceValue(box->text().toStdString());
}

}  // namespace tarvo
