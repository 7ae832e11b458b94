// Placing the controls of the edit dialogs at the positions their forms give
// in twips (15 twips make a pixel).
#pragma once

#include <QRect>
#include <QString>

namespace tarvo {

inline QRect twips(int left, int top, int width, int height) {
    constexpr int kTwipsPerPixel = 15;
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

// Names a control (the name tests and handlers find it by) and places it.
template <typename W>
W* place(W* widget, const char* name, QRect where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where);
    return widget;
}

}  // namespace tarvo
