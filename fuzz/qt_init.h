// A Qt application for the targets that need one (fonts, widgets, drawing),
// on the offscreen platform: made once and never destroyed, since the
// targets' widgets live until the process ends.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace tarvo::fuzz {

inline void ensureApplication(int* argc, char*** argv) {
    if (QCoreApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Found again through QCoreApplication::instance() for the whole run.
    new QApplication(*argc, *argv);
}

}  // namespace tarvo::fuzz
