// What the result windows and their commands share per main window: the
// references to the windows an analysis is filling, and the two outlets to
// the outside world that tests redirect (pop-up menus and printers).
#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>

class QPrinter;

namespace tarvo {

class Band;
class ControlForm;
class DataChart;
class TarvoMainMDI;

struct ResultWindowServices {
    // The control-chart window and the result window created last; cleared
    // when any window of the type closes.
    QPointer<ControlForm> CurrentControlForm;
    QPointer<DataChart> CurrentDataChart;

    // Shows a band as a pop-up menu at a screen position; by default the
    // band's own pop-up, which returns at once (the chosen tool reaches the
    // dispatcher later, like any click).
    std::function<void(Band& band, const QPoint& globalPos)> showPopup;

    // Called with the printer of each print run just before it starts;
    // empty by default (the printer as the print dialog left it, or the
    // system's default printer for charts).
    std::function<void(QPrinter& printer)> preparePrinter;
};

// The services of this main window, made on first use.
ResultWindowServices& resultServices(TarvoMainMDI& main);

}  // namespace tarvo
