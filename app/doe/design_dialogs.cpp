/*
 * Builds the three design dialogs (one factor, two factor and factorial) from constant tables that
 * name each control's kind, text, frame and place in twips. The constructor walks a form's table
 * in order, creating widgets and keeping the lists, the replicate box and the spin box as members.
 * Frames must come before the controls that refer to them by index. The replicate box and the spin
 * button mirror each other through two change handlers. OK checks the replicate text, stores the
 * choices in DesignState and builds the design sheet through DOEDesign before closing.
 */
#include "app/doe/design_dialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <span>
#include <vector>

#include "app/design_sheet/design_numbers.h"
#include "app/design_sheet/doe_doc.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// List and SecondList build the same widget and differ only in which member receives it.
enum class Control { Frame, Label, List, SecondList, ReadOnlyText, Repeat, Spin, Ok, Cancel };

// One control: its kind, name, text, the frame it sits in (-1: the dialog)
// and its place in twips.
struct ControlDef {
    Control kind;
    const char* name;
    const char* text;
    // Index among the Frame entries earlier in the same table, counted from 0; frames.at throws if
    // that frame has not been built yet.
    int frame;
    int x, y, w, h;
};

}  // namespace

// What makes one design dialog: its texts, sizes, ranges and controls.
struct DesignDialogForm {
    const char* objectName;
    const char* caption;
    int width, height;  // twips
    // Inclusive range of the numbers offered in the first list and, when present, the second.
    int listMin, listMax;
    // Lowest replicate count accepted, and also the spin button's start value.
    int repsMin;
    // Must be a count within repsMin..kRepsMax, because Repeat_Change puts it back after a bad
    // entry: "1" for minimum 1, "2" for minimum 2.
    const char* startText;
    std::span<const ControlDef> controls;
};

namespace {

constexpr int kRepsMax = doe::kMaxDialogReps;

// The frame comes first, so the controls with frame 0 can find it.
constexpr ControlDef kOneFactorControls[] = {
    {Control::Frame, "Frame1", "인자 변수 선택", -1, 120, 120, 3975, 2895},
    {Control::Label, "ALabel2", "인자 수준", 0, 2160, 360, 780, 180},
    {Control::Label, "ALabel", "선 택 : ", 0, 960, 1080, 615, 180},
    {Control::List, "ALevel", "", 0, 1800, 600, 1455, 1140},
    {Control::Label, "Label7", "반복 실험 수 :", 0, 360, 2280, 1155, 180},
    {Control::Repeat, "TotalRepeat", "", 0, 1800, 2160, 1455, 375},
    {Control::Spin, "UpDown", "", 0, 3240, 2160, 255, 375},
    {Control::Ok, "OneOK", "확인", -1, 960, 3120, 960, 495},
    {Control::Cancel, "Cancle", "취소", -1, 2415, 3120, 960, 495},
};

constexpr ControlDef kTwoFactorControls[] = {
    {Control::Frame, "Frame1", "인자 변수 선택", -1, 120, 120, 5655, 2895},
    {Control::Label, "ALabel", "A 인자 선택 : ", 0, 330, 1080, 1155, 180},
    {Control::Label, "ALabel2", "인자 수준", 0, 1680, 360, 780, 180},
    {Control::List, "ALevel", "", 0, 1560, 600, 1215, 1140},
    {Control::Label, "BLabel", "B 인자 선택 :", 0, 2940, 1080, 1095, 180},
    {Control::Label, "BLabel2", "인자 수준", 0, 4320, 360, 795, 180},
    {Control::SecondList, "BLevel", "", 0, 4200, 600, 1215, 1140},
    {Control::Label, "Label7", "반복 실험 수 :", 0, 570, 2280, 1155, 180},
    {Control::Repeat, "TotalRepeat", "", 0, 2280, 2160, 1455, 365},
    {Control::Spin, "UpDown", "", 0, 3720, 2160, 255, 375},
    {Control::Ok, "Ok", "확인", -1, 1695, 3120, 1095, 495},
    {Control::Cancel, "Cancle", "취소", -1, 3240, 3120, 1095, 495},
};

// Two frames: Frame1 is index 0 and Frame2 index 1, so the replicate label, box and spin button
// sit inside Frame2.
constexpr ControlDef kFactorialControls[] = {
    {Control::Frame, "Frame1", "인자 선택", -1, 120, 120, 2535, 2175},
    {Control::Label, "Label1", "인자 수준 :", 0, 210, 480, 915, 180},
    {Control::ReadOnlyText, "FactorLevel", "2", 0, 1200, 360, 1095, 375},
    {Control::Label, "Label2", "인자 수 :", 0, 360, 1560, 735, 180},
    {Control::List, "FactorList", "", 0, 1200, 840, 1095, 1140},
    {Control::Frame, "Frame2", "실험 반복 수", -1, 2760, 120, 3135, 1335},
    {Control::Label, "Label3", "실험 반복 수 :", 1, 240, 720, 1140, 180},
    {Control::Repeat, "Repeat", "", 1, 1440, 600, 1215, 375},
    {Control::Spin, "UpDown", "", 1, 2640, 600, 255, 375},
    {Control::Ok, "Ok", "확 인", -1, 3360, 1680, 975, 495},
    {Control::Cancel, "Calcle", "취 소", -1, 4680, 1680, 975, 495},
};

const DesignDialogForm kOneFactorForm = {
    "DOEOneFactor",    "실험계획(DOE) 설계", 4230, 3765, 1, doe::kMaxDialogLevels, 1, "1",
    kOneFactorControls};
const DesignDialogForm kTwoFactorForm = {
    "DOETwoFactor",    "실험계획(DOE) 설계", 5895, 3765, 1, doe::kMaxDialogLevels, 1, "1",
    kTwoFactorControls};
// The factorial list offers factor counts from kMinFactors to kMaxFactors, and its replicate count
// starts at 2.
const DesignDialogForm kFactorialForm = {"DOESelection",    "요인배치법 변수 선택", 6045, 2400,
                                         doe::kMinFactors,  doe::kMaxFactors,       2,    "2",
                                         kFactorialControls};

const DesignDialogForm& formFor(DesignKind kind) {
    switch (kind) {
        case DesignKind::OneFactor:
            return kOneFactorForm;
        case DesignKind::TwoFactor:
            return kTwoFactorForm;
        case DesignKind::Factorial:
            // Factorial, and any value outside the listed cases, gets the factorial form.
            break;
    }
    return kFactorialForm;
}

// Adds the numbers from to to inclusive as texts and selects the first row, so with a range
// starting at 1 the first selection is "1".
void fillList(QListWidget* list, int from, int to) {
    list->clear();
    for (int v = from; v <= to; ++v) list->addItem(QString::number(v));
    list->setCurrentRow(0);
}

// Gives 0 for a missing list or one with no current item, otherwise the leading number of the
// item's text.
double selectedNumber(const QListWidget* list) {
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item ? leadingNumber(item->text()) : 0;
}

}  // namespace

