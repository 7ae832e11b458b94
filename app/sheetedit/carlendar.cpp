/*
 * A small tool dialog for picking a date. Its calendar starts on today's date. OK writes the
 * selected date as yyyy-MM-dd text into the active cell of the worksheet that targetWorkSheet
 * returns, then accepts. Cancel only rejects. Sizes and positions are given in twips and converted
 * by px and twips.
 */
#include "app/sheetedit/carlendar.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>

#include "app/sheetedit/sheet_targets.h"
#include "app/shell/tarvo_doc.h"
#include "platform/grid/sheet.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"

namespace tarvo {

Carlendar::Carlendar(TarvoMainMDI& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("Carlendar"));
    setWindowTitle(QStringLiteral("날짜 선택"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(4935), px(3855));
    calendars_ = new QCalendarWidget(this);
    calendars_->setObjectName(QStringLiteral("Calendars"));
    calendars_->setGeometry(twips(0, 0, 4935, 3135));
    // Preset to today, so OK without a click writes today's date.
    calendars_->setSelectedDate(QDate::currentDate());
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setGeometry(twips(1320, 3360, 975, 375));
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("Cancle"));
    cancel->setGeometry(twips(2640, 3360, 975, 375));
    connect(ok, &QPushButton::clicked, this, &Carlendar::Ok_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel is wired to reject before this, so closing without OK writes nothing.
    ui::answerKeys(*this, ok, cancel);
}

QString Carlendar::dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void Carlendar::Ok_Click() {
    // With no target worksheet nothing is written, but the dialog still closes as accepted.
    if (TarvoDoc* doc = targetWorkSheet(main_)) {
        grid::Sheet& sheet = doc->sheet();
        // Sheet::setText takes the column first, then the row.
        sheet.setText(sheet.ActiveCol(), sheet.ActiveRow(),
                      dateText(calendars_->selectedDate()).toStdString());
    }
    accept();
}

}  // namespace tarvo
