// A Qt application for the targets that need one (fonts, widgets, drawing),
// on the offscreen platform: made once, kept for the whole run.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace tarvo::fuzz {

inline void ensureApplication(int* argc, char*** argv) {
    if (QCoreApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(*argc, *argv);
}

}  // namespace tarvo::fuzz
