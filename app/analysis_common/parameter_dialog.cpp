/*
 * Builds the dialog parts that the parameter dialogs share: controls placed in twips, the OK
 * checks that refuse a bad entry, and spin buttons paired with their text boxes. A spin change
 * writes its whole number into its box. A typed number moves the spin back under its SpinFollow
 * rule, with the spin's signals blocked so the box keeps the text as typed. Cancel, the close box
 * and Esc go through reject, which logs the cancel line and marks the cancel once. finish raises
 * the same flag first, so the OK close adds nothing.
 */
#include "app/analysis_common/parameter_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>

#include "app/analysis_common/entry_texts.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/ui/twips.h"
#include "platform/ui/ui.h"

namespace tarvo {

namespace {

constexpr const char* kInvalidNumber = "유효한 숫자를 입력하세요";

// The levels the significance boxes accept, in percent.
constexpr double kLowestLevel = 0;
constexpr double kHighestLevel = 100;

// The whole number a typed value moves a spin button to: halves to the even neighbour, kept
// within the spin button's range (a larger typed value stays in the box as typed).
int spinValueFor(double typed, const QSpinBox& spin) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. On a spin of 1 to 99, a typed
    // 250 gives 99 while the box still shows 250.
    const double rounded = numtext::roundHalfEven(typed, 0);
    return static_cast<int>(std::clamp(rounded, static_cast<double>(spin.minimum()),
                                       static_cast<double>(spin.maximum())));
}

void setSpinQuietly(QSpinBox& spin, int value) {
    // The box keeps the text as typed; only the arrows write a whole number into it.
    const QSignalBlocker block(&spin);
    // Without the blocker, valueChanged would rewrite the box with the rounded whole number in
    // mid-typing, turning 2.5 into 2.
    spin.setValue(value);
}

void followTyping(QSpinBox& spin, QLineEdit& box, SpinFollow follow) {
    const std::optional<double> typed = parseNumber(box.text());
    // Text that is not yet a number, such as an empty box or a lone minus sign, leaves the spin
    // where it was.
    if (!typed) return;
    switch (follow) {
        case SpinFollow::Never:
            return;
        case SpinFollow::Positive:
            if (*typed > 0) setSpinQuietly(spin, spinValueFor(*typed, spin));
            return;
        case SpinFollow::LevelInsideClamp:
            // Here setText fires textChanged again, so this runs once more with 100 (or 0). That
            // pass falls through to LevelInside and changes nothing, because the bound is not
            // strictly inside.
            if (*typed > kHighestLevel) {
                setSpinQuietly(spin, static_cast<int>(kHighestLevel));
                box.setText(QStringLiteral("100"));
                return;
            }
            if (*typed < kLowestLevel) {
                setSpinQuietly(spin, static_cast<int>(kLowestLevel));
                box.setText(QStringLiteral("0"));
                return;
            }
            [[fallthrough]];
        case SpinFollow::LevelInside:
            // Exactly 0 or 100 typed leaves the spin as it was.
            if (*typed > kLowestLevel && *typed < kHighestLevel)
                setSpinQuietly(spin, spinValueFor(*typed, spin));
            return;
    }
}

}  // namespace

void SelectAllLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the click that gave the focus has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

ParameterDialog::ParameterDialog(TarvoMainMDI& main, const char* objectName, const char* cancelLine,
                                 int widthTwips, int heightTwips, QWidget* parent)
    : QDialog(parent ? parent : &main), main_(main), cancelLine_(cancelLine) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QStringLiteral("변수 선택"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(px(widthTwips), px(heightTwips));
}

void ParameterDialog::reject() {
    // Cancel, the close box and Esc are the user's cancel; the dialog's own close after OK
    // writes nothing more.
    if (!closing_) {
        // The flag is raised before logging, so a second reject, such as the close box after
        // Cancel, logs nothing and marks nothing again.
        closing_ = true;
        main_.AppendSessionText(QString::fromUtf8(cancelLine_));
        markCancelled();
    }
    QDialog::reject();
}

void ParameterDialog::finish() {
    // Raised before accept, so a reject that arrives during the OK close neither logs the cancel
    // line nor writes the cancel marker.
    closing_ = true;
    accept();
}

