// The colour palette ChartColor: 48 colour buttons and "다른 색...", opened just below the
// colour label that was clicked. A choice goes to that label and its preview; Esc or a click
// outside the palette closes it without a choice.
#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>

class QPushButton;

namespace tarvo::chartprop {

// ColorTarget: the code of the colour label that opened the palette.
enum ColorTargetCode {
    kTargetMarker = 1,       // BColor(0)
    kTargetSeriesLine = 2,   // LineBackColor(0)
    kTargetLimitLines = 3,   // LineBackColor(1)
    kTargetCentreLine = 4,   // LineBackColor(2)
    kTargetXAxisLine = 5,    // AxisBackColor(0) .. (3): 5 to 8
    kTargetPlotArea = 9,     // ChartColor1
    kTargetChartArea = 10,   // ChartColor2
    kTargetWholeChart = 11,  // ChartColor3
    kTargetBars = 12,        // BarBackcolor
    kTargetLegendItem = 13,  // SubBackColor
    kTargetAuxLines = 14,    // LineBackColor(3)
};

class ChartColor : public QDialog {
    Q_OBJECT
public:
    using Choose = std::function<void(int colorTarget, const QColor& color)>;
    ChartColor(int colorTarget, Choose choose, QWidget* parent = nullptr);

    int colorTarget() const { return target_; }

    // A colour button: its colour goes to the target, the palette closes.
    void Color1_Click(int index);
    // The colour dialog: a colour chosen there goes to the target like a button's; cancelling
    // it leaves the palette open.
    void OtherColor_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(const QColor& color);

    int target_;
    Choose choose_;
    std::array<QPushButton*, 48> buttons_{};
};

}  // namespace tarvo::chartprop
