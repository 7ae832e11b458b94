// The splash window: shown at start without waiting, hidden by its timer
// after two seconds and kept for the rest of the run.
#pragma once

#include <QTimer>
#include <QWidget>

namespace tarvo {

class LoddingForm : public QWidget {
    Q_OBJECT
public:
    explicit LoddingForm(QWidget* parent = nullptr);
    QTimer* timer() { return &Timer; }
    void Timer_Timer();

private:
    QTimer Timer;
};

}  // namespace tarvo
