/*
 * Builds the table chooser of the Access import in code: a fixed-size tool window with a caption,
 * a list of the table names, and an OK and a cancel button at fixed positions. OK accepts and
 * cancel rejects, and the caller reads the choice with selectedTable after the dialog returns. The
 * tests find the list and the buttons by their object names.
 */
#include "app/document/db_table_list_field.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"

namespace tarvo::document {

DBTableListField::DBTableListField(const QStringList& tables, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("DBTableListField"));
    setWindowTitle(QStringLiteral("DB 테이블 선택"));
    setFixedSize(px(3060), px(4740));

    auto* label = new QLabel(QStringLiteral("선택 가능 테이블"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    label->adjustSize();
    label->move(px(840), px(240));

    DBList = new QListWidget(this);
    DBList->setObjectName(QStringLiteral("DBList"));
    DBList->setGeometry(px(323), px(720), px(2415), px(3300));
    DBList->addItems(tables);
    // With row 0 current, accepting without touching the list returns the first table. With no
    // tables nothing is current, and selectedTable returns an empty string.
    if (DBList->count() > 0) DBList->setCurrentRow(0);

    auto* ok = new QPushButton(QStringLiteral("확 인"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setGeometry(px(383), px(4200), px(975), px(375));
    auto* cancel = new QPushButton(QStringLiteral("취 소"), this);
    cancel->setObjectName(QStringLiteral("BtfCancle"));
    cancel->setGeometry(px(1703), px(4200), px(975), px(375));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::answerKeys(*this, ok, cancel);
}

QString DBTableListField::selectedTable() const {
    const QListWidgetItem* item = DBList->currentItem();
    return item ? item->text() : QString();
}

}  // namespace tarvo::document
