/*
 * Shows the splash picture in a frameless, top-most window sized from converted units and centred
 * on the primary screen. The timer's first timeout hides the window and stops the timer.
 */
#include "app/shell/lodding_form.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/shell/pictures.h"
#include "platform/ui/twips.h"

namespace tarvo {

namespace {
constexpr int kSplashMs = 2000;
}

LoddingForm::LoddingForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("LoddingForm"));
    const QSize size(px(9000), px(6315));
    setFixedSize(size);
    auto* picture = new QLabel(this);
    picture->setPixmap(drawSplashPicture(size));
    picture->setGeometry(rect());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    Timer.setInterval(kSplashMs);
    // The timer repeats, so it is Timer_Timer's stop that makes the hiding happen only once.
    Timer.setSingleShot(false);
    connect(&Timer, &QTimer::timeout, this, &LoddingForm::Timer_Timer);
}

void LoddingForm::Timer_Timer() {
    hide();
    Timer.stop();
}

}  // namespace tarvo
