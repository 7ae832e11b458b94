#pragma once

// The three-list choice dialog of the two-way analysis of variance: factor A, factor B and
// the response, each a column of the selected block. OK stores the three columns and runs the
// analysis while the dialog is hidden; Cancel and the close box only close it.

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace tarvo {

struct ClassModule;

class Selection2 : public QDialog {
    Q_OBJECT
public:
    // `runTwoway` is called with the confirmation flag when AnalysisKind is the two-way code.
    Selection2(ClassModule& state, std::function<void(bool)> runTwoway, QWidget* parent = nullptr);

    // Fills the three lists with the same entries and picks the first three.
    void setColumns(const QStringList& entries);

    QLabel* Label;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* SelList1;
    QListWidget* SelList2;
    QListWidget* SelList3;
    QPushButton* SelOk;
    QPushButton* SelCancel;

    void SelOk_Click();
    void SelCancel_Click();

private:
    ClassModule& state_;
    std::function<void(bool)> runTwoway_;
};

}  // namespace tarvo
