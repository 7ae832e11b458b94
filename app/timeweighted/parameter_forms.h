#pragma once

// The parameter dialogs of the time-weighted and CV charts. Each is made fresh for one showing
// and hands its answer back in the program-wide slots: DlgParam0 the target, DlgParam1 the typed
// σ (−1: estimate it, −2: cancelled), DlgParam2 h or L, DlgParam3 k, λ or the span; the CV
// dialog only DlgParam1 (the typed CV, −1 estimate, −2 cancelled).

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvo {

class TarvoMainMDI;
enum class ParameterDialog;

// What the CUSUM and EWMA dialogs share: the target and σ frames, OK with its checks, and Cancel
// or the close box writing the cancel line.
class TimeWeightedForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Targettxt = nullptr;
    QRadioButton* estopt = nullptr;
    QRadioButton* inputopt = nullptr;
    QLineEdit* sigmatxt = nullptr;
    QPushButton* OptionOk = nullptr;
    QPushButton* OptionCacle = nullptr;

    void estopt_Click();
    void inputopt_Click();
    void OptionOk_Click();
    // Cancel and the close box: the cancel line and DlgParam1 = −2.
    void reject() override;

protected:
    TimeWeightedForm(TarvoMainMDI& main, QWidget* parent, const char* objectName,
                     const char* frameName, int widthTwips);
    // The box of the weight (k, λ or span) and of the width (h or L; null without one).
    virtual QLineEdit* weightBox() const = 0;
    virtual QLineEdit* widthBox() const = 0;
    virtual ParameterDialog mode() const = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Boxes select their whole text when they get the focus.
    void selectAllOnFocus(QLineEdit* box);

    TarvoMainMDI& main_;
    QGroupBox* targetFrame_ = nullptr;
    QGroupBox* sigmaFrame_ = nullptr;

private:
    QLineEdit* boxNamed(const std::string& name) const;
    bool closing_ = false;
};

// The CUSUM chart's dialog: T, σ typed ("1.0") or estimated, h and k.
class OptionForm final : public TimeWeightedForm {
    Q_OBJECT
public:
    OptionForm(TarvoMainMDI& main, QWidget* parent = nullptr);

    QGroupBox* selectHK = nullptr;
    QLineEdit* Htxt = nullptr;
    QLineEdit* Ktxt = nullptr;

protected:
    QLineEdit* weightBox() const override { return Ktxt; }
    QLineEdit* widthBox() const override { return Htxt; }
    ParameterDialog mode() const override;
};

// The EWMA chart's dialog: T, σ estimated or typed, λ and L; re-captioned as the moving
// average's span dialog by prepareMovingAverage().
class EWMAForm final : public TimeWeightedForm {
    Q_OBJECT
public:
    EWMAForm(TarvoMainMDI& main, QWidget* parent = nullptr);

    QGroupBox* SelectLamda = nullptr;
    QLineEdit* Lamdatxt = nullptr;
    QGroupBox* SelectL = nullptr;
    QLineEdit* Ltxt = nullptr;

    // The span frame "이동평균(MA) 길이" with "3", and no L box.
    void prepareMovingAverage();

protected:
    QLineEdit* weightBox() const override { return Lamdatxt; }
    QLineEdit* widthBox() const override { return Ltxt; }
    ParameterDialog mode() const override;
};

// The CV chart's dialog: the population CV estimated from the data or typed.
class CVEstimation final : public QDialog {
    Q_OBJECT
public:
    CVEstimation(TarvoMainMDI& main, QWidget* parent = nullptr);

    QRadioButton* InputCV = nullptr;
    QLineEdit* CVtxt = nullptr;
    QRadioButton* EstCV = nullptr;
    QPushButton* SelectOk = nullptr;
    QPushButton* SelectCanlce = nullptr;

    void InputCV_Click();
    void EstCV_Click();
    void SelectOk_Click();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TarvoMainMDI& main_;
    bool closing_ = false;
};

}  // namespace tarvo
