#pragma once

// The limit dialogs of the control charts: limits computed from the data ("해석용", a chart for
// analysis) or typed from earlier work ("관리용", a chart for control). OK checks the typed
// limits, stores the choice in the program-wide state, hides the dialog, runs the analysis that
// AnalysisKind names and closes the dialog when the analysis returns.

#include <QDialog>
#include <array>
#include <vector>

#include "app/ctlchart/typed_limits.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TarvoMainMDI;

// The part the two dialogs share: the option pair, one or two sets of three boxes, the buttons.
class LimitDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox* Frame = nullptr;
    QRadioButton* AnalysisOpt = nullptr;
    QRadioButton* ControlOpt = nullptr;
    QPushButton* Okay = nullptr;
    QPushButton* Cancle = nullptr;

    void AnalysisOpt_Click();
    void ControlOpt_Click();
    void Okay_Click();
    void Cancle_Click();

    // The boxes of set s (0 or 1): UCL, CL, LCL.
    QLineEdit* box(int set, int which) const;

protected:
    struct SetLabels {
        const char* ucl;
        const char* cl;
        const char* lcl;
        const char* objectSuffix;  // "" or "1" / "2" in the boxes' names
    };
    LimitDialog(TarvoMainMDI& main, const QString& formName, const std::vector<SetLabels>& sets,
                QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The statistics of the sets for the pending analysis: what the typed limits are checked as.
    std::vector<ControlStatistic> statisticsForKind(int kind) const;
    bool runsAnalysis(int kind) const;

    TarvoMainMDI& main_;
    int setCount_ = 0;
    std::vector<std::array<QLineEdit*, 3>> boxes_;
};

// One chart of limits: the np, c and CV charts (AnalysisKind 20, 21, 22).
class ControlLimit final : public LimitDialog {
    Q_OBJECT
public:
    explicit ControlLimit(TarvoMainMDI& main, QWidget* parent = nullptr);
    QLineEdit* UCLtxt() const { return box(0, 0); }
    QLineEdit* CLtxt() const { return box(0, 1); }
    QLineEdit* LCLtxt() const { return box(0, 2); }
};

// An upper and a lower chart of limits: the x̄-R, x-MR and x̄-s charts (AnalysisKind 23, 24, 25).
class ControlTwoLimit final : public LimitDialog {
    Q_OBJECT
public:
    explicit ControlTwoLimit(TarvoMainMDI& main, QWidget* parent = nullptr);
    QLineEdit* UCL1txt() const { return box(0, 0); }
    QLineEdit* CL1txt() const { return box(0, 1); }
    QLineEdit* LCL1txt() const { return box(0, 2); }
    QLineEdit* UCL2txt() const { return box(1, 0); }
    QLineEdit* CL2txt() const { return box(1, 1); }
    QLineEdit* LCL2txt() const { return box(1, 2); }
};

}  // namespace tarvo
