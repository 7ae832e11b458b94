// The cell-type dialog "셀 속성": number, currency or text type with its
// display options, applied to the selected cells of the worksheet activated
// last.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace tarvo {

class TarvoMainMDI;

namespace grid {
class Sheet;
struct CellTypeSettings;
}  // namespace grid

class CellType : public QDialog {
    Q_OBJECT
public:
    explicit CellType(TarvoMainMDI& main, QWidget* parent = nullptr);

    // The cells OK gives the type: the active cell without a selection;
    // otherwise the block (either drag direction) cut at the data, whole
    // columns over rows 1 .. DataRowCnt, whole rows over columns
    // 1 .. DataColCnt. False when the range holds no cell.
    struct Range {
        int col1 = 0, row1 = 0, col2 = -1, row2 = -1;
    };
    static Range targetRange(const grid::Sheet& sheet);

private:
    void ComCellType_Click(int index);
    void OkCell_Click();
    // The type the controls show; false for a choice outside the lists.
    bool chosenSettings(grid::CellTypeSettings& out) const;

    TarvoMainMDI& main_;
    QComboBox* comCellType_ = nullptr;
    QTabWidget* cellTab_ = nullptr;
    QLineEdit* txtCellNumber_ = nullptr;
    QSpinBox* upDown1_ = nullptr;
    QCheckBox* cheNumSeparator_ = nullptr;
    QLineEdit* txtCellCurrency_ = nullptr;
    QSpinBox* upDown2_ = nullptr;
    QCheckBox* cheCurrSeparator_ = nullptr;
    QCheckBox* cheCurrSymbol_ = nullptr;
    QComboBox* comTxtChar_ = nullptr;
};

}  // namespace tarvo
