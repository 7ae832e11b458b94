#pragma once

// The run chart: the entry that reads the block and asks for the x-axis labels, the dialog
// RunSelection (one column or all, the subgroup size), and the view that draws the chart into
// a chart-only result window.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TarvoMainMDI;

class RunSelection final : public QDialog {
    Q_OBJECT
public:
    explicit RunSelection(TarvoMainMDI& main, QWidget* parent = nullptr);

    QGroupBox* RunFrame = nullptr;
    QRadioButton* Partopt = nullptr;
    QRadioButton* Allopt = nullptr;
    QGroupBox* RowFrame = nullptr;
    QLabel* Rowlbl = nullptr;
    QListWidget* RunList = nullptr;
    QGroupBox* SubFrame = nullptr;
    QLineEdit* SubSizetxt = nullptr;
    QPushButton* RunOk = nullptr;
    QPushButton* RunCancle = nullptr;

    // The entry's preparation: the block's column numbers (ascending), the first chosen,
    // "부분 선택" on and the size "2".
    void prepare(int colFrom, int colTo);

    void Partopt_Click();
    void Allopt_Click();
    void RunOk_Click();
    void RunCancle_Click();
    // The close box and Esc: the user's own closing, a cancel.
    void reject() override;

private:
    TarvoMainMDI& main_;
    bool closedByProgram_ = false;
};

// "mnuRun": reads the block, asks for the x-axis labels, logs the start and shows RunSelection.
void RunChartSelect(TarvoMainMDI& main);
// Draws the run chart of the block with SelectedCol1 (0 all columns, else the one column),
// SelectedCol2 (the subgroup size), SelectedCol3 and XLabelAngle.
void RunResultView(TarvoMainMDI& main);

}  // namespace tarvo
