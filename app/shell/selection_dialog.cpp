/*
 * Builds a fixed-size dialog with two column lists, OK and Cancel, and a hypothesis box and a
 * significance box that both start hidden. The opening command fills it through setColumns,
 * setCaptions and the show calls, then runs it modally. Whether a box is visible later decides
 * whether OK reads and checks it. OK checks the choice, writes the chosen entries' leading
 * numbers, the level and the hypothesis value into the shared ClassModule, hides the dialog, runs
 * the analysis hook and closes it. Cancel and the close box only log a cancel line.
 */
#include "app/shell/selection_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/shell/class_module.h"
#include "app/shell/numtext_qt.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// Places a child at x, y in the units px() converts. With a positive width and height it gets that
// size; otherwise it is moved and sized to its own content, as the labels placed without a size
// are.
template <typename W>
W* place(W* widget, int x, int y, int w = 0, int h = 0) {
    if (w > 0 && h > 0) {
        widget->setGeometry(px(x), px(y), px(w), px(h));
    } else {
        widget->move(px(x), px(y));
        widget->adjustSize();
    }
    return widget;
}
}  // namespace

Selection::Selection(ClassModule& state, Hooks hooks, QWidget* parent)
    : QDialog(parent), state_(state), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("Selection"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(4305), px(3360));

    Label1 = place(new QLabel(QStringLiteral("항목"), this), 120, 240, 1335, 255);
    Label2 = place(new QLabel(QStringLiteral("수량"), this), 1560, 240, 1335, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setAlignment(Qt::AlignCenter);
    SelList1 = place(new QListWidget(this), 240, 600, 1095, 2580);
    SelList2 = place(new QListWidget(this), 1680, 600, 1095, 2580);
    SelOk = place(new QPushButton(QStringLiteral("확인"), this), 3000, 240, 1095, 375);
    SelCancel = place(new QPushButton(QStringLiteral("취소"), this), 3000, 840, 1095, 375);
    MdLbl = place(new QLabel(QStringLiteral("평균의 차 = "), this), 3000, 1560);
    Mdtxt = place(new QLineEdit(QStringLiteral("0"), this), 3000, 1920, 735, 270);
    alphalbl1 = place(new QLabel(QStringLiteral("유의수준 :"), this), 3000, 2520);
    Alphatxt = place(new QLineEdit(QStringLiteral("5"), this), 3000, 2880, 615, 270);
    alphaUD = place(new QSpinBox(this), 3600, 2880, 255 + 150, 270);
    alphalbl2 = place(new QLabel(QStringLiteral("%"), this), 3960 + 150, 2955);

    SelList1->setObjectName(QStringLiteral("SelList1"));
    SelList2->setObjectName(QStringLiteral("SelList2"));
    SelOk->setObjectName(QStringLiteral("SelOk"));
    SelCancel->setObjectName(QStringLiteral("SelCancel"));
    Mdtxt->setObjectName(QStringLiteral("Mdtxt"));
    Alphatxt->setObjectName(QStringLiteral("Alphatxt"));
    alphaUD->setObjectName(QStringLiteral("alphaUD"));
    alphaUD->setRange(0, 100);
    alphaUD->setSingleStep(1);
    alphaUD->setValue(5);
    // The spinner only steps; its value shows in Alphatxt.
    alphaUD->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    alphaUD->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));

    // SelOk_Click reads Mdtxt and checks Alphatxt only once showHypothesisBox or
    // showSignificanceBox has made them visible.
    for (QWidget* w : {static_cast<QWidget*>(MdLbl), static_cast<QWidget*>(Mdtxt),
                       static_cast<QWidget*>(alphalbl1), static_cast<QWidget*>(Alphatxt),
                       static_cast<QWidget*>(alphaUD), static_cast<QWidget*>(alphalbl2)}) {
        w->setVisible(false);
    }

    connect(SelOk, &QPushButton::clicked, this, &Selection::SelOk_Click);
    connect(SelCancel, &QPushButton::clicked, this, &Selection::SelCancel_Click);
    ui::answerKeys(*this, SelOk, SelCancel);
    connect(Alphatxt, &QLineEdit::textChanged, this, &Selection::Alphatxt_Change);
    connect(alphaUD, &QSpinBox::valueChanged, this, &Selection::alphaUD_Change);
}

void Selection::setColumns(const QStringList& entries) {
    // A field check belongs to the command that set it, never to the next user of the dialog.
    hypothesisCheck_ = nullptr;
    SelList1->clear();
    SelList2->clear();
    SelList1->addItems(entries);
    SelList2->addItems(entries);
    if (SelList1->count() > 0) SelList1->setCurrentRow(0);
    // The second list starts one row below the first, so the two start on different columns. With
    // a single entry it is given no current row here, and OK then reads its value as 0.
    if (SelList2->count() > 1) SelList2->setCurrentRow(1);
}

void Selection::setCaptions(const QString& first, const QString& second) {
    Label1->setText(first);
    Label2->setText(second);
}

void Selection::showHypothesisBox(const QString& caption) {
    MdLbl->setText(caption);
    MdLbl->adjustSize();
    MdLbl->setVisible(true);
    Mdtxt->setVisible(true);
}