DesignDialog::DesignDialog(TarvoMainMDI& main, DesignKind kind, QWidget* parent)
    : QDialog(parent), main_(main), kind_(kind), form_(formFor(kind)) {
    setObjectName(QString::fromLatin1(form_.objectName));
    setWindowTitle(QString::fromUtf8(form_.caption));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Form sizes are in twips and converted to pixels by px.
    setFixedSize(px(form_.width), px(form_.height));

    std::vector<QWidget*> frames;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    for (const ControlDef& c : form_.controls) {
        // Frame -1 puts the control directly on the dialog.
        QWidget* parentWidget = c.frame < 0 ? static_cast<QWidget*>(this)
                                            : frames.at(static_cast<std::size_t>(c.frame));
        const QString text = QString::fromUtf8(c.text);
        QWidget* w = nullptr;
        switch (c.kind) {
            case Control::Frame: {
                auto* frame = new QGroupBox(text, parentWidget);
                frames.push_back(frame);
                w = frame;
                break;
            }
            case Control::Label: {
                auto* label = new QLabel(text, parentWidget);
                label->setAlignment(Qt::AlignCenter);
                w = label;
                break;
            }
            case Control::List:
            case Control::SecondList: {
                auto* list = new QListWidget(parentWidget);
                (c.kind == Control::List ? first_ : second_) = list;
                w = list;
                break;
            }
            case Control::ReadOnlyText: {
                auto* box = new QLineEdit(text, parentWidget);
                box->setAlignment(Qt::AlignRight);
                box->setReadOnly(true);
                box->setEnabled(false);
                w = box;
                break;
            }
            case Control::Repeat:
                repeat_ = new QLineEdit(parentWidget);
                repeat_->setAlignment(Qt::AlignRight);
                w = repeat_;
                break;
            case Control::Spin:
                upDown_ = new QSpinBox(parentWidget);
                // The spin button covers the same range that dialogCount accepts for the box text.
                upDown_->setRange(form_.repsMin, kRepsMax);
                upDown_->setSingleStep(1);
                upDown_->setValue(form_.repsMin);
                // The spin button only steps; its value shows in the box beside it.
                upDown_->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
                w = upDown_;
                break;
            case Control::Ok:
            case Control::Cancel: {
                auto* button = new QPushButton(text, parentWidget);
                if (c.kind == Control::Ok) {
                    connect(button, &QPushButton::clicked, this, &DesignDialog::Ok_Click);
                    okButton = button;
                } else {
                    connect(button, &QPushButton::clicked, this, &QDialog::reject);
                    cancelButton = button;
                }
                w = button;
                break;
            }
        }
        // Each widget is named and positioned from its table entry after it is made.
        place(w, c.name, twips(c.x, c.y, c.w, c.h));
    }
    ui::answerKeys(*this, okButton, cancelButton);

    // Load: the lists from their first entry, the replicate box's start text.
    fillList(first_, form_.listMin, form_.listMax);
    // Only the two-factor form fills a second list.
    if (second_) fillList(second_, form_.listMin, form_.listMax);
    // The start text is set before textChanged is connected, so construction does not run
    // Repeat_Change.
    repeat_->setText(QString::fromLatin1(form_.startText));
    connect(repeat_, &QLineEdit::textChanged, this, &DesignDialog::Repeat_Change);
    // The spin button already holds repsMin, matching the start text of each form.
    connect(upDown_, &QSpinBox::valueChanged, this, &DesignDialog::UpDown_Change);
    // The filter lets eventFilter see the box's focus events.
    repeat_->installEventFilter(this);
}

