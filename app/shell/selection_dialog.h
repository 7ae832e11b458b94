// The two-column choice dialog: the user picks two columns of the selected
// block; OK stores the choice and runs the analysis that AnalysisKind names.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tarvo {

struct ClassModule;

class Selection : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> appendSessionText;
        // Runs the analysis of the pending AnalysisKind with the dialog's
        // confirmation flag; does nothing for a kind without one.
        std::function<void(int analysisKind, bool fromDialog)> runAnalysis;
    };

    Selection(ClassModule& state, Hooks hooks, QWidget* parent = nullptr);

    // Filler interface.
    void setColumns(const QStringList& entries);  // fills both lists, picks 1st and 2nd
    void setCaptions(const QString& first, const QString& second);
    void showHypothesisBox(const QString& caption);
    void showSignificanceBox();
    // Checks the hypothesis box's text on OK: a non-empty answer is shown (title "입력 확인")
    // and keeps the dialog open with the box selected. Set by the entry that shows the box.
    void setHypothesisCheck(std::function<QString(const QString&)> check);

    QLabel* Label1;
    QLabel* Label2;
    QListWidget* SelList1;
    QListWidget* SelList2;
    QPushButton* SelOk;
    QPushButton* SelCancel;
    QLabel* MdLbl;
    QLineEdit* Mdtxt;
    QLabel* alphalbl1;
    QLineEdit* Alphatxt;
    QSpinBox* alphaUD;
    QLabel* alphalbl2;

    void SelOk_Click();
    void SelCancel_Click();

    void reject() override;

private:
    void Alphatxt_Change();
    void alphaUD_Change();
    void unload(int result);

    ClassModule& state_;
    Hooks hooks_;
    std::function<QString(const QString&)> hypothesisCheck_;
    bool unloading_ = false;
};

}  // namespace tarvo
