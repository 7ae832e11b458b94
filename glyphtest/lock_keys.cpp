#include "glyphtest/lock_keys.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

// The X headers define names such as Bool, None and KeyPress as macros, so
// they come after every Qt header.
#include <X11/XKBlib.h>

namespace glyphtest {
namespace {

bool indicatorOn(Display* display, const char* name) {
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0) return false;
    Bool on = False;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
    return on != False;
}

}  // namespace

LockKeys readLockKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr) return {};
    return {indicatorOn(display, "Caps Lock"), indicatorOn(display, "Num Lock"),
            indicatorOn(display, "Scroll Lock")};
}

}  // namespace glyphtest