bool DesignDialog::eventFilter(QObject* watched, QEvent* event) {
    // The box's whole text is selected when it gets the focus, so that typing
    // replaces it (after the click that gave the focus has placed the cursor).
    if (watched == repeat_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, repeat_, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void DesignDialog::Repeat_Change() {
    // Replicates are whole numbers: a fraction would make rows without a
    // replicate and wrong divisors.
    const std::optional<int> count =
        doe::dialogCount(repeat_->text().toStdString(), form_.repsMin, kRepsMax);
    // An empty result means the text is not a whole count within the form's range.
    if (!count) {
        ui::messageBox(QStringLiteral(" 유효한 값을 입력하세요"), QStringLiteral("입력 확인"),
                       ui::Icon::Information, ui::Buttons::Ok);
        // Putting the start text back runs this check again, now with it.
        repeat_->setText(QString::fromLatin1(form_.startText));
        repeat_->setFocus();
        return;
    }
    // The inequality check ends the round trip: setting the spin value calls UpDown_Change, which
    // writes the same number back into the box.
    if (upDown_->value() != *count) upDown_->setValue(*count);
}

// Writing the number back into the box triggers Repeat_Change, which finds the spin button already
// holding that value.
void DesignDialog::UpDown_Change() { repeat_->setText(QString::number(upDown_->value())); }

void DesignDialog::Ok_Click() {
    const std::optional<int> reps =
        doe::dialogCount(repeat_->text().toStdString(), form_.repsMin, kRepsMax);
    if (!reps) return;  // the change check has put a valid text back already
    DesignState& state = designState(main_);
    switch (kind_) {
        case DesignKind::OneFactor:
            state.DOEReps = *reps;
            // The selected list text's leading number becomes the level count, or 0 when nothing
            // is selected.
            state.DOELevelsA = selectedNumber(first_);
            break;
        case DesignKind::TwoFactor:
            state.DOEReps = *reps;
            state.DOELevelsA = selectedNumber(first_);
            state.DOELevelsB = selectedNumber(second_);
            break;
        case DesignKind::Factorial:
            // In the factorial form the first list holds the number of factors, not levels.
            state.DOEFactorCount = selectedNumber(first_);
            state.DOEReps = *reps;
            break;
    }
    // The sheet is made while the dialog is still on screen.
    DOEDesign(main_, kind_);
    // The dialog closes only after DOEDesign has returned.
    accept();
}

void showDesignDialog(TarvoMainMDI& main, DesignKind kind) {
    // The dialog lives on the stack with the main window as parent, and execModal blocks until it
    // closes.
    DesignDialog dialog(main, kind, &main);
    ui::execModal(dialog);
}

}  // namespace tarvo
