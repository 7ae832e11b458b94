#pragma once

// What the parameter dialogs of the interval and test commands share: a fixed tool window that
// unloads on every way of closing it, a cancel that logs its line and leaves its marker, text
// boxes that select their whole text on focus, spin buttons kept in step with their boxes, and
// the refusal of a typed entry.

#include <QDialog>
#include <QLineEdit>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tarvo {

class TarvoMainMDI;
struct ClassModule;

// Markers the dialogs leave in `DlgParam1` in place of a typed value.
inline constexpr double kEstimateMarker = -1;      // estimate σ from the data
inline constexpr double kCancelMarker = -2;        // the dialog was cancelled
inline constexpr double kEstimateBothMarker = -3;  // estimate mean and σ (normality test)

// A text box that selects its whole text whenever it gets the focus.
class SelectAllLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// How a typed text moves the spin button beside its box.
enum class SpinFollow {
    Never,             // typing leaves the spin button alone
    Positive,          // a number above 0 sets it, rounded to a whole number
    LevelInside,       // a level strictly between 0 and 100 sets it
    LevelInsideClamp,  // as LevelInside; above 100 or below 0 sets 100 or 0 and the text too
};

class ParameterDialog : public QDialog {
public:
    // `cancelLine` is logged when the user cancels or closes the dialog.
    ParameterDialog(TarvoMainMDI& main, const char* objectName, const char* cancelLine,
                    int widthTwips, int heightTwips, QWidget* parent = nullptr);

    void reject() override;

protected:
    // Writes the cancel marker into the program-wide slots.
    virtual void markCancelled() = 0;
    // The OK button's own close: nothing more is logged or written.
    void finish();

    ClassModule& state();

    // Shows `message` (warning, "자료 확인"), optionally empties the box, and gives it the focus.
    void refuse(QLineEdit* box, const char* message, bool empty);
    // The box's number when its text is a number (not empty), none otherwise.
    static std::optional<double> numberIn(const QLineEdit* box);
    // As numberIn, and not below 0.
    static std::optional<double> nonNegativeIn(const QLineEdit* box);

    // The checks of the OK buttons: the box's number when it passes, else the refusal (the box
    // emptied and focused) and none. A number not below 0; a level of 0 to 100 percent; a sample
    // size above 0.
    std::optional<double> acceptNonNegative(QLineEdit* box);
    std::optional<double> acceptLevel(QLineEdit* box);
    std::optional<double> acceptSampleSize(QLineEdit* box);

    // Controls placed in twips, named for the handlers and the tests.
    QGroupBox* frame(const QString& title, int x, int y, int w, int h);
    QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int x, int y,
                         int w, int h);
    SelectAllLineEdit* textBox(QWidget* parent, const char* name, const QString& text, int x, int y,
                               int w, int h, bool rightAligned = false);
    QPushButton* button(const char* name, const QString& caption, int x, int y, int w, int h);
    // A spin button beside `box`, its range and value as given, with step 1; its changes write
    // its value into the box, and typing moves it by `follow`.
    QSpinBox* upDown(QWidget* parent, const char* name, QLineEdit* box, int minimum, int maximum,
                     int value, SpinFollow follow, int x, int y, int w, int h);

    TarvoMainMDI& main_;

private:
    const char* cancelLine_;
    bool closing_ = false;
};

}  // namespace tarvo
