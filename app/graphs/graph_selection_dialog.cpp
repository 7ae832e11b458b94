/*
 * Builds the column dialog at fixed twip positions and fills both lists with the same column
 * numbers. On OK it hands the list texts and the selected rows to graphs::checkGraphChoice. A Run
 * outcome copies the choice into the shared ClassModule state, hides the dialog, calls runGraph
 * and only then closes it. Other outcomes show a warning and either leave the dialog open or close
 * it. Every close goes through unload, which raises unloading_ around QDialog::done, so reject
 * adds the cancel line to the session text only when it is not reached during unload.
 */
#include "app/graphs/graph_selection_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/graphs/graph_selection.h"
#include "app/shell/class_module.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

using graphs::GraphChoice;

GraphSelection::GraphSelection(ClassModule& state, Hooks hooks, QWidget* parent)
    : QDialog(parent), state_(state), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("GraphSelection"));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(0, 0, 4230, 2955).size());

    Label = place(new QLabel(QStringLiteral("두 변수를 선택하세요.(단, Y축 다중선택 가능)"), this),
                  "Label", twips(120, 120, 3855, 255));
    Label1 = place(new QLabel(QStringLiteral("X축"), this), "Label1", twips(240, 480, 1095, 255));
    Label2 = place(new QLabel(QStringLiteral("Y축"), this), "Label2", twips(1680, 480, 1095, 255));
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setAlignment(Qt::AlignCenter);
    SelList1 = place(new QListWidget(this), "SelList1", twips(240, 720, 1095, 2040));
    SelList2 = place(new QListWidget(this), "SelList2", twips(1680, 720, 1095, 2040));
    // X takes a single column, while Y allows several to be picked at once.
    SelList1->setSelectionMode(QAbstractItemView::SingleSelection);
    SelList2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SelOk =
        place(new QPushButton(QStringLiteral("확인"), this), "SelOk", twips(3000, 480, 1095, 375));
    SelCancel = place(new QPushButton(QStringLiteral("취소"), this), "SelCancel",
                      twips(3000, 1080, 1095, 375));

    connect(SelOk, &QPushButton::clicked, this, &GraphSelection::SelOk_Click);
    connect(SelCancel, &QPushButton::clicked, this, &GraphSelection::SelCancel_Click);
    ui::answerKeys(*this, SelOk, SelCancel);
}

void GraphSelection::setColumns(const std::vector<int>& columns) {
    SelList1->clear();
    SelList2->clear();
    for (int c : columns) {
        SelList1->addItem(QString::number(c));
        SelList2->addItem(QString::number(c));
    }
    // The first column is preselected as X and the second as Y; with a single column only X is
    // preselected, so OK then asks for two variables.
    if (SelList1->count() > 0) SelList1->setCurrentRow(0);
    if (SelList2->count() > 1) SelList2->setCurrentRow(1);
}

void GraphSelection::setCaptions(const QString& first, const QString& second) {
    Label1->setText(first);
    Label2->setText(second);
}

void GraphSelection::SelOk_Click() {
    // Y columns from an earlier OK are cleared first, so a shorter choice leaves no stale entries
    // behind.
    state_.GraphYCols.fill(0);
    state_.FromDialogFlag = true;
    QStringList items;
    // The items are read from the Y list alone, which is enough because setColumns fills both
    // lists with the same entries.
    for (int i = 0; i < SelList2->count(); ++i) items << SelList2->item(i)->text();
    const QList<QListWidgetItem*> xSelected = SelList1->selectedItems();
    // -1 marks that no X is selected; checkGraphChoice then answers with StayOpen.
    const int xRow = xSelected.isEmpty() ? -1 : SelList1->row(xSelected.front());
    std::vector<int> yRows;
    for (int i = 0; i < SelList2->count(); ++i)
        if (SelList2->item(i)->isSelected()) yRows.push_back(i);

    const GraphChoice choice = graphs::checkGraphChoice(items, xRow, yRows);
    if (choice.outcome != GraphChoice::Run) {
        ui::messageBox(choice.message, graphs::kCheckTitle, ui::Icon::Warning, ui::Buttons::Ok);
        // Closing through unload keeps reject from also logging the cancel line.
        if (choice.outcome == GraphChoice::Close) unload(QDialog::Rejected);
        return;
    }
    // The copy is capped at the capacity of GraphYCols.
    const std::size_t stored = std::min(choice.yColumns.size(), state_.GraphYCols.size());
    std::copy_n(choice.yColumns.begin(), stored, state_.GraphYCols.begin());
    state_.SelectedCol1 = choice.xColumn;
    state_.SelectedCol2 = static_cast<double>(choice.yColumns.size());
    hide();
    if (hooks_.runGraph) hooks_.runGraph(state_.FromDialogFlag);
    unload(QDialog::Accepted);
}

void GraphSelection::SelCancel_Click() {
    // The cancel line is logged here, and unload's flag keeps reject from logging it a second
    // time.
    if (hooks_.appendSessionText) hooks_.appendSessionText(graphs::kCancelChoiceLine);
    unload(QDialog::Rejected);
}

void GraphSelection::reject() {
    // Only a close that does not come from unload counts as the user's own cancel and is logged.
    if (!unloading_ && hooks_.appendSessionText)
        hooks_.appendSessionText(graphs::kCancelChoiceLine);
    unload(QDialog::Rejected);
}

void GraphSelection::unload(int result) {
    // The flag is held only while done runs and is cleared afterwards.
    unloading_ = true;
    QDialog::done(result);
    unloading_ = false;
}

}  // namespace tarvo
