// The modal calculator "확률분포": the distribution list, the value x and up to three
// parameters (each box with its own spinner), the upper-tail box, the result and the density
// chart. It keeps no state of its own beyond its controls; every opening starts afresh.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tarvo::chart {
class ChartView;
}
namespace tarvo::distcalc {
struct Refusal;
}

namespace tarvo {

class DistributionForm : public QDialog {
    Q_OBJECT
public:
    explicit DistributionForm(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QListWidget* DistributionList;
    QCheckBox* CheckValue;
    // Rows 1 to 4 at indices 0 to 3.
    std::array<QLabel*, 4> DisLabel{};
    std::array<QLineEdit*, 4> Distxt{};
    std::array<QSpinBox*, 4> UpDown{};
    QLineEdit* ProValue;
    chart::ChartView* DistributionChart;
    QPushButton* CmdOk;
    QPushButton* CmdCancle;

    void Form_Load();
    void DistributionList_Click();
    // Spinner `row` (1..4) stepped: its value goes into its box.
    void UpDown_Change(int row);
    void CmdOk_Click();
    void CmdCancle_Click();

    // The density curve of position 0..3 with the marker at x; the empty chart.
    // DrawShapeChart is false when the library could not be bound.
    bool DrawShapeChart(int position);
    void ClearShapeChart();

private:
    void ShowProbability(int position);
    // The refusal's message, its boxes back to "1" and the focus on its box.
    void refuse(const distcalc::Refusal& refusal);
    std::array<std::string, 4> boxTexts() const;
    void setSpinnerMinimum(int row, int minimum);
};

}  // namespace tarvo
