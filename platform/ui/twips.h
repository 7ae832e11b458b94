// Dialog layouts are given in twips, the unit of the forms they reproduce:
// 15 twips make a pixel at the usual screen density.
#pragma once

#include <QRect>
#include <QString>

namespace tarvo {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

inline QRect twips(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

// Names a control (the name handlers and tests find it by) and places it.
template <typename W>
W* place(W* widget, const char* name, QRect where) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(where);
    return widget;
}

}  // namespace tarvo
