// The pictures of the splash, the version box and the about box, drawn by the
// program itself: its name and version on the program's blue.
#pragma once

#include <QPixmap>
#include <QSize>

namespace tarvo {

QPixmap drawSplashPicture(QSize size);
QPixmap drawVersionPicture(QSize size, int page);
QPixmap drawProgramIcon(int side);

}  // namespace tarvo
