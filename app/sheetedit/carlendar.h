// The date picker "날짜 선택": the chosen date goes as text into the active
// cell of the worksheet activated last.
#pragma once

#include <QDialog>

class QCalendarWidget;

namespace tarvo {

class TarvoMainMDI;

class Carlendar : public QDialog {
    Q_OBJECT
public:
    explicit Carlendar(TarvoMainMDI& main, QWidget* parent = nullptr);

    // The text a date is written as: year-month-day, "2007-07-05".
    static QString dateText(const QDate& date);

private:
    void Ok_Click();

    TarvoMainMDI& main_;
    QCalendarWidget* calendars_ = nullptr;
};

}  // namespace tarvo
