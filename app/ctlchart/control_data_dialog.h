#pragma once

// The x-axis dialog of the control charts: label the points by their order, or by the texts of
// another worksheet column (typically dates) at a chosen angle. The answer goes back in
// SelectedCol3 (−2 cancelled, −1 by order, else the column) and XLabelAngle.

#include <QDialog>
#include <string>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tarvo {

struct ClassModule;
class TarvoMainMDI;

// SelectedCol3 values of the answer.
inline constexpr int kXLabelsCancelled = -2;
inline constexpr int kXLabelsByOrder = -1;

class ControlData final : public QDialog {
    Q_OBJECT
public:
    explicit ControlData(ClassModule& state, QWidget* parent = nullptr);

    QGroupBox* Frame = nullptr;
    QRadioButton* OrderOpt = nullptr;
    QRadioButton* DateOpt = nullptr;
    QListWidget* DateColList = nullptr;
    QGroupBox* AngleFrame = nullptr;
    QRadioButton* Angle0 = nullptr;
    QRadioButton* Angle45 = nullptr;
    QRadioButton* Angle90 = nullptr;
    QRadioButton* Angle225 = nullptr;
    QRadioButton* Angle270 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancle = nullptr;

    // The analysis's preparation: the columns offered for labels (ascending), order selected,
    // the first column preselected, the date option enabled only when a column is offered.
    void prepare(const std::vector<int>& dateColumns);

    void OrderOpt_Click();
    void DateOpt_Click();
    void Ok_Click();
    void Cancle_Click();
    // The close box and Esc: a cancel.
    void reject() override;

private:
    ClassModule& state_;
    bool answered_ = false;
};

// Prepares and shows the dialog for the main window's normalised selection of its active
// worksheet; returns false when the user cancelled (SelectedCol3 = −2).
bool askXAxisLabels(TarvoMainMDI& main);

// The label texts of the answer, one per block row in reading order; empty when the labels go by
// order or the answer is no column.
std::vector<std::string> xLabelTextsOfAnswer(TarvoMainMDI& main);

}  // namespace tarvo
