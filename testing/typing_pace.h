// Keys as a gauge or a barcode scanner types them into a grid: a value, then Enter or Tab, a few
// milliseconds per key. Each press and each release goes to whichever widget holds the focus when
// it arrives, as the window system delivers them; between keys the event loop turns only every
// `keysPerTurn` keys (0: not before the last key), so that work one key queued may still be
// waiting when the next key comes.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace tarvo::testing {

// Types `keys` (digits and other printable ASCII, '\r' for Enter, '\t' for Tab). Returns false,
// and stops, when a key finds no widget with the focus.
inline bool typeAtPace(const QString& keys, int keysPerTurn) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const char key = keys.at(i).toLatin1();
        QWidget* pressed = QApplication::focusWidget();
        if (!pressed) return false;
        QTest::keyPress(pressed, key);
        QWidget* released = QApplication::focusWidget();
        if (!released) return false;
        QTest::keyRelease(released, key);
        if (keysPerTurn > 0 && (i + 1) % keysPerTurn == 0) QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return true;
}

}  // namespace tarvo::testing
