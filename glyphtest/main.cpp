// glyphtest: shows the icons of a Windows icon library one at a time.
#include <QApplication>
#include <cstdlib>

#include "glyphtest/glyphtest_app.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("glyphtest"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
    glyphtest::GlyphtestApp app(
        glyphtest::GlyphtestApp::iconPathFrom(QCoreApplication::arguments()));
    if (!app.InitInstance()) return EXIT_FAILURE;
    return qt.exec();
}