ClassModule& ParameterDialog::state() { return main_.state(); }

void ParameterDialog::refuse(QLineEdit* box, const char* message, bool empty) {
    ui::messageBox(QString::fromUtf8(message), QStringLiteral("자료 확인"), ui::Icon::Warning,
                   ui::Buttons::Ok);
    // When the box is not emptied, selectAll leaves the rejected text selected so that typing
    // replaces it.
    if (empty) box->clear();
    box->setFocus();
    box->selectAll();
}

std::optional<double> ParameterDialog::numberIn(const QLineEdit* box) {
    return parseNumber(box->text());
}

std::optional<double> ParameterDialog::nonNegativeIn(const QLineEdit* box) {
    const std::optional<double> value = numberIn(box);
    // A negative number is turned into none, like text that is not a number, so the callers refuse
    // both with the same message.
    if (value && *value < 0) return std::nullopt;
    return value;
}

std::optional<double> ParameterDialog::acceptNonNegative(QLineEdit* box) {
    const std::optional<double> value = nonNegativeIn(box);
    if (!value) refuse(box, kInvalidNumber, true);
    return value;
}

std::optional<double> ParameterDialog::acceptLevel(QLineEdit* box) {
    std::optional<double> value = nonNegativeIn(box);
    // Only above 100 is refused here; 0 and 100 themselves pass.
    if (value && *value > kHighestLevel) value.reset();
    if (!value) refuse(box, kInvalidNumber, true);
    return value;
}

std::optional<double> ParameterDialog::acceptSampleSize(QLineEdit* box) {
    const std::optional<double> value = acceptNonNegative(box);
    // A failed check has already been refused and is handed on as none. Negatives never reach this
    // point, so only an exact 0 gets the sample-size message.
    if (!value || *value > 0) return value;
    // d / n and the variance p(1 − p) / n need a size above 0.
    refuse(box, kSampleSizeNotPositive, true);
    return std::nullopt;
}

QGroupBox* ParameterDialog::frame(const QString& title, int x, int y, int w, int h) {
    auto* box = new QGroupBox(title, this);
    box->setGeometry(twips(x, y, w, h));
    return box;
}

QLabel* ParameterDialog::label(QWidget* parent, const QString& text, int x, int y, int w, int h,
                               Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(x, y, w, h));
    l->setAlignment(align);
    return l;
}

QRadioButton* ParameterDialog::option(QWidget* parent, const char* name, const QString& caption,
                                      int x, int y, int w, int h) {
    return place(new QRadioButton(caption, parent), name, twips(x, y, w, h));
}

SelectAllLineEdit* ParameterDialog::textBox(QWidget* parent, const char* name, const QString& text,
                                            int x, int y, int w, int h, bool rightAligned) {
    auto* box = place(new SelectAllLineEdit(text, parent), name, twips(x, y, w, h));
    if (rightAligned) box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* ParameterDialog::button(const char* name, const QString& caption, int x, int y, int w,
                                     int h) {
    auto* b = place(new QPushButton(caption, this), name, twips(x, y, w, h));
    // Without this, a button that takes the focus would become the default and be pressed by
    // Enter.
    b->setAutoDefault(false);
    return b;
}

QSpinBox* ParameterDialog::upDown(QWidget* parent, const char* name, QLineEdit* box, int minimum,
                                  int maximum, int value, SpinFollow follow, int x, int y, int w,
                                  int h) {
    auto* spin = place(new QSpinBox(parent), name, twips(x, y, w, h));
    spin->setRange(minimum, maximum);
    spin->setSingleStep(1);
    spin->setValue(value);
    // Only the arrows show: the number stands in the box beside it.
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The spin's own number is drawn transparent. With NoFocus, Tab and typing stay in the box.
    spin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    spin->setFocusPolicy(Qt::NoFocus);
    // The two connections form a loop: arrow, then setText, then textChanged, then followTyping.
    // setSpinQuietly ends the loop because it sends no valueChanged.
    connect(spin, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
    connect(box, &QLineEdit::textChanged, spin,
            [spin, box, follow] { followTyping(*spin, *box, follow); });
    return spin;
}

}  // namespace tarvo
