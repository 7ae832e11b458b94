/*
 * Builds the dialog that asks how control-chart points are labelled on the x axis and hands the
 * answer back through the shared ClassModule. askXAxisLabels builds a fresh dialog for the active
 * worksheet, fills its list with dateColumnChoices for the selected columns, presets SelectedCol3
 * to cancelled and runs it modally. Ok_Click writes either a column with its angle or "by order"
 * with angle 0. Cancel, Esc and the close box all reach reject, which leaves the cancelled value
 * in place. xLabelTextsOfAnswer then reads that column's texts over the selected rows.
 */
#include "app/ctlchart/control_data_dialog.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/ctlchart/selection_walk.h"
#include "app/ctlchart/x_axis_labels.h"
#include "app/shell/class_module.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_doc.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/grid/sheet.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {
namespace {


// The ring sign after the angle numbers.
const QString kDegree = QStringLiteral(" \u02DA");

}  // namespace

ControlData::ControlData(ClassModule& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("ControlData"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The dialog and every child are laid out in twips converted by px, at fixed positions, so the
    // dialog is not resizable.
    setFixedSize(px(5000), px(3300));

    Frame = new QGroupBox(QStringLiteral("X축 표시 선택"), this);
    Frame->setGeometry(px(120), px(120), px(3400), px(3000));
    OrderOpt = new QRadioButton(QStringLiteral(" 순서별(자동)"), Frame);
    OrderOpt->setObjectName(QStringLiteral("OrderOpt"));
    OrderOpt->setGeometry(px(200), px(300), px(3000), px(300));
    DateOpt = new QRadioButton(QStringLiteral(" 날짜별(사용자 입력)"), Frame);
    DateOpt->setObjectName(QStringLiteral("DateOpt"));
    DateOpt->setGeometry(px(200), px(660), px(3000), px(300));
    DateColList = new QListWidget(Frame);
    DateColList->setObjectName(QStringLiteral("DateColList"));
    DateColList->setSelectionMode(QAbstractItemView::SingleSelection);
    DateColList->setGeometry(px(360), px(1080), px(1000), px(1760));
    // The column list and the angle frame stay disabled while the order option is checked; only
    // DateOpt_Click enables them.
    DateColList->setEnabled(false);

    AngleFrame = new QGroupBox(QStringLiteral("회전 각도"), Frame);
    AngleFrame->setObjectName(QStringLiteral("AngleFrame"));
    AngleFrame->setGeometry(px(1560), px(1020), px(1700), px(1860));
    AngleFrame->setEnabled(false);
    // Each angle option sits 310 twips below the one before it, starting at 280, so the five fit
    // inside the 1860-twip angle frame.
    const auto angle = [this](const QString& caption, const char* name, int top) {
        auto* option = new QRadioButton(caption, AngleFrame);
        option->setObjectName(QString::fromLatin1(name));
        option->setGeometry(px(160), px(top), px(1400), px(300));
        return option;
    };
    Angle0 = angle(QStringLiteral("없음"), "Angle0", 280);
    Angle45 = angle(QStringLiteral("45") + kDegree, "Angle45", 590);
    Angle90 = angle(QStringLiteral("90") + kDegree, "Angle90", 900);
    Angle225 = angle(QStringLiteral("225") + kDegree, "Angle225", 1210);
    Angle270 = angle(QStringLiteral("270") + kDegree, "Angle270", 1520);
    // Order and "none" are the defaults, so Ok pressed at once answers by order with no rotation.
    Angle0->setChecked(true);
    OrderOpt->setChecked(true);

    Ok = new QPushButton(QStringLiteral("확 인"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setGeometry(px(3700), px(240), px(1150), px(400));
    Cancle = new QPushButton(QStringLiteral("취 소"), this);
    Cancle->setObjectName(QStringLiteral("Cancle"));
    Cancle->setGeometry(px(3700), px(780), px(1150), px(400));

    connect(OrderOpt, &QRadioButton::clicked, this, &ControlData::OrderOpt_Click);
    connect(DateOpt, &QRadioButton::clicked, this, &ControlData::DateOpt_Click);
    connect(Ok, &QPushButton::clicked, this, &ControlData::Ok_Click);
    connect(Cancle, &QPushButton::clicked, this, &ControlData::Cancle_Click);
    ui::answerKeys(*this, Ok, Cancle);
}

// Items are the column numbers as text, in the order given, so Ok_Click can read the column back
// from the item text.
void ControlData::prepare(const std::vector<int>& dateColumns) {
    DateColList->clear();
    for (int c : dateColumns) DateColList->addItem(QString::number(c));
    OrderOpt->setChecked(true);
    if (DateColList->count() > 0) {
        // The first column is made current, so switching to the date option already has a column
        // for Ok_Click to read.
        DateColList->setCurrentRow(0);
        DateOpt->setEnabled(true);
    } else {
        DateOpt->setEnabled(false);
    }
    DateOpt->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly to disable the list and
    // angle frame again.
    OrderOpt_Click();
}

void ControlData::OrderOpt_Click() {
    DateColList->setEnabled(false);
    AngleFrame->setEnabled(false);
}

void ControlData::DateOpt_Click() {
    DateColList->setEnabled(true);
    AngleFrame->setEnabled(true);
}

void ControlData::Ok_Click() {
    const QListWidgetItem* item = DateColList->currentItem();
    if (DateOpt->isChecked() && item) {
        // The item text is QString::number(c), so for an item "3" leadingNumber gives 3 and
        // SelectedCol3 becomes column 3.
        state_.SelectedCol3 = leadingNumber(item->text());
        // The options are tested in this order; with none selected the angle stays as it was.
        const std::pair<QRadioButton*, int> angles[] = {
            {Angle0, 0}, {Angle45, 45}, {Angle90, 90}, {Angle225, 225}, {Angle270, 270}};
        for (const auto& [option, degrees] : angles) {
            if (option->isChecked()) {
                state_.XLabelAngle = degrees;
                break;
            }
        }
    } else {
        // By order (also when no column could be picked): the numbers need no rotation.
        state_.SelectedCol3 = kXLabelsByOrder;
        state_.XLabelAngle = 0;
    }
    // Marks the answer as given, so a later reject does not overwrite it with the cancelled value.
    answered_ = true;
    done(QDialog::Accepted);
}

void ControlData::Cancle_Click() { reject(); }

// Overridden so that Esc and the close box, which call reject, count the same as the cancel
// button.
void ControlData::reject() {
    if (!answered_) state_.SelectedCol3 = kXLabelsCancelled;
    answered_ = true;
    QDialog::reject();
}

bool askXAxisLabels(TarvoMainMDI& main) {
    TarvoDoc* doc = main.activeWorkSheet();
    ClassModule& state = main.state();
    // With no active worksheet there is nothing to label; the dialog is not shown and the answer
    // is cancelled.
    if (!doc) {
        state.SelectedCol3 = kXLabelsCancelled;
        return false;
    }
    const NormalisedSelection& sel = main.selection();
    ControlData dialog(state, &main);
    // The offered columns come from the sheet's data-column count and the selected column span;
    // per the tests, a block of column 2 out of 3 offers 1 and 3.
    dialog.prepare(dateColumnChoices(doc->sheet().DataColCnt(), sel.SelColFrom, sel.SelColTo));
    // A form closed without an answer counts as cancelled.
    state.SelectedCol3 = kXLabelsCancelled;
    ui::execModal(dialog);
    // Both Ok branches store a column (≥ 1) or kXLabelsByOrder, so any value other than −2 means
    // the user answered.
    return state.SelectedCol3 != kXLabelsCancelled;
}

std::vector<std::string> xLabelTextsOfAnswer(TarvoMainMDI& main) {
    const ClassModule& state = main.state();
    TarvoDoc* doc = main.activeWorkSheet();
    const int column = static_cast<int>(state.SelectedCol3);
    // A column below 1 covers both "by order" (−1) and "cancelled" (−2), which have no label
    // texts.
    if (!doc || column < 1) return {};
    const NormalisedSelection& sel = main.selection();
    const grid::Sheet& sheet = doc->sheet();
    std::vector<std::string> texts;
    // Rows follow selectionIndices with the selection's step; a block dragged from row 4 up to row
    // 1 yields texts for rows 4, 3, 2, 1.
    for (int r : selectionIndices(sel.SelRowFrom, sel.SelRowTo, sel.SelRowStep))
        texts.push_back(sheet.text(column, r));
    return texts;
}

}  // namespace tarvo
