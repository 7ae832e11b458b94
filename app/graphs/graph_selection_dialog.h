// The column dialog of the line graph, the bar graph and the radar chart: one X (or item)
// column and any number of Y columns out of the selected block. OK stores the choice in the
// program-wide state and runs the graph while the dialog is hidden.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace tarvo {

struct ClassModule;

class GraphSelection : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString&)> appendSessionText;
        // Draws the graph of the pending AnalysisKind with the confirmation flag.
        std::function<void(bool fromDialog)> runGraph;
    };

    GraphSelection(ClassModule& state, Hooks hooks, QWidget* parent = nullptr);

    // Fills both lists with the column numbers and offers the first as X, the second as Y.
    void setColumns(const std::vector<int>& columns);
    void setCaptions(const QString& first, const QString& second);

    QLabel* Label;
    QLabel* Label1;
    QLabel* Label2;
    QListWidget* SelList1;
    QListWidget* SelList2;
    QPushButton* SelOk;
    QPushButton* SelCancel;

    void SelOk_Click();
    void SelCancel_Click();
    // The close box, the system menu or Esc: the user's own cancel.
    void reject() override;

private:
    void unload(int result);

    ClassModule& state_;
    Hooks hooks_;
    bool unloading_ = false;
};

}  // namespace tarvo