void Selection::showSignificanceBox() {
    for (QWidget* w : {static_cast<QWidget*>(alphalbl1), static_cast<QWidget*>(Alphatxt),
                       static_cast<QWidget*>(alphaUD), static_cast<QWidget*>(alphalbl2)}) {
        w->setVisible(true);
    }
}

void Selection::setHypothesisCheck(std::function<QString(const QString&)> check) {
    hypothesisCheck_ = std::move(check);
}

void Selection::SelOk_Click() {
    // The flag is set before any check, so a refused OK still leaves it true for the command that
    // opened the dialog.
    state_.FromDialogFlag = true;
    const int row1 = SelList1->currentRow();
    const int row2 = SelList2->currentRow();
    // Both lists hold the same entries in the same order, so equal rows mean the same column
    // chosen twice; the dialog stays open.
    if (row1 == row2) {
        ui::messageBox(QStringLiteral("동일한 두 열을 선택할 수 없습니다"), QStringLiteral("자료 확인"),
                       ui::Icon::Warning, ui::Buttons::Ok);
        return;
    }
    // A level that is no number would be read as 0% and reject nothing.
    if (Alphatxt->isVisibleTo(this) && !parseNumber(Alphatxt->text())) {
        ui::messageBox(QStringLiteral("유효한 숫자를 입력하세요"), QStringLiteral("자료 확인"),
                       ui::Icon::Warning, ui::Buttons::Ok);
        Alphatxt->clear();
        Alphatxt->setFocus();
        return;
    }
    // Visibility to the dialog, not to the screen, tells whether the opening command showed the
    // box, so the test holds however the dialog itself is shown.
    const bool hypothesisShown = Mdtxt->isVisibleTo(this);
    if (hypothesisShown && hypothesisCheck_) {
        const QString refusal = hypothesisCheck_(Mdtxt->text());
        if (!refusal.isEmpty()) {
            ui::messageBox(refusal, QStringLiteral("입력 확인"), ui::Icon::Warning,
                           ui::Buttons::Ok);
            Mdtxt->selectAll();
            Mdtxt->setFocus();
            return;
        }
    }
    // An entry is read by its leading number, so the entry "3" gives column 3. A list with no
    // current item gives 0.
    const auto entryValue = [](QListWidget* list) {
        QListWidgetItem* item = list->currentItem();
        return item ? leadingNumber(item->text()) : 0.0;
    };
    state_.SelectedCol1 = entryValue(SelList1);
    state_.SelectedCol2 = entryValue(SelList2);
    state_.DlgParam3 = leadingNumber(Alphatxt->text());
    // Without the hypothesis box the value is -1, and HypothGiven records that no value came from
    // the box.
    state_.HypothValue = hypothesisShown ? static_cast<float>(leadingNumber(Mdtxt->text())) : -1.0f;
    state_.HypothGiven = hypothesisShown;
    // The dialog is off screen while the analysis runs. Only afterwards does unload end the modal
    // run with Accepted, and only when a hook is set and AnalysisKind holds a value does an
    // analysis run at all.
    hide();
    if (hooks_.runAnalysis && state_.AnalysisKind) {
        hooks_.runAnalysis(*state_.AnalysisKind, state_.FromDialogFlag);
    }
    unload(QDialog::Accepted);
}

void Selection::SelCancel_Click() {
    if (hooks_.appendSessionText) hooks_.appendSessionText(QStringLiteral("변수 선택이 취소되었습니다"));
    unload(QDialog::Rejected);
}

void Selection::reject() {
    // The close box, the system menu or Esc: the user's own cancel.
    if (!unloading_ && hooks_.appendSessionText) {
        hooks_.appendSessionText(QStringLiteral("변수 선택이 취소되었습니다"));
    }
    unload(QDialog::Rejected);
}

// unloading_ is true only while done() runs, so a reject() reached during it adds no second cancel
// line to the session log.
void Selection::unload(int result) {
    unloading_ = true;
    QDialog::done(result);
    unloading_ = false;
}

// Each spinner step rewrites the level text, which runs Alphatxt_Change. The parsed value then
// equals the spinner's, so the exchange stops there.
void Selection::alphaUD_Change() { Alphatxt->setText(QString::number(alphaUD->value())); }

void Selection::Alphatxt_Change() {
    const QString text = Alphatxt->text();
    // An empty or non-numeric text is left as typed so the user can retype it; OK refuses it while
    // the box is shown.
    if (text.isEmpty()) return;
    const auto value = parseNumber(text);
    if (!value) return;
    // Out-of-range levels snap to the nearest end: typing 150 sets the spinner to 100 and the text
    // to "100", and typing -3 gives 0.
    if (*value > 100) {
        alphaUD->setValue(100);
        Alphatxt->setText(QStringLiteral("100"));
    } else if (*value < 0) {
        alphaUD->setValue(0);
        Alphatxt->setText(QStringLiteral("0"));
    } else {
        // A fractional level is rounded before it reaches the spinner, so only whole percentages
        // are ever stepped from.
        const int rounded = static_cast<int>(numtext::roundHalfEven(*value, 0));
        // Setting the spinner to a new value rewrites the text through its
        // change handler; the same value leaves the typed text alone.
        if (rounded != alphaUD->value()) alphaUD->setValue(rounded);
    }
}

}  // namespace tarvo
