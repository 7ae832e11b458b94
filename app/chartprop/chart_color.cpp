/*
 * Builds a frameless popup palette: a grid of colour buttons and one button that opens the colour
 * dialog. Either path ends in choose, which passes the target code and the colour to the callback
 * and then accepts the popup. Each button gets this dialog as its event filter, which moves the
 * focus to the button under the mouse. Because the buttons are auto-default, Enter then takes the
 * hovered button.
 */
#include "app/chartprop/chart_color.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/chartprop/style_tables.h"
#include "platform/ui/ui.h"

namespace tarvo::chartprop {

namespace {

constexpr int kColumns = 8;
constexpr int kButtonSide = 15;  // 220 twips
constexpr int kButtonGap = 1;

}  // namespace

ChartColor::ChartColor(int colorTarget, Choose choose, QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint),
      target_(colorTarget),
      choose_(std::move(choose)) {
    setObjectName(QStringLiteral("ChartColor"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(kButtonGap + 2);
    for (int i = 0; i < kPaletteColorCount; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Color1(%1)").arg(i));
        b->setFixedSize(kButtonSide, kButtonSide);
        // Enter takes the button that has the focus.
        b->setAutoDefault(true);
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                        "#808080; } QPushButton:focus { border: 2px solid black; }")
                             .arg(paletteColor(i).name()));
        // The focus follows the mouse, so Enter or Space takes the button under it.
        b->installEventFilter(this);
        // The index is captured by value, so each button reports its own palette slot.
        connect(b, &QPushButton::clicked, this, [this, i] { Color1_Click(i); });
        // The buttons are laid out row by row, eight to a row; button 19, for example, goes to row
        // 2, column 3.
        grid->addWidget(b, i / kColumns, i % kColumns);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    outer->addLayout(grid);
    auto* other = new QPushButton(QStringLiteral("다른 색..."), this);
    other->setObjectName(QStringLiteral("OtherColor"));
    other->setAutoDefault(true);
    other->installEventFilter(this);
    connect(other, &QPushButton::clicked, this, &ChartColor::OtherColor_Click);
    outer->addWidget(other);
    // Fixing the size to the size hint keeps the popup from being resized.
    setFixedSize(sizeHint());
}

bool ChartColor::eventFilter(QObject* watched, QEvent* event) {
    // The focus moves on entering a button and on every mouse move over it. The event is still
    // passed on, not consumed.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        if (auto* w = qobject_cast<QWidget*>(watched)) w->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void ChartColor::Color1_Click(int index) {
    // Indices outside the palette are ignored before paletteColor is asked for one.
    if (index < 0 || index >= kPaletteColorCount) return;
    choose(paletteColor(index));
}

void ChartColor::OtherColor_Click() {
    // An absent result (the dialog was cancelled) and an invalid colour are both ignored, and the
    // palette stays open.
    const std::optional<QColor> color = ui::getColor(QColor());
    if (!color || !color->isValid()) return;
    choose(*color);
}

void ChartColor::choose(const QColor& color) {
    // The popup closes even when no callback was given.
    if (choose_) choose_(target_, color);
    accept();
}

}  // namespace tarvo::chartprop
