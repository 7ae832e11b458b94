// ChartProperty "속성 창": the modal dialog in which the user changes the look of one chart of
// the active result window. It opens filled from the chart (property_reader.h), keeps every
// edit in its controls and previews, and writes what was changed to the chart on "적용" and
// "확인" (property_writer.h). "취소" and the close box write nothing and log the cancel line.
#pragma once

#include <QDialog>
#include <array>

#include "app/chartprop/chart_target.h"
#include "app/chartprop/property_values.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tarvo {
class TarvoMainMDI;
namespace chart {
class ChartView;
}
}  // namespace tarvo

namespace tarvo::chartprop {

class ColorLabel;

class ChartProperty : public QDialog {
    Q_OBJECT
public:
    explicit ChartProperty(TarvoMainMDI& main, QWidget* parent = nullptr);
    ~ChartProperty() override;

    // Finds the chart to edit and fills the dialog from it.
    void Form_Load();

    const ChartTarget& target() const { return target_; }
    // What the controls hold now.
    PropertyValues values() const;
    // Puts values into the controls (as a reader does; the field checks run on them).
    void setValues(const PropertyValues& values);

    // Handlers, under the names the rest of the program knows them by.
    void CmdApply_Click();
    void CmdOk_Click();
    void CmdCancle_Click();
    void Seriescount_Click();
    void SeriesLinecount_Click();
    void SubList_Click();
    void Labellist_Click();
    void ComboShape_Click();
    void SymbolSize_Click();
    void SymbolSize_KeyPress(int key);
    void ComboLine_Click(int index);
    void LineSize_Click(int index);
    void LineSize_KeyPress(int index, int key);
    void AxisShape_Click(int index);
    void AxisSize_Click(int index);
    void BarType_Click();
    void Autocheck_Click();
    void Autocheckx_Click();
    void AxisInterval_GotFocus(int index);
    void AxisInterval_LostFocus(int index);
    void AxisFontShow_Click(int index);
    void ChartOffset_LostFocus();
    void Labelsize_LostFocus();
    void LabelAngle_LostFocus();
    // A colour label was clicked: the palette opens below it.
    void ColorLabel_Click(int colorTarget);
    // A colour chosen in the palette goes to the label of the target and its preview.
    void applyPaletteColor(int colorTarget, const QColor& color);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildSeriesPage();
    QWidget* buildControlPage();
    QWidget* buildAxisPage(bool x);
    QWidget* buildAreaPage();
    QWidget* buildLegendPage();
    QWidget* lineGroup(const QString& caption, int index, bool axis);
    QWidget* fontGroup(int slot);
    ColorLabel* colorLabel(const QString& name, int colorTarget);

    bool apply();
    void reportIncomplete(bool rangeRefused, bool missing);
    chart::ChartView* targetView() const;
    ColorLabel* labelOfTarget(int colorTarget) const;
    void showPages(const Pages& pages);
    void showFont(int slot);
    void fillAutoRange(bool y);
    void checkOffsetBox(QComboBox* box, QString (*check)(const QString&));

    TarvoMainMDI& main_;
    ChartTarget target_;
    // The values as the chart last filled or took them: what is unchanged is not written.
    PropertyValues loaded_;
    std::array<FontEntry, kFontEntries> fonts_;
    QColor previewBackground_;
    QString intervalTextBefore_;  // IntervalTextBefore
    bool updating_ = false;
    bool checkingInterval_ = false;
    bool closingByProgram_ = false;

    std::array<QTabWidget*, kTabCount> tabs_{};
    QListWidget* seriesCount_ = nullptr;
    QComboBox* comboShape_ = nullptr;
    QComboBox* symbolSize_ = nullptr;
    ColorLabel* bColor_ = nullptr;
    chart::ChartView* symBol_ = nullptr;
    QListWidget* seriesLineCount_ = nullptr;
    std::array<QComboBox*, 4> comboLine_{};
    std::array<QComboBox*, 4> lineSize_{};
    std::array<ColorLabel*, 4> lineBackColor_{};
    std::array<chart::ChartView*, 4> symbolLine_{};
    QLabel* lineColorCaption_ = nullptr;  // Label5(1)
    ColorLabel* barBackcolor_ = nullptr;
    QComboBox* barType_ = nullptr;
    chart::ChartView* barGraph_ = nullptr;
    std::array<QComboBox*, 4> axisShape_{};
    std::array<QComboBox*, 4> axisSize_{};
    std::array<ColorLabel*, 4> axisBackColor_{};
    std::array<chart::ChartView*, 4> axisLine_{};
    QCheckBox* autocheck_ = nullptr;
    QCheckBox* autocheckx_ = nullptr;
    std::array<QLineEdit*, 4> axisInterval_{};
    QLabel* xMax1_ = nullptr;
    QLabel* xMin1_ = nullptr;
    QLineEdit* axisText_ = nullptr;
    QLineEdit* axisYText_ = nullptr;
    std::array<QLabel*, kFontEntries> axisFont_{};
    std::array<QPushButton*, kFontEntries> axisFontShow_{};
    std::array<ColorLabel*, 3> chartColor_{};
    QGroupBox* plotAreaFrame_ = nullptr;
    chart::ChartView* colorView_ = nullptr;
    QLineEdit* chartName_ = nullptr;
    QLineEdit* chartNameTwo_ = nullptr;
    QListWidget* subList_ = nullptr;
    QLineEdit* subMainTxt_ = nullptr;
    ColorLabel* subBackColor_ = nullptr;
    QComboBox* barTypeGraph_ = nullptr;
    QLineEdit* subMain_ = nullptr;
    QGroupBox* frameColor_ = nullptr;
    QGroupBox* frameSytle_ = nullptr;
    QListWidget* labelList_ = nullptr;
    QComboBox* chartOffset_ = nullptr;
    QComboBox* labelSize_ = nullptr;
    QComboBox* labelAngle_ = nullptr;
    QCheckBox* labelCheck_ = nullptr;
};

// Shows the dialog for the marked chart of the active window and waits until it closes.
void ShowChartProperty(TarvoMainMDI& main);

}  // namespace tarvo::chartprop
