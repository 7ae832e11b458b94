// The find window "찾기": finds a text in the worksheet activated last, steps
// from match to match, replaces one match or all of them, over the whole
// data area, the active cell's row or its column.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;

namespace tarvo {

class TarvoMainMDI;

class FindWorkSheet : public QDialog {
    Q_OBJECT
public:
    // mode 1 find, 2 find next, 3 replace (the window's FindMode).
    FindWorkSheet(TarvoMainMDI& main, int mode, QWidget* parent = nullptr);

    int FindMode() const { return findMode_; }

    // "Find", "FindNext", "Replace" or "ReplaceAll"; any other text does
    // nothing.
    void RunSearch(const QString& mode);
    // Enables "mnuFind", "mnuFindNext" and "mnuReplace" in the tool bar and
    // the Edit menu.
    void EnableFindTools();

    void reject() override;

private:
    void setFindTools(bool enabled);
    void cmdFindNext_Click();
    void txtFind_Change();
    void txtReplace_Change();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TarvoMainMDI& main_;
    int findMode_;
    QLabel* lblReplace_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    QLineEdit* txtReplace_ = nullptr;
    QComboBox* findcboSearch_ = nullptr;
    QPushButton* cmdFindNext_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdReplace_ = nullptr;
    QPushButton* cmdReplaceAll_ = nullptr;
};

}  // namespace tarvo
