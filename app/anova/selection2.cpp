/*
 * Shows a fixed-size tool dialog with three lists (factor A, factor B, response) and OK and Cancel
 * buttons. setColumns fills every list with the same entries and preselects a different row in
 * each. OK refuses two lists on the same row, then stores the leading number of each chosen entry
 * in the shared ClassModule. It then calls the two-way callback only when AnalysisKind is the
 * two-way kind, and accepts. Cancel rejects.
 */
#include "app/anova/selection2.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/anova/anova_common.h"
#include "app/shell/analysis_kind.h"
#include "app/shell/class_module.h"
#include "app/shell/numtext_qt.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

// Converts every coordinate with px and returns the widget, so creating, placing and storing a
// child fits in one expression; the object name is set only when one is given.
template <typename W>
W* place(W* widget, int x, int y, int w, int h, const char* name = nullptr) {
    widget->setGeometry(px(x), px(y), px(w), px(h));
    if (name) widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// Returns the number at the start of the current item's text (entry "3" gives 3.0), or 0.0 when
// the list has no current item.
double entryValue(QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item ? leadingNumber(item->text()) : 0.0;
}

}  // namespace

Selection2::Selection2(ClassModule& state, std::function<void(bool)> runTwoway, QWidget* parent)
    : QDialog(parent), state_(state), runTwoway_(std::move(runTwoway)) {
    setObjectName(QStringLiteral("Selection2"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(5775), px(2925));
    Label = place(new QLabel(QStringLiteral("세 변수를 선택하세요"), this), 240, 120, 2055, 255);
    Label1 = place(new QLabel(QStringLiteral("A 인자"), this), 240, 480, 1095, 255);
    Label2 = place(new QLabel(QStringLiteral("B 인자"), this), 1680, 480, 1095, 255);
    Label3 = place(new QLabel(QStringLiteral("반응 변수"), this), 3120, 480, 975, 255);
    for (QLabel* l : {Label1, Label2, Label3}) l->setAlignment(Qt::AlignCenter);
    SelList1 = place(new QListWidget(this), 240, 720, 1095, 2040, "SelList1");
    SelList2 = place(new QListWidget(this), 1680, 720, 1095, 2040, "SelList2");
    SelList3 = place(new QListWidget(this), 3120, 720, 1095, 2040, "SelList3");
    SelOk = place(new QPushButton(QStringLiteral("확인"), this), 4440, 720, 1095, 375, "SelOk");
    SelCancel =
        place(new QPushButton(QStringLiteral("취소"), this), 4440, 1320, 1095, 375, "SelCancel");
    connect(SelOk, &QPushButton::clicked, this, &Selection2::SelOk_Click);
    connect(SelCancel, &QPushButton::clicked, this, &Selection2::SelCancel_Click);
    ui::answerKeys(*this, SelOk, SelCancel);
}

void Selection2::setColumns(const QStringList& entries) {
    int row = 0;
    for (QListWidget* list : {SelList1, SelList2, SelList3}) {
        list->clear();
        list->addItems(entries);
        // Preselects rows 0, 1 and 2, so the three defaults differ. With only two entries the
        // third list gets no current row and reports -1. With no entries all three report -1, and
        // OK refuses them as equal.
        if (row < list->count()) list->setCurrentRow(row);
        ++row;
    }
}

void Selection2::SelOk_Click() {
    // Set before the check below, so it stays true even when the choice is refused.
    state_.FromDialogFlag = true;
    const int a = SelList1->currentRow(), b = SelList2->currentRow(), y = SelList3->currentRow();
    // Compares row indices, not entry texts, so equal texts on different rows pass.
    if (a == b || b == y || a == y) {
        ui::messageBox(QStringLiteral("동일한 두 열을 선택할 수 없습니다"),
                       QString::fromUtf8(anova::kCheckTitle), ui::Icon::Warning, ui::Buttons::Ok);
        return;
    }
    state_.SelectedCol1 = entryValue(SelList1);
    state_.SelectedCol2 = entryValue(SelList2);
    state_.SelectedCol3 = entryValue(SelList3);
    // The dialog is out of sight while the callback runs. accept() comes only after the callback
    // returns, ending the modal run.
    hide();
    if (state_.AnalysisKind == akTwoWayANOVA && runTwoway_) runTwoway_(state_.FromDialogFlag);
    accept();
}

void Selection2::SelCancel_Click() { reject(); }

}  // namespace tarvo
